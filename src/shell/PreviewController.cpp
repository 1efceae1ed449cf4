/*
 * Answers the editor screen's live-preview and tab-switch requests: it rebuilds the working
 * gallery XML from the project, reloads the player frame with a template, and lets the template
 * and decoration tabs open only for a current gallery with items. Decoration dialogs open through
 * one guard, so each named dialog runs at most once at a time. One constructor takes its dialogs
 * from the caller; the other builds and owns them, which relies on FOwnFileDialogs and FOwnDialogs
 * being declared before the references bound to them, because members are initialized in
 * declaration order.
 */
#include "PreviewController.h"

#include "MainView.h"
#include "ProgramDecorationDialogs.h"
#include "bridge/EditorBridge.h"
#include "bridge/FuncNameConst.h"
#include "desktop/FileDialogs.h"
#include "model/KPProject.h"
#include "platform/Prompt.h"
#include "publish/GalleryXmlBuilder.h"
#include "session/ProjectSession.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"

#include <QScopeGuard>

using namespace FuncName;

namespace {
const QString AddFileFirstText = QStringLiteral("Please add your file first.");

// The values are the tab numbers the editor sends as the first argument of pcStyleChange.
enum TEditorTab {
    FileTab = 0,
    TemplateTab = 1,
    DecorationTab = 2,
};
} // namespace

TPreviewController::TPreviewController(const TControllerContext &context, IFileDialogs &fileDialogs,
                                       IDecorationDialogs &dialogs)
    : FSession(context.Session), FView(context.View), FBridge(context.Bridge), FPrompt(context.Prompt),
      FConfig(context.Config), FFileDialogs(fileDialogs), FDialogs(dialogs)
{
    Register();
}

TPreviewController::TPreviewController(const TControllerContext &context)
    : FOwnFileDialogs(std::make_unique<TQtFileDialogs>(context.View.Window())),
      FOwnDialogs(std::make_unique<TProgramDecorationDialogs>(context, *FOwnFileDialogs)), FSession(context.Session),
      FView(context.View), FBridge(context.Bridge), FPrompt(context.Prompt), FConfig(context.Config),
      FFileDialogs(*FOwnFileDialogs), FDialogs(*FOwnDialogs)
{
    Register();
}

TPreviewController::~TPreviewController() = default;

void TPreviewController::Register()
{
    RegisterLivePreview();
    RegisterTemplateRequests();
    RegisterDecorationRequests();
    // Applied template settings reload the frame with the current gallery's template.
    FSession.SetMessageHandler(KPMsg::TemplateSettingsChanged,
                               [this](const TKPMessage &) { TemplateSettingsApplied(); });
    // The title strip's button stays disabled while there is no settings dialog to open.
    if (FDialogs.Available(TDecorationDialog::GallerySettings))
        FView.SetSettingCommand([this] { GallerySettingsClick(); });
}

void TPreviewController::RegisterLivePreview()
{
    FBridge.SetHandler(f2d_pcStyleChange, [this](const TFlashParamParser &call) { pcStyleChange(call); });
    FBridge.SetHandler(f2d_loadKPFrameComplete, [this](const TFlashParamParser &) { loadKPFrameComplete(); });
    FBridge.SetHandler(f2d_loadDefaultTemplate, [this](const TFlashParamParser &) { loadDefaultTemplate(); });
}

QString TPreviewController::BuildWorkingGalleryXml()
{
    const TWorkspace &workspace = FSession.Workspace();
    // Built for live-preview use from the install folder and the workspace folder, with the
    // session's mini template.
    return SaveProject2PublishXML(FSession.Project(), {workspace.Paths().InstallDir(), workspace.Folder()},
                                  FSession.MiniTemplate(), TGalleryXmlUse::LivePreview);
}

void TPreviewController::ReloadFrame(const QString &templatePath)
{
    // The returned text is dropped: only the rebuild matters here, and loadKPFrameComplete later
    // gives the player the workspace's gallery.xml.
    BuildWorkingGalleryXml();
    // The player gets the workspace's gallery.swf and the template path.
    FBridge.Call(d2f_loadKPFrame, {FSession.Workspace().File(QStringLiteral("gallery.swf")), templatePath});
}

void TPreviewController::RefreshData()
{
    // Unlike loadKPFrameComplete, this rebuilds the XML and sends the text itself.
    FBridge.Call(d2f_loadKPXML, {BuildWorkingGalleryXml()});
}

void TPreviewController::pcStyleChange(const TFlashParamParser &call)
{
    const int tab = call.Int(0);
    // The file tab is always allowed; tab numbers other than 0, 1 and 2 are ignored without a
    // word.
    if (tab == FileTab)
        return FBridge.Call(d2f_reqEnterFileTab);
    if (tab != TemplateTab && tab != DecorationTab)
        return;
    const TGalleryProj *gallery = CurrentGalleryOrNull();
    // No current gallery, or one with no items, gets the "add your file first" notice and the tab
    // is not entered.
    if (!gallery || gallery->Contents->Count() == 0)
        return FPrompt.Information(AddFileFirstText);
    FBridge.Call(tab == TemplateTab ? d2f_enterTemplateTab : d2f_reqEnterDecorationTab);
}

void TPreviewController::loadKPFrameComplete()
{
    // The player has just been loaded with freshly built files: no rebuild.
    FBridge.Call(d2f_loadKPXML, {FSession.Workspace().File(QStringLiteral("gallery.xml"))});
}

void TPreviewController::loadDefaultTemplate()
{
    // CurrentGallery throws when there is no current gallery, so the frame is not reloaded.
    ReloadFrame(CurrentGallery().Template->FileName);
}

void TPreviewController::TemplateSettingsApplied()
{
    ReloadFrame(CurrentGallery().Template->FileName);
}

bool TPreviewController::RunSingleDialog(const QString &dialogName, const std::function<void()> &show)
{
    // A request that arrives while the dialog's own loop runs must not open a second one.
    if (FOpenDialogs.contains(dialogName))
        return false;
    // The guard removes the name when show returns or throws; false tells the caller the dialog
    // was already open.
    FOpenDialogs.insert(dialogName);
    const auto closed = qScopeGuard([&] { FOpenDialogs.remove(dialogName); });
    show();
    return true;
}

bool TPreviewController::DialogAvailable(TDecorationDialog dialog) const
{
    if (FDialogs.Available(dialog))
        return true;
    // An unavailable dialog is only logged, and the caller gets false.
    LogInfo(QStringLiteral("%1 The %2 dialog is not available yet.").arg(LogTag, DecorationDialogName(dialog)));
    return false;
}

bool TPreviewController::ShowSingleDialog(TDecorationDialog dialog, int galleryIndex)
{
    // Short-circuiting keeps an unavailable dialog from being marked open.
    return DialogAvailable(dialog) &&
           RunSingleDialog(DecorationDialogName(dialog), [&] { FDialogs.Show(dialog, galleryIndex); });
}

TGalleryProj *TPreviewController::CurrentGalleryOrNull() const
{
    const int index = FSession.CurrentGalleryIndex();
    const TGalleriesProj &galleries = *FSession.Project().Galleries;
    // Null instead of an exception, for callers that only test.
    return index >= 0 && index < galleries.Count() ? galleries.Items(index) : nullptr;
}

TGalleryProj &TPreviewController::CurrentGallery() const
{
    TGalleryProj *gallery = CurrentGalleryOrNull();
    if (!gallery)
        throw Exception(QStringLiteral("There is no current gallery; please add a gallery first."));
    return *gallery;
}

QString TPreviewController::InstallDir() const
{
    return FSession.Workspace().Paths().InstallDir();
}
