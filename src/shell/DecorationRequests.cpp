// The decoration tab and the gallery settings: backgrounds, music, preloader and logo.
#include "PreviewController.h"
#include "bridge/EditorBridge.h"
#include "bridge/FuncNameConst.h"
#include "desktop/FileDialogs.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "session/LogoFile.h"
#include "session/ProjectSession.h"
#include "support/AppConfig.h"

#include <QDir>

using namespace FuncName;

namespace {
// Passed to the logo file dialog as its filter: a caption with its patterns, then the bare
// patterns after the bar.
const QString LogoFileFilter = QStringLiteral("Supported files(*.bmp;*.jpg;*.jpeg;*.png;)|*.bmp;*.jpg;*.jpeg;*.png");
// The name under which RunSingleDialog runs the logo browse, shared by the screen's browse request
// and by logoChange.
const QString LogoDialogName = QStringLiteral("logo file");
} // namespace

// Binds each request the editor screen sends through the bridge to its handler; only
// selectedPreloader and logoChange read the call's parameters, and the other handlers ignore them.
void TPreviewController::RegisterDecorationRequests()
{
    FBridge.SetHandler(f2d_btnGalleryBackgroundClick,
                       [this](const TFlashParamParser &) { btnGalleryBackgroundClick(); });
    FBridge.SetHandler(f2d_btnSWFBackgroundClick, [this](const TFlashParamParser &) { btnSWFBackgroundClick(); });
    FBridge.SetHandler(f2d_btnGalleryMusicClick, [this](const TFlashParamParser &) { btnGalleryMusicClick(); });
    FBridge.SetHandler(f2d_btnSWFMusicClick, [this](const TFlashParamParser &) { btnSWFMusicClick(); });
    FBridge.SetHandler(f2d_reqLoadPreloaderResource, [this](const TFlashParamParser &) { reqLoadPreloaderResource(); });
    FBridge.SetHandler(f2d_selectedPreloader, [this](const TFlashParamParser &call) { selectedPreloader(call); });
    FBridge.SetHandler(f2d_reqBrowseLogoFile, [this](const TFlashParamParser &) { reqBrowseLogoFile(); });
    FBridge.SetHandler(f2d_logoChange, [this](const TFlashParamParser &call) { logoChange(call); });
}

// Only an OK close pushes the project's setting XML back to the screen and refreshes the preview.
// When the dialog is unavailable or cancelled, nothing on screen changes.
void TPreviewController::GallerySettingsClick()
{
    // Not a single dialog: every click opens a new one.
    if (!DialogAvailable(TDecorationDialog::GallerySettings) ||
        !FDialogs.Show(TDecorationDialog::GallerySettings, FSession.CurrentGalleryIndex()))
        return;
    FBridge.Call(d2f_SettingChange, {FSession.Project().Setting->GetXMLText()});
    RefreshData();
}

void TPreviewController::btnGalleryBackgroundClick()
{
    CurrentGallery();
    ShowSingleDialog(TDecorationDialog::GalleryBackground, FSession.CurrentGalleryIndex());
}

void TPreviewController::btnSWFBackgroundClick()
{
    ShowSingleDialog(TDecorationDialog::MovieBackground, FSession.CurrentGalleryIndex());
}

void TPreviewController::btnGalleryMusicClick()
{
    CurrentGallery();
    ShowMusicDialog(TDecorationDialog::GalleryMusic);
}

void TPreviewController::btnSWFMusicClick()
{
    ShowMusicDialog(TDecorationDialog::MovieMusic);
}

// The live preview falls silent while the dialog previews its own tracks, and plays the new music afterwards.
void TPreviewController::ShowMusicDialog(TDecorationDialog dialog)
{
    // An unavailable dialog returns before the background music is stopped, so the preview keeps
    // playing.
    if (!DialogAvailable(dialog))
        return;
    RunSingleDialog(DecorationDialogName(dialog), [&] {
        FBridge.Call(d2f_StopBgMusic);
        FDialogs.Show(dialog, FSession.CurrentGalleryIndex());
        // Show's result is ignored, so the preview is refreshed whether the dialog was closed with
        // OK or cancelled.
        RefreshData();
    });
}

void TPreviewController::reqLoadPreloaderResource()
{
    QStringList pictures;
    // The .jpg files of the installation's preloader folder are joined with ListSeparator into a
    // single text parameter for the screen.
    ListFilesByExtensions(InstallDir() + InstallationFiles::PreloaderFolder, QStringLiteral(".jpg"), pictures, true);
    FBridge.Call(d2f_preloaderResouceFiles, {pictures.join(QLatin1String(ListSeparator))});
}

void TPreviewController::selectedPreloader(const TFlashParamParser &call)
{
    // Parameter 0 is the movie file and parameter 1 the background colour as an unsigned number.
    const QString movie = call.Text(0);
    const quint32 backgroundColor = call.UInt(1);
    TPreloaderProj &preloader = *FSession.Project().Preloader;
    // Copied before the project takes the new movie, so a movie that cannot be read changes nothing.
    if (movie != preloader.fileName)
        ReplaceFileWithCopy(movie, FSession.Workspace().LoadingMovieFile());
    preloader.fileName = movie;
    preloader.backgroundColor = backgroundColor;
    // Written even when only the colour changed and no movie was copied.
    FSession.WritePreloaderXml();
}

void TPreviewController::reqBrowseLogoFile()
{
    BrowseLogoFile();
}

void TPreviewController::BrowseLogoFile()
{
    RunSingleDialog(LogoDialogName, [this] {
        // The dialog starts in the configured photo folder. Only the first chosen file is used,
        // and an empty choice leaves the logo untouched.
        const QStringList chosen = FFileDialogs.OpenFiles({FConfig.PhotoPath, LogoFileFilter, false});
        if (chosen.isEmpty())
            return;
        const QString file = chosen.first();
        TLogoProj &logo = *FSession.Project().Logo;
        logo.FileName = file;
        // FileName keeps the user's own file and ModifiedFile the path PrepareLogoFile returns for
        // the workspace; the screen is sent both paths.
        logo.ModifiedFile = PrepareLogoFile(file, FSession.Workspace());
        FBridge.Call(d2f_respBrowseLogoFile, {logo.FileName, logo.ModifiedFile});
        BuildWorkingGalleryXml();
        // The next browse starts in the folder this logo came from.
        FConfig.Set(QStringLiteral("PhotoPath"), ParentFolder(file));
    });
}

void TPreviewController::logoChange(const TFlashParamParser &call)
{
    const bool useLogo = call.Bool(0);
    const QString position = call.Text(1);
    const QString url = call.Text(2);
    // Parameter 3 is converted by LinkTargetValue before it is stored; parameters 0 to 2 are
    // stored as they arrive.
    const QString target = LinkTargetValue(call.Text(3));
    TLogoProj &logo = *FSession.Project().Logo;
    logo.UseLogo = useLogo;
    logo.Position = position;
    logo.URL = url;
    logo.Target = target;
    // All four fields are stored first. Turning the logo on while the file name is empty or only
    // whitespace then opens the browse dialog at once, and cancelling it leaves UseLogo on with no
    // file.
    if (logo.UseLogo && logo.FileName.trimmed().isEmpty())
        BrowseLogoFile();
}
