// The template tab: the catalogue of installed templates, the template choice and its settings.
#include "PreviewController.h"
#include "bridge/EditorBridge.h"
#include "bridge/FuncNameConst.h"
#include "model/KPProject.h"
#include "session/ProjectSession.h"
#include "templates/TemplateCatalogue.h"

#include <QDir>
#include <QFileInfo>

using namespace FuncName;

namespace {
// A template is its movie's name in its category's folder, wherever the installation lies.
bool IsSameTemplate(const QString &stored, const QString &chosen)
{
    const QFileInfo a(stored), b(chosen);
    return !stored.isEmpty() && a.fileName() == b.fileName() && a.dir().dirName() == b.dir().dirName();
}
} // namespace

void TPreviewController::RegisterTemplateRequests()
{
    FBridge.SetHandler(f2d_enterTemplateTab, [this](const TFlashParamParser &) { enterTemplateTab(); });
    FBridge.SetHandler(f2d_cbbTemplateChange, [this](const TFlashParamParser &call) { cbbTemplateChange(call); });
    // Also answers every request name the screen sends outside the call table.
    FBridge.SetHandler(f2d_reqLoadTemplateCategory,
                       [this](const TFlashParamParser &) { SendFullCatalogue(d2f_respLoadTemplateCategory); });
    FBridge.SetHandler(f2d_selectedTemplate, [this](const TFlashParamParser &call) { selectedTemplate(call); });
    FBridge.SetHandler(f2d_btnTemplateSettingClick, [this](const TFlashParamParser &) { btnTemplateSettingClick(); });
}

void TPreviewController::enterTemplateTab()
{
    BuildWorkingGalleryXml();
    SendFullCatalogue(d2f_loadTemplateCategory);
}

void TPreviewController::SendFullCatalogue(const char *categoryCall)
{
    const QStringList categories = ListTemplateCategories(InstallDir());
    FBridge.Call(categoryCall, {JoinCatalogueText(categories)});
    FBridge.Call(d2f_ShowTemplateThumb, {JoinCatalogueText(ListTemplatePictures(InstallDir(), categories))});
}

void TPreviewController::cbbTemplateChange(const TFlashParamParser &call)
{
    const QString category = call.Text(0);
    if (category.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        return SendFullCatalogue(d2f_loadTemplateCategory);
    // Only a listed category names a folder: any other text shows no pictures, and never reads
    // a folder outside the catalogue.
    const bool listed = ListTemplateCategories(InstallDir()).contains(category);
    const QStringList pictures = listed ? ListTemplatePictures(InstallDir(), {category}) : QStringList();
    FBridge.Call(d2f_ShowTemplateThumb, {JoinCatalogueText(pictures)});
}

void TPreviewController::selectedTemplate(const TFlashParamParser &call)
{
    const QString templatePath = call.Text(0);
    TTemplateProj &chosen = *CurrentGallery().Template;
    // The editor names the gallery's own template again when it shows the list (after an open, or on
    // another installation): counts already taken or set by the user stay.
    const bool keepCounts = IsSameTemplate(chosen.FileName, templatePath) &&
                            (chosen.HorizontalItemCount != 0 || chosen.VerticalItemCount != 0);
    chosen.FileName = templatePath;
    if (keepCounts)
        return ReloadFrame(templatePath);
    // A count that does not convert ends the request here, with the new movie already set.
    const TTemplateItemCounts counts = ReadTemplateItemCounts(templatePath);
    chosen.HorizontalItemCount = counts.Horizontal;
    chosen.VerticalItemCount = counts.Vertical;
    ReloadFrame(templatePath);
}

void TPreviewController::btnTemplateSettingClick()
{
    CurrentGallery();
    ShowSingleDialog(TDecorationDialog::TemplateSettings, FSession.CurrentGalleryIndex());
}
