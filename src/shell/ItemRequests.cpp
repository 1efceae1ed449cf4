// The main controller's item requests: add files and web resources, the item editor, the checks
// and the status count of the file tab.
#include "MainController.h"
#include "MainDialogs.h"
#include "MainView.h"
#include "bridge/EditorBridge.h"
#include "bridge/FlashParamHandler.h"
#include "bridge/FuncNameConst.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "platform/Prompt.h"
#include "session/ItemRelink.h"
#include "session/ProjectSession.h"
#include "support/AppConfig.h"
#include "support/Exceptions.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {
// The last entry lets kinds the import also handles (.gif, .tif) be picked.
const QString AddFileFilter = QStringLiteral("Supported files (*.jpg *.bmp *.jpeg *.png *.heic *.heif *.avif *.webp "
                                             "*.swf *.flv *.mp4 *.f4v *.mov *.ts *.mpg *.mpeg);;"
                                             "Image files (*.jpg *.bmp *.jpeg *.png *.heic *.heif *.avif *.webp);;"
                                             "Video files (*.flv *.mp4 *.f4v *.mov *.ts *.mpg *.mpeg);;"
                                             "SWF files (*.swf);;"
                                             "All files (*)");
} // namespace

void TMainController::AddFiles(const TFlashParamParser &)
{
    // Called for its check only, before any dialog opens; the gallery it returns is not used.
    CurrentGallery();
    const auto files = FContext.Dialogs.ChooseFiles(FContext.Config.PhotoPath, AddFileFilter);
    if (!files || files->isEmpty())
        return;
    // The folder of the first chosen file becomes the starting folder of the next file dialog.
    FContext.Config.Set(QStringLiteral("PhotoPath"), ParentFolder(files->first()));
    RunImport(*files);
}

void TMainController::AddURLs(const TFlashParamParser &)
{
    CurrentGallery();
    const auto urls = FContext.Dialogs.AskForURLs();
    // A cancelled URL dialog gives no list, and nothing is imported.
    if (urls)
        RunImport(*urls);
}

void TMainController::RunImport(const QStringList &entries)
{
    // The session stays marked busy for the whole import.
    const TSessionBusyScope busy(FContext.Session);
    FContext.Dialogs.ImportItems(Project(), FContext.Session.CurrentGalleryIndex(), &FContext.Session, entries);
}

void TMainController::EditItem(const TFlashParamParser &call)
{
    // Only one item editor runs at a time; a request that comes while one is open is ignored.
    if (FItemEditorOpen)
        return;
    const int itemIndex = call.Int(0);
    // Throws before the flag is set, so a bad index never leaves the editor marked open.
    CheckCurrentItem(itemIndex);
    FItemEditorOpen = true;
    // The flag is cleared on every way out, including an exception from the editor.
    const auto closed = qScopeGuard([this] { FItemEditorOpen = false; });
    const int galleryIndex = FContext.Session.CurrentGalleryIndex();
    const QList<int> changed = FContext.Dialogs.EditItem(Project(), galleryIndex, itemIndex, &FContext.Session);
    if (changed.isEmpty())
        return;
    // The editor screen takes the gallery's items anew, then drops the thumbnails it holds of the changed ones.
    FContext.Bridge.Call(QLatin1String(FuncName::d2f_BtnAddFileClick), {Project().GetXMLText(), galleryIndex});
    for (int item : changed)
        FContext.Bridge.Call(QLatin1String(FuncName::d2f_ItemThumbChange), {galleryIndex, item});
    // The live preview is refreshed only when a refresher has been set.
    if (FRefreshLivePreview)
        FRefreshLivePreview();
}

void TMainController::CheckCurrentItem(int itemIndex) const
{
    const TGalleryProj &gallery = CurrentGallery();
    const int count = gallery.Contents->Count();
    // Example: a gallery with 5 items accepts indexes 0 to 4, and index 5 throws with the count 5
    // in the message.
    if (itemIndex < 0 || itemIndex >= count)
        throw Exception(QStringLiteral("There is no item %1 in the gallery \"%2\": it has %3 items.")
                            .arg(itemIndex)
                            .arg(gallery.Name)
                            .arg(count));
}

void TMainController::ReplaceItemFile(const TFlashParamParser &call)
{
    const int itemIndex = call.Int(0);
    CheckCurrentItem(itemIndex);
    const int galleryIndex = FContext.Session.CurrentGalleryIndex();
    const auto files = FContext.Dialogs.ChooseFiles(FContext.Config.PhotoPath, AddFileFilter);
    if (!files || files->isEmpty())
        return;
    const QFileInfo chosen(files->first());
    FContext.Config.Set(QStringLiteral("PhotoPath"), ParentFolder(chosen.absoluteFilePath()));
    const TItemPlace place{galleryIndex, itemIndex};
    QList<TItemRelink> relinks{{place, chosen.absoluteFilePath()}};
    // These are other items of the project whose files are missing but can be found in the chosen
    // file's folder; the user may relink them all at once.
    const QList<TItemRelink> others = MissingItemsIn(Project(), chosen.absolutePath(), WorkingFolder(), place);
    if (!others.isEmpty() &&
        FContext.Prompt.Show(RelinkAllQuestion(chosen.absolutePath(), others.size())) == TPromptAnswer::Yes)
        relinks += others;
    {
        // Only the relinking itself runs with the session marked busy; the bridge calls below come
        // after the scope has ended.
        const TSessionBusyScope busy(FContext.Session);
        RelinkItems(Project(), relinks, {FContext.Session.Workspace().Paths().InstallDir(), WorkingFolder()});
    }
    // Every gallery touched takes its items anew, the current one last so that it stays shown.
    QList<int> galleries;
    for (const TItemRelink &relink : relinks)
        if (relink.Place.Gallery != galleryIndex && !galleries.contains(relink.Place.Gallery))
            galleries << relink.Place.Gallery;
    galleries << galleryIndex;
    for (int gallery : galleries)
        FContext.Bridge.Call(QLatin1String(FuncName::d2f_BtnAddFileClick), {Project().GetXMLText(), gallery});
    // Each relinked item, the chosen one included, gets its own thumbnail change.
    for (const TItemRelink &relink : relinks)
        FContext.Bridge.Call(QLatin1String(FuncName::d2f_ItemThumbChange), {relink.Place.Gallery, relink.Place.Item});
    if (FRefreshLivePreview)
        FRefreshLivePreview();
}

void TMainController::MainBtnClick(const TFlashParamParser &call)
{
    // Argument 0 asks for nothing; any other value checks whether some gallery has content.
    if (call.Int(0) == 0)
        return;
    const TGalleriesProj &galleries = *Project().Galleries;
    for (int i = 0; i < galleries.Count(); ++i)
        if (galleries.Items(i)->Contents->Count() > 0)
            return;
    // Reached only when no gallery holds an item, which includes a project with no galleries at
    // all.
    FContext.Prompt.Information(QStringLiteral("Please add your file first."));
}

void TMainController::AddContentMessage(const TFlashParamParser &)
{
    FContext.Prompt.Information(QStringLiteral("Please add file for your gallery first."));
}

void TMainController::EnterMainTab(const TFlashParamParser &)
{
    FContext.View.ShowPhotoInfo(CurrentItemCount());
}

void TMainController::ExitMainTab(const TFlashParamParser &)
{
    // The label is reset to the zero count before it is hidden.
    FContext.View.SetPhotoInfoText(PhotoInfoText(0));
    FContext.View.HidePhotoInfo();
}
