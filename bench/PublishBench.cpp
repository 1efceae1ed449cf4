// Photos per second and peak memory of publishing a gallery of JPEGs, beside the import that made its working
// copies and the decode bound, all measured in the same run. The publish runs with the default settings
// (PhotoQuality 800: item files from the working copies) and with PhotoQuality 1200 (item files from the
// photos themselves); ThumbnailWidth 160 in both. The default publish runs as a folder, whose browser player
// offers double-size and tile pictures besides the item files, and as the stand-alone player, whose folder
// holds the item files alone (its packing left out); the goal is a ratio of at most 1.5 between the two.
// Usage: bench_publish [JPEG_FOLDER] [ROUNDS]   (default /tmp/anchors/data/jpg, 3 rounds)
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "publish/ExportFlag.h"
#include "publish/ExportFlash.h"
#include "session/ItemImport.h"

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

void Publish(TKPProject &project, const QString &working, int photoQuality, const QString &type = ExportTypeSWF)
{
    QTemporaryDir output;
    project.ExportFile = output.filePath(QStringLiteral("Bench.swf"));
    project.Setting->PhotoQuality = photoQuality;
    TPublishHooks hooks;
    hooks.ProjectorTail = [](const TPublishedFolder &) {};
    hooks.Packaging[ExportTypeEXE] = [](const TPublishedFolder &) {};
    try {
        TExportFlash publisher(project, {QStringLiteral(PICTAVO_DIST_DIR "/"), working + QLatin1Char('/')},
                               {type, false}, std::move(hooks));
        publisher.Run();
    } catch (const Exception &error) {
        std::fprintf(stderr, "The publish failed: %s\n", qPrintable(error.Message()));
        std::exit(1);
    }
}

// CPU seconds used so far by this process and by its ended children (the djpeg runs).
double CpuSeconds()
{
    const auto seconds = [](int who) {
        rusage usage{};
        getrusage(who, &usage);
        const auto part = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        return part(usage.ru_utime) + part(usage.ru_stime);
    };
    return seconds(RUSAGE_SELF) + seconds(RUSAGE_CHILDREN);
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

    struct TRow
    {
        const char *Name;
        std::vector<double> Times;
        double Cpu = 0;
    };
    TRow rows[] = {{"decode bound: djpeg -scale 1/4", {}},
                   {"import (800 x 600 and double-size copies, thumbnail)", {}},
                   {"publish, PhotoQuality 800", {}},
                   {"publish, PhotoQuality 800, native player", {}},
                   {"publish, PhotoQuality 1200", {}},
                   // The 1200 item needs the half-size decode, which alone costs about what the whole import does.
                   {"decode bound of 1200: djpeg -scale 1/2", {}}};
    const auto timed = [](TRow &row, const std::function<void()> &job) {
        const double before = CpuSeconds();
        row.Times.push_back(Seconds(job));
        row.Cpu += CpuSeconds() - before;
    };
    // Rounds go over all rows in turn, so a change in machine load touches every row alike.
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir working;
        TKPProject project;
        timed(rows[0],
              [&] { OverFiles(files, 2, [](int, const QString &file) { Djpeg(QStringLiteral("1/4"), file); }); });
        timed(rows[1], [&] { Import(project, files, working.path()); });
        timed(rows[2], [&] { Publish(project, working.path(), 800); });
        timed(rows[3], [&] { Publish(project, working.path(), 800, ExportTypeEXE); });
        timed(rows[4], [&] { Publish(project, working.path(), 1200); });
        timed(rows[5],
              [&] { OverFiles(files, 2, [](int, const QString &file) { Djpeg(QStringLiteral("1/2"), file); }); });
    }

    // CPU time per photo does not depend on what else the machine runs, so it shows the cost when the
    // wall-clock figures are disturbed by other load.
    const double count = double(files.size());
    const double importTime = Median(rows[1].Times);
    std::printf("%-44s %9s %16s %15s %13s %14s\n", "job", "photos/s", "of decode bound", "of import time",
                "CPU ms/photo", "of import CPU");
    for (const TRow &row : rows) {
        const double time = Median(row.Times);
        std::printf("%-44s %9.1f %15.0f%% %14.0f%% %13.1f %13.0f%%\n", row.Name, count / time,
                    100 * Median(rows[0].Times) / time, 100 * time / importTime, 1000 * row.Cpu / rounds / count,
                    100 * row.Cpu / rows[1].Cpu);
    }
    std::printf("browser pictures: default publish %.2f times the native player's (goal at most 1.5)\n",
                Median(rows[2].Times) / Median(rows[3].Times));
    std::printf("peak memory (this process): %.1f MiB\n", double(PeakKiB()) / 1024);
    return 0;
}
