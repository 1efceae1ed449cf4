// Photos per second and peak memory of the item import over a folder of JPEGs (working copy 800 x 600 and
// thumbnail 160 x 120 per photo, items appended to a gallery), against the decode bound measured in the
// same run: djpeg at 1/4 scale, one or two files at a time.
// Usage: bench_item_import [JPEG_FOLDER] [ROUNDS]   (default /tmp/anchors/data/jpg, 3 rounds)
#include "BenchImport.h"
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace Bench;

namespace {

void DecodeBound(const QStringList &files, int atOnce)
{
    OverFiles(files, atOnce, [](int, const QString &file) { Djpeg(QStringLiteral("1/4"), file); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = PhotoSet(argc, argv);
    const int rounds = Rounds(argc, argv);
    std::printf("%lld photos from %s, median of %d rounds, load average at start %s\n", qlonglong(files.size()),
                qPrintable(QFileInfo(files.first()).path()), rounds, qPrintable(LoadAverage()));

    struct TRow
    {
        const char *Name;
        int Cores;
        std::function<void()> Job;
    };
    const TRow rows[] = {
        {"decode bound: djpeg -scale 1/4, one at a time", 1, [&] { DecodeBound(files, 1); }},
        {"import, one entry at a time", 1, [&] { ImportIntoNewProject(files, 1); }},
        {"decode bound: djpeg -scale 1/4, two at a time", 2, [&] { DecodeBound(files, 2); }},
        {"import, two entries at a time", 2, [&] { ImportIntoNewProject(files, 2); }},
    };
    const TRowTimes measured = TimeRows(rows, rounds);
    const auto &times = measured.Wall;
    const auto &cpu = measured.Cpu;

    // CPU time per photo does not depend on what else the machine runs, so it shows the cost when the
    // wall-clock figures are disturbed by other load.
    std::printf("%-48s %10s %16s %14s\n", "job", "photos/s", "of decode bound", "CPU ms/photo");
    double bound[3] = {};
    for (size_t r = 0; r < std::size(rows); ++r) {
        const double rate = double(files.size()) / Median(times[r]);
        if (bound[rows[r].Cores] == 0)
            bound[rows[r].Cores] = rate;
        std::printf("%-48s %10.1f %15.0f%% %14.1f\n", rows[r].Name, rate, 100 * rate / bound[rows[r].Cores],
                    1000 * cpu[r] / rounds / double(files.size()));
    }
    std::printf("peak memory of the import (this process): %.1f MiB\n", double(PeakKiB()) / 1024);
    std::printf("load average at end %s\n", qPrintable(LoadAverage()));
    return 0;
}
