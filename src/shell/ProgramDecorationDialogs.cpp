#include "ProgramDecorationDialogs.h"

#include "MainView.h"
#include "editing/FrmGalleryMusic.h"
#include "editing/FrmSWFMusic.h"
#include "player/MusicPreviewPlayer.h"
#include "session/ProjectSession.h"

TProgramDecorationDialogs::TProgramDecorationDialogs(const TControllerContext &context, IFileDialogs &fileDialogs)
    : FContext(context), FFileDialogs(fileDialogs)
{
}

bool TProgramDecorationDialogs::Available(TDecorationDialog dialog) const
{
    return dialog == TDecorationDialog::GalleryMusic || dialog == TDecorationDialog::MovieMusic;
}

bool TProgramDecorationDialogs::Show(TDecorationDialog dialog, int galleryIndex)
{
    TProjectSession &session = FContext.Session;
    TMusicFormServices services{session.Workspace().Paths(), FContext.Prompt, FFileDialogs, FContext.Config,
                                [] { return std::make_unique<TMusicPreviewPlayer>(); }};
    QWidget *owner = FContext.View.Window();
    switch (dialog) {
    case TDecorationDialog::GalleryMusic:
        return TGalleryMusicForm(std::move(services), session.Project(), galleryIndex, owner).exec() ==
               QDialog::Accepted;
    case TDecorationDialog::MovieMusic:
        return TSWFMusicForm(std::move(services), session.Project(), owner).exec() == QDialog::Accepted;
    default:
        return false;
    }
}
