// The stand-alone player EXE of a gallery of photos: the time to write it (copy of the player program and
// the merge of the media) against copying the same bytes with `cat`, and the player's time to first paint
// from the EXE against the same player on the loose published folder.
// Usage: bench_packaging [JPEG_FOLDER] [ROUNDS]   (default /tmp/anchors/data/jpg, 3 rounds)
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/InstallationFiles.h"
#include "player/EmbeddedPlayerFiles.h"
#include "player/GalleryPlayerWidget.h"
#include "publish/EmbeddedGallery.h"
#include "publish/ExportFlash.h"
#include "publish/Packaging.h"
#include "session/ItemImport.h"
#include "session/PlayerArchive.h"
#include "support/WholeFile.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
const QString InstallDir = QStringLiteral(PICTAVO_DIST_DIR "/");

void Fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

void Import(TKPProject &project, const QStringList &files, const QString &working)
{
    project.Galleries->Add()->Name = QStringLiteral("Bench");
    PrepareProjectWorkingFolder(project, working);
    const TImportResult result = TItemImport(project, 0, files, {QString(), working}).Run();
    if (result.Failed() || result.Added != files.size())
        Fail(QStringLiteral("The import failed"));
}

void Publish(const TKPProject &project, const QString &working, const QString &type, TPublishHooks hooks)
{
    try {
        TExportFlash publisher(project, {InstallDir, working + QLatin1Char('/')}, {type, false}, std::move(hooks));
        publisher.Run();
    } catch (const Exception &error) {
        Fail(QStringLiteral("The publish failed: ") + error.Message());
    }
}

// Publishes as EXE beside the export file, timing only the writing of the EXE.
double PublishExe(const TKPProject &project, const QString &working)
{
    double seconds = 0;
    TPublishHooks hooks = PackagingHooks();
    hooks.Packaging[ExportTypeEXE] = [&](const TPublishedFolder &folder) {
        const QString exe = folder.PackageFolder + QFileInfo(folder.ExportFile).completeBaseName() + ".exe";
        seconds = Seconds([&] { WriteMergedExe(folder, exe); });
    };
    Publish(project, working, ExportTypeEXE, std::move(hooks));
    return seconds;
}

// The loose folder the EXE is compared with: the same publish as a folder.
void PublishLoose(const TKPProject &project, const QString &working, const QString &exportFile)
{
    TKPProject loose;
    loose.Assign(project);
    loose.ExportFile = exportFile;
    Publish(loose, working, ExportTypeSWF, {});
}

double CatCopy(const QString &source, const QString &target)
{
    return Seconds([&] {
        QProcess cat;
        cat.setStandardOutputFile(target);
        cat.start(QStringLiteral("cat"), {source});
        cat.waitForFinished(-1);
    });
}

// From the start of the load to the first paint with every visible picture decoded.
double FirstPaint(const std::function<QString(TGalleryPlayerWidget &)> &galleryXml)
{
    TGalleryPlayerWidget player;
    player.setOpensLinks(false);
    QSignalSpy ready(&player, &TGalleryPlayerWidget::playerReady);
    QSignalSpy loaded(&player, &TGalleryPlayerWidget::galleryLoaded);
    player.resize(800, 600);
    player.show();
    if (!ready.wait(10000))
        Fail(QStringLiteral("The player did not start"));
    QElapsedTimer timer;
    timer.start();
    player.loadGalleryXML(galleryXml(player));
    if (!loaded.wait(60000))
        Fail(QStringLiteral("The gallery did not load"));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    player.pause();
    return seconds;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("pictavo.log=false"));
    const QStringList files = PhotoSet(argc, argv);
    const int rounds = Rounds(argc, argv);
    QTemporaryDir working;
    QTemporaryDir output;
    TKPProject project;
    Import(project, files, working.path());
    const TPlayerMovies movies = ReadPlayerArchive(InstallDir + InstallationFiles::PlayerArchive);
    QDir().mkpath(working.filePath(QStringLiteral("kpw")));
    WriteWholeFile(working.filePath(QStringLiteral("kpw/kpwl.swf")), movies.Local);
    WriteWholeFile(working.filePath(QStringLiteral("kpw/kpwn.swf")), movies.Network);
    project.ExportFile = output.filePath(QStringLiteral("Bench.swf"));
    const QString exe = output.filePath(QStringLiteral("Bench.exe"));

    const std::function<QString(TGalleryPlayerWidget &)> looseXml = [&](TGalleryPlayerWidget &) {
        return output.filePath(QStringLiteral("loose/gallery.xml"));
    };
    PublishLoose(project, working.path(), output.filePath(QStringLiteral("loose/Bench.swf")));
    const std::function<QString(TGalleryPlayerWidget &)> exeXml = [&](TGalleryPlayerWidget &player) {
        const auto files = std::make_shared<TEmbeddedPlayerFiles>(TEmbeddedGallery(exe, TEmbeddedGallery::TKind::Exe));
        player.setFiles(files);
        return files->GalleryXml();
    };
    std::vector<double> write, cat, fromExe, loose;
    // One round first that is not counted, so both sides of each pair start from a warm cache.
    for (int round = -1; round < rounds; ++round) {
        const double writeTime = PublishExe(project, working.path());
        const double catTime = CatCopy(exe, output.filePath(QStringLiteral("copy.bin")));
        // Taken in turns, so neither side always follows the other.
        const bool looseFirst = round % 2 == 0;
        const double firstTime = FirstPaint(looseFirst ? looseXml : exeXml);
        const double secondTime = FirstPaint(looseFirst ? exeXml : looseXml);
        const double looseTime = looseFirst ? firstTime : secondTime;
        const double exeTime = looseFirst ? secondTime : firstTime;
        if (round < 0)
            continue;
        write.push_back(writeTime);
        cat.push_back(catTime);
        loose.push_back(looseTime);
        fromExe.push_back(exeTime);
    }
    std::printf("%lld photos, EXE of %.1f MiB, median of %d rounds\n", qlonglong(files.size()),
                double(QFileInfo(exe).size()) / 1048576, rounds);
    std::printf("%-40s %9.1f ms\n", "write the EXE (player copy + merge)", 1000 * Median(write));
    std::printf("%-40s %9.1f ms   ratio %.2f\n", "cat of the same bytes", 1000 * Median(cat),
                Median(write) / Median(cat));
    std::printf("%-40s %9.1f ms\n", "first paint, loose folder", 1000 * Median(loose));
    std::printf("%-40s %9.1f ms   ratio %.2f\n", "first paint, from the EXE", 1000 * Median(fromExe),
                Median(fromExe) / Median(loose));
    return 0;
}
