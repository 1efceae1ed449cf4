// Photos per second and peak memory of publishing a gallery of JPEGs, beside the import that made its working
// copies and the decode bound, all measured in the same run. The publish runs with the default settings
// (PhotoQuality 800: item files from the working copies) and with PhotoQuality 1200 (item files from the
// photos themselves); ThumbnailWidth 160 in both.
// Usage: bench_publish [JPEG_FOLDER] [ROUNDS]   (default /tmp/anchors/data/jpg, 3 rounds)
#include "media/ItemImport.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "publish/ExportFlash.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
// A project with one gallery of every photo, imported into `working`.
void Import(TKPProject &project, const QStringList &files, const QString &working)
{
    project.Galleries->Clear();
    project.Galleries->Add()->Name = QStringLiteral("Bench");
    PrepareProjectWorkingFolder(project, working);
    const TImportResult result = TItemImport(project, 0, files, {QString(), working}).Run();
    if (result.Failed() || result.Added != files.size()) {
        std::fprintf(stderr, "The import failed\n");
        std::exit(1);
    }
}

void Publish(TKPProject &project, const QString &working, int photoQuality)
{
    QTemporaryDir output;
    project.ExportFile = output.filePath(QStringLiteral("Bench.swf"));
    project.Setting->PhotoQuality = photoQuality;
    try {
        TExportFlash publisher(project, {QDir::tempPath() + QStringLiteral("/no-installation/"), working + '/'}, {});
        publisher.Run();
    } catch (const Exception &error) {
        std::fprintf(stderr, "The publish failed: %s\n", qPrintable(error.Message()));
        std::exit(1);
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("pictavo.log=false"));
    const QStringList files = PhotoSet(argc, argv);
    const int rounds = Rounds(argc, argv);
    std::printf("%lld photos from %s, median of %d rounds, two at a time\n", qlonglong(files.size()),
                qPrintable(QFileInfo(files.first()).path()), rounds);

    std::vector<double> bound, import, publish800, publish1200;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir working;
        TKPProject project;
        bound.push_back(Seconds(
            [&] { OverFiles(files, 2, [](int, const QString &file) { Djpeg(QStringLiteral("1/4"), file); }); }));
        import.push_back(Seconds([&] { Import(project, files, working.path());
    }));
    publish800.push_back(Seconds([&] { Publish(project, working.path(), 800); }));
    publish1200.push_back(Seconds([&] { Publish(project, working.path(), 1200); }));
}

const double count = double(files.size());
const double importTime = Median(import);
std::printf("%-44s %10s %16s %16s\n", "job", "photos/s", "of decode bound", "of import time");
const auto row = [&](const char *name, const std::vector<double> &times) {
    const double time = Median(times);
    std::printf("%-44s %10.1f %15.0f%% %15.0f%%\n", name, count / time, 100 * Median(bound) / time,
                100 * time / importTime);
};
row("decode bound: djpeg -scale 1/4", bound);
row("import (800 x 600 copy, 160 x 120 thumbnail)", import);
row("publish, PhotoQuality 800", publish800);
row("publish, PhotoQuality 1200", publish1200);
std::printf("peak memory (this process): %.1f MiB\n", double(PeakKiB()) / 1024);
return 0;
}
