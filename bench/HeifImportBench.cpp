// Photos per second of the item import over 40 HEIC photos of 12 megapixels (working copy 800 x 600 and
// thumbnail 160 x 120 per photo), two entries at a time, against the decode bound measured in the same run:
// libheif's own converter decoding the same files to nothing (HEVC to YCbCr, no colour conversion), two at
// a time. The HEIC files are made once from the JPEG photo set (scaled to 4000 x 3000) with heif-enc (x265's
// ultrafast preset, so making them takes minutes, not an hour) and kept under the build folder.
// Usage: bench_heif_import [JPEG_FOLDER] [ROUNDS]   (default /tmp/anchors/data/jpg, 3 rounds)
#include "BenchImport.h"
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace Bench;

namespace {
constexpr QSize PhotoSize{4000, 3000};

void Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        std::exit(1);
    }
}

// The HEIC of each JPEG, made when missing (under a temporary name, renamed when complete).
QStringList HeicSet(const QStringList &jpegs)
{
    const QString folder = QStringLiteral(PICTAVO_HEIC_CACHE);
    QDir().mkpath(folder);
    QStringList heics;
    for (const QString &jpeg : jpegs)
        heics << folder + QLatin1Char('/') + QFileInfo(jpeg).completeBaseName() + QStringLiteral(".heic");
    OverFiles(jpegs, 2, [&](int index, const QString &jpeg) {
        const QString heic = heics[index];
        if (QFileInfo::exists(heic))
            return;
        QString source = jpeg;
        const QString scaled = heic + QStringLiteral(".scaled.jpg");
        if (QImage image(jpeg); image.size() != PhotoSize) {
            image.scaled(PhotoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(scaled, "JPEG", 90);
            source = scaled;
        }
        const QString partial = heic + QStringLiteral(".partial.heic");
        Run(QStringLiteral("heif-enc"),
            {QStringLiteral("-q"), QStringLiteral("50"), source, QStringLiteral("-o"), partial});
        QFile::remove(scaled);
        QFile::rename(partial, heic);
    });
    for (const QString &file : heics) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            in.readAll();
    }
    return heics;
}

// heif-convert picks its output by the name's suffix: a Y4M name that leads to /dev/null writes nothing.
void DecodeBound(const QStringList &files, const QString &nothing)
{
    OverFiles(files, 2, [&](int, const QString &file) {
        Run(QStringLiteral("heif-convert"), {QStringLiteral("--quiet"), file, nothing});
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = HeicSet(PhotoSet(argc, argv));
    const int rounds = Rounds(argc, argv);
    QTemporaryDir scratch;
    const QString nothing = scratch.filePath(QStringLiteral("nothing.y4m"));
    QFile::link(QStringLiteral("/dev/null"), nothing);
    std::printf("%lld HEIC photos of %dx%d in %s, median of %d rounds, load average at start %s\n",
                qlonglong(files.size()), PhotoSize.width(), PhotoSize.height(), PICTAVO_HEIC_CACHE, rounds,
                qPrintable(LoadAverage()));

    struct TRow
    {
        const char *Name;
        std::function<void()> Job;
    };
    const TRow rows[] = {
        {"decode bound: heif-convert to nothing, two at a time", [&] { DecodeBound(files, nothing); }},
        {"import, two entries at a time", [&] { ImportIntoNewProject(files, 2); }},
    };
    const TRowTimes measured = TimeRows(rows, rounds);
    const auto &times = measured.Wall;
    const auto &cpu = measured.Cpu;

    std::printf("%-54s %10s %12s %14s\n", "job", "photos/s", "time/bound", "CPU ms/photo");
    const double bound = Median(times[0]);
    for (size_t r = 0; r < std::size(rows); ++r)
        std::printf("%-54s %10.2f %11.2fx %14.1f\n", rows[r].Name, double(files.size()) / Median(times[r]),
                    Median(times[r]) / bound, 1000 * cpu[r] / rounds / double(files.size()));
    std::printf("peak memory of the import (this process): %.1f MiB\n", double(PeakKiB()) / 1024);
    std::printf("load average at end %s\n", qPrintable(LoadAverage()));
    return 0;
}
