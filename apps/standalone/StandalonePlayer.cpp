/*
 * Runs the programs that carry a gallery appended to their own executable. RunStandalonePlayer
 * parses options, opens the embedded gallery and either extracts it or hands it to Play. Play
 * builds a player widget over the gallery's files, loads the gallery XML once the player reports
 * ready, and shows it as a snapshot, inside a host window, full screen or as a normal window.
 * Failures from the signal handlers are kept in a local exit code that takes precedence over the
 * event loop's result.
 */
#include "StandalonePlayer.h"

#include "HostWindow.h"
#include "ScreensaverEnd.h"
#include "model/KPProject.h"
#include "platform/QuitOnSignals.h"
#include "player/EmbeddedPlayerFiles.h"
#include "player/GalleryPlayerWidget.h"
#include "support/ErrorText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

namespace {
constexpr int SnapshotTimeoutMs = 60000;

void Say(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

int Play(QApplication &app, TEmbeddedGallery &gallery, const TStandaloneOptions &options, bool screensaver)
{
    const TGallerySettingProj &setting = *gallery.Project().Setting;
    // A shared pointer, because both the player, through setFiles, and the ready handler use the
    // files.
    const auto files = std::make_shared<const TEmbeddedPlayerFiles>(gallery);

    TGalleryPlayerWidget player;
    player.setFiles(files);
    player.setPlaysByItself(screensaver);
    if (screensaver)
        player.setCursor(Qt::BlankCursor);
    player.setWindowTitle(QFileInfo(gallery.Project().ExportFile).completeBaseName());
    // At least 100 x 100 pixels even when the project's stage size is smaller or unset.
    player.resize(std::max(setting.SWFWd, 100), std::max(setting.SWFHt, 100));
    int exitCode = 0;
    // The handlers capture Play's locals by reference; they run inside app.exec below, before Play
    // returns.
    QObject::connect(&player, &TGalleryPlayerWidget::playerReady, &player,
                     [&] { player.loadGalleryXML(files->GalleryXml()); });
    QObject::connect(&player, &TGalleryPlayerWidget::loadFailed, &app, [&](const QString &reason) {
        Say(reason);
        exitCode = 1;
        // Only a snapshot run stops at once; a playing window stays open, and the failure shows in
        // the exit code when it closes.
        if (!options.SnapshotFile.isEmpty())
            app.exit(1);
    });
    std::unique_ptr<TScreensaverEnd> end;
    std::unique_ptr<THostWindow> host;
    if (!options.SnapshotFile.isEmpty()) {
        QObject::connect(&player, &TGalleryPlayerWidget::galleryLoaded, &app, [&] {
            // Paused so playback does not move on while the frame is grabbed.
            player.pause();
            if (!player.grab().save(options.SnapshotFile)) {
                Say(QStringLiteral("Cannot write \"%1\".").arg(options.SnapshotFile));
                exitCode = 1;
            }
            app.exit(exitCode);
        });
        // A gallery that never reports loaded or failed ends the snapshot run with 1 after 60
        // seconds.
        QTimer::singleShot(SnapshotTimeoutMs, &app, [&] {
            Say(QStringLiteral("The gallery did not show in time."));
            app.exit(1);
        });
        player.show();
    } else if (options.WindowId != 0) {
        // The host window lives in a unique_ptr beside the player for the whole event loop; a
        // wrong id or a non-X11 display raises here and becomes exit code 1 in
        // RunStandalonePlayer.
        host = std::make_unique<THostWindow>(options.WindowId, player);
        player.show();
    } else if (screensaver || options.Root || setting.OpenInFullScreen) {
        player.showFullScreen();
    } else {
        player.show();
    }
    // Input does not end a screensaver in a snapshot run or when drawing into a host window; there
    // the owner of the window ends it.
    if (screensaver && options.SnapshotFile.isEmpty() && options.WindowId == 0)
        end = std::make_unique<TScreensaverEnd>(app);
    const int result = app.exec();
    return exitCode != 0 ? exitCode : result;
}
} // namespace

int RunStandalonePlayer(int argc, char **argv, TEmbeddedGallery::TKind kind)
{
    QApplication app(argc, argv);
    try {
        // Screensaver managers and terminals stop their programs with these signals.
        const TQuitOnSignals quitOnSignals;
        const TStandaloneOptions options =
            ParseStandaloneOptions(app.arguments().mid(1), qEnvironmentVariable("XSCREENSAVER_WINDOW"));
        std::unique_ptr<TEmbeddedGallery> gallery;
        // This inner catch prefixes any failure to open the gallery with its own message; later
        // failures reach the outer catch with only their own text.
        try {
            gallery = std::make_unique<TEmbeddedGallery>(QCoreApplication::applicationFilePath(), kind);
        } catch (...) {
            Say(QStringLiteral("This program carries no gallery to play: ") + CurrentErrorText());
            return 1;
        }
        if (!options.ExtractFolder.isEmpty()) {
            gallery->Extract(options.ExtractFolder);
            std::printf("%s\n", qPrintable(QDir(options.ExtractFolder).absolutePath()));
            return 0;
        }
        return Play(app, *gallery, options, kind == TEmbeddedGallery::TKind::Screensaver);
    } catch (...) {
        Say(CurrentErrorText());
        return 1;
    }
}
