// The main controller's item requests: add files and web resources, the item editor, the checks
// and the status count of the file tab.
#include "FrmMain.h"
#include "MainController.h"
#include "MainDialogs.h"
#include "bridge/FlashParamHandler.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "platform/Prompt.h"
#include "support/AppConfig.h"
#include "support/Exceptions.h"

#include <QScopeGuard>

namespace {
const QString AddFileFilter = QStringLiteral("Support file(*.jpg *.bmp *.jpeg *.png *.swf *.flv *.mp4 *.f4v);;"
                                             "Image file(*.jpg *.bmp *.jpeg *.png);;"
                                             "Video file(*.flv *.mp4 *.f4v);;"
                                             "SWF file(*.swf)");

TConfig &Config()
{
    TConfig *config = TConfig::Instance();
    if (!config)
        throw Exception(QStringLiteral("The configuration is not loaded."));
    return *config;
}
} // namespace

void TMainController::AddFiles(const TFlashParamParser &)
{
    CurrentGallery();
    const auto files = FContext.Dialogs.ChooseFiles(Config().PhotoPath, AddFileFilter);
    if (!files || files->isEmpty())
        return;
    Config().Set(QStringLiteral("PhotoPath"), ParentFolder(files->first()));
    RunImport(*files);
}

void TMainController::AddURLs(const TFlashParamParser &)
{
    CurrentGallery();
    const auto urls = FContext.Dialogs.AskForURLs();
    if (urls)
        RunImport(*urls);
}

void TMainController::RunImport(const QStringList &entries)
{
    FContext.Dialogs.ImportItems(Project(), FContext.Form.CurrentGalleryIndex(), &FContext.Form, entries);
}

void TMainController::EditItem(const TFlashParamParser &call)
{
    if (FItemEditorOpen)
        return;
    const int itemIndex = call.Int(0);
    const TGalleryProj &gallery = CurrentGallery();
    const int count = gallery.Contents->Count();
    if (itemIndex < 0 || itemIndex >= count)
        throw Exception(QStringLiteral("There is no item %1 in the gallery \"%2\": it has %3 items.")
                            .arg(itemIndex)
                            .arg(gallery.Name)
                            .arg(count));
    FItemEditorOpen = true;
    const auto closed = qScopeGuard([this] { FItemEditorOpen = false; });
    FContext.Dialogs.EditItem(Project(), FContext.Form.CurrentGalleryIndex(), itemIndex);
}

void TMainController::MainBtnClick(const TFlashParamParser &call)
{
    if (call.Int(0) == 0)
        return;
    const TGalleriesProj &galleries = *Project().Galleries;
    for (int i = 0; i < galleries.Count(); ++i)
        if (galleries.Items(i)->Contents->Count() > 0)
            return;
    FContext.Prompt.Information(QStringLiteral("Please add your file first."));
}

void TMainController::AddContentMessage(const TFlashParamParser &)
{
    FContext.Prompt.Information(QStringLiteral("Please add file for your gallery first."));
}

void TMainController::EnterMainTab(const TFlashParamParser &)
{
    FContext.Form.ShowPhotoInfo(CurrentItemCount());
}

void TMainController::ExitMainTab(const TFlashParamParser &)
{
    FContext.Form.SetPhotoInfoText(PhotoInfoText(0));
    FContext.Form.HidePhotoInfo();
}
