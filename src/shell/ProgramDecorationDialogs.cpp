/*
 * Opens the decoration dialogs modally over the main window and reports whether the user accepted
 * them. Show picks the dialog by kind and holds the session busy for as long as the dialog runs.
 * The two music kinds go through ShowMusic, which runs inside that same busy scope and builds the
 * services the music forms need.
 */
#include "ProgramDecorationDialogs.h"

#include "MainView.h"
#include "editing/FrmGalleryBackground.h"
#include "editing/FrmGalleryMusic.h"
#include "editing/FrmSWFBackground.h"
#include "editing/FrmSWFMusic.h"
#include "player/MusicPreviewPlayer.h"
#include "session/ProjectSession.h"
#include "templates/FrmSettings.h"
#include "templates/FrmTemplateSetting.h"

#include <QDialog>

TProgramDecorationDialogs::TProgramDecorationDialogs(const TControllerContext &context, IFileDialogs &fileDialogs)
    : FContext(context), FFileDialogs(fileDialogs)
{
}

// Every kind is on offer here, so the preview controller's availability check never turns a
// request away.
bool TProgramDecorationDialogs::Available(TDecorationDialog) const
{
    return true;
}

bool TProgramDecorationDialogs::Show(TDecorationDialog dialog, int galleryIndex)
{
    TProjectSession &session = FContext.Session;
    // While this scope lives, the session reports busy, and the project commands refuse to open or
    // load another project.
    const TSessionBusyScope busy(session);
    const TAppPaths &paths = session.Paths();
    QWidget *owner = FContext.View.Window();
    // Shared by the two background dialogs; the settings and music dialogs take their parts
    // separately.
    const TBackgroundContext background{paths,        FContext.Prompt, FContext.Config,
                                        FFileDialogs, &session,        session.Project()};
    switch (dialog) {
    case TDecorationDialog::GallerySettings:
        return RunGallerySettings(paths, FContext.Prompt, session.Project(), owner) == QDialog::Accepted;
    case TDecorationDialog::TemplateSettings:
        return RunTemplateSettings(paths, FContext.Prompt, &session, session.Project(), galleryIndex, owner) ==
               QDialog::Accepted;
    case TDecorationDialog::GalleryBackground:
        return ShowGalleryBackground(background, galleryIndex, owner) == QDialog::Accepted;
    case TDecorationDialog::MovieBackground:
        return ShowMovieBackground(background, owner) == QDialog::Accepted;
    case TDecorationDialog::GalleryMusic:
    case TDecorationDialog::MovieMusic:
        // Both music kinds share one path; galleryIndex matters only for the gallery's list.
        return ShowMusic(dialog, galleryIndex);
    }
    // Reached only for a value outside the enumeration; it counts as not accepted.
    return false;
}

bool TProgramDecorationDialogs::ShowMusic(TDecorationDialog dialog, int galleryIndex)
{
    TProjectSession &session = FContext.Session;
    // The factory builds a new preview player each time the form asks for one. The services are
    // moved into whichever form is built.
    TMusicFormServices services{session.Workspace().Paths(),
                                FContext.Prompt,
                                FFileDialogs,
                                FContext.Config,
                                [] { return std::make_unique<TMusicPreviewPlayer>(); },
                                session.Jobs()};
    QWidget *owner = FContext.View.Window();
    // The movie's music form takes no gallery index.
    if (dialog == TDecorationDialog::GalleryMusic)
        return TGalleryMusicForm(std::move(services), session.Project(), galleryIndex, owner).exec() ==
               QDialog::Accepted;
    return TSWFMusicForm(std::move(services), session.Project(), owner).exec() == QDialog::Accepted;
}
