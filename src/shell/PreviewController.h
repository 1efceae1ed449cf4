#pragma once

#include "ControllerContext.h"
#include "DecorationDialogs.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class IFileDialogs;
class TFlashParamParser;
class TGalleryProj;

// The editor's live preview and the requests of its template and decoration tabs: the working
// gallery files, the template catalogue and choice, settings, backgrounds, music, preloader and logo.
// Registers its request handlers on the bridge when created; lives as long as the main window.
class TPreviewController
{
public:
    TPreviewController(const TControllerContext &context, IFileDialogs &fileDialogs, IDecorationDialogs &dialogs);
    // With the desktop's file dialogs and the decoration dialogs the program has.
    explicit TPreviewController(const TControllerContext &context);
    ~TPreviewController();

    // Rewrites the working files of the live preview; returns the path of "gallery.xml".
    QString BuildWorkingGalleryXml();
    // Rebuilds, then reloads the live preview's player with the template.
    void ReloadFrame(const QString &templatePath);
    // Rebuilds, then has the live preview read the new gallery data.
    void RefreshData();

    // The template settings dialog applied its changes (its window message to the session).
    void TemplateSettingsApplied();

    // The title strip's gallery settings button.
    void GallerySettingsClick();

private:
    void Register();
    void RegisterLivePreview();
    void RegisterTemplateRequests();
    void RegisterDecorationRequests();

    // Live preview.
    void pcStyleChange(const TFlashParamParser &call);
    void loadKPFrameComplete();
    void loadDefaultTemplate();

    // Template tab.
    void enterTemplateTab();
    void cbbTemplateChange(const TFlashParamParser &call);
    void SendFullCatalogue(const char *categoryCall);
    void selectedTemplate(const TFlashParamParser &call);
    void btnTemplateSettingClick();

    // Decoration tab.
    void btnGalleryBackgroundClick();
    void btnSWFBackgroundClick();
    void btnGalleryMusicClick();
    void btnSWFMusicClick();
    void reqLoadPreloaderResource();
    void selectedPreloader(const TFlashParamParser &call);
    void reqBrowseLogoFile();
    void logoChange(const TFlashParamParser &call);

    // Runs `show` unless the dialog of that name is open already; false when it did not run.
    bool RunSingleDialog(const QString &dialogName, const std::function<void()> &show);
    // False, with a log line, while the program has no such dialog.
    bool DialogAvailable(TDecorationDialog dialog) const;
    // Opens one of the single decoration dialogs; false when it was not shown.
    bool ShowSingleDialog(TDecorationDialog dialog, int galleryIndex);
    void ShowMusicDialog(TDecorationDialog dialog);
    void BrowseLogoFile();
    TGalleryProj *CurrentGalleryOrNull() const;
    // The current gallery; raises when the project has none.
    TGalleryProj &CurrentGallery() const;
    QString InstallDir() const;

    // Set only when the controller made its own dialogs.
    std::unique_ptr<IFileDialogs> FOwnFileDialogs;
    std::unique_ptr<IDecorationDialogs> FOwnDialogs;
    TProjectSession &FSession;
    IMainView &FView;
    TEditorBridge &FBridge;
    IPrompt &FPrompt;
    TConfig &FConfig;
    IFileDialogs &FFileDialogs;
    IDecorationDialogs &FDialogs;
    // Names of the dialogs open right now.
    QSet<QString> FOpenDialogs;
};
