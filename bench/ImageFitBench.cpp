// Photos per second for fitting 12-megapixel JPEGs into 800 x 600 and 160 x 120, against the decode
// bound (djpeg at 1/4 scale) measured in the same run.
// Usage: bench_image_fit [JPEG_FOLDER] [ROUNDS]   (default /tmp/anchors/data/jpg, 3 rounds)
#include "media/DecodedImage.h"
#include "media/ImageUtils.h"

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

// Peak memory of one djpeg run, as /usr/bin/time reports it; 0 when that program is missing.
long DjpegPeakKiB(const QString &file)
{
    // The %M format makes /usr/bin/time print djpeg's peak resident size in KiB on standard error,
    // after any messages of djpeg itself, so only the last line of that output is parsed.
    QProcess time;
    time.start(QStringLiteral("/usr/bin/time"),
               {QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("djpeg"), QStringLiteral("-scale"),
                QStringLiteral("1/4"), QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file});
    time.waitForFinished(-1);
    // toLong gives 0 when the last line is not a number, which is what this function returns when
    // no figure was printed.
    return time.readAllStandardError().trimmed().split('\n').last().toLong();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = PhotoSet(argc, argv);
    const int rounds = Rounds(argc, argv);
    // Only the first photo's size is printed, and first() needs PhotoSet to have returned at least
    // one file.
    const QSize size = GetImageSize(files.first());
    std::printf("%lld photos of %d x %d from %s, median of %d rounds\n", qlonglong(files.size()), size.width(),
                size.height(), qPrintable(QFileInfo(files.first()).path()), rounds);

    QTemporaryDir out;
    // Each photo index gets its own output name (kind "w" and index 7 give w7.jpg in the temporary
    // folder), so the two-thread rows never write the same file.
    const auto target = [&](const char *kind, int i) {
        return out.filePath(QStringLiteral("%1%2.jpg").arg(QLatin1String(kind)).arg(i));
    };
    struct TRow
    {
        const char *name;
        int threads;
        std::function<void(int, const QString &)> job;
    };
    // Row order matters: the first row becomes the one-thread bound and the first row with two
    // threads becomes the two-thread bound.
    const TRow rows[] = {
        {"decode bound: djpeg -scale 1/4", 1, [](int, const QString &f) { Djpeg(QStringLiteral("1/4"), f); }},
        {"djpeg -scale 1/8", 1, [](int, const QString &f) { Djpeg(QStringLiteral("1/8"), f); }},
        {"decode only, for 800 x 600", 1,
         [](int, const QString &f) {
             // Decodes at the fitted size and writes nothing, so this row shows the decode share
             // of the 800 x 600 fit without its scaling and encoding.
             TDecodedImage picture(f);
             picture.Decode({FittedSize(picture.Size(), {800, 600})});
         }},
        {"ScaleImageToFit 800 x 600", 1,
         [&](int i, const QString &f) { ScaleImageToFit(f, target("w", i), 800, 600); }},
        {"ScaleImageToFit 160 x 120", 1,
         [&](int i, const QString &f) { ScaleImageToFit(f, target("t", i), 160, 120); }},
        {"ScaleImageToFitMany both", 1,
         [&](int i, const QString &f) {
             ScaleImageToFitMany(f, {{target("w", i), 800, 600}, {target("t", i), 160, 120}});
         }},
        {"decode bound, two at a time", 2, [](int, const QString &f) { Djpeg(QStringLiteral("1/4"), f); }},
        {"ScaleImageToFitMany both, two at a time", 2,
         [&](int i, const QString &f) {
             ScaleImageToFitMany(f, {{target("w", i), 800, 600}, {target("t", i), 160, 120}});
         }},
    };
    // Rounds go over all rows in turn, so a change in machine load touches every row alike.
    const size_t rowCount = std::size(rows);
    // One wall-clock time per round for each row, later reduced to its median.
    std::vector<std::vector<double>> times(rowCount);
    for (int round = 0; round < rounds; ++round)
        for (size_t r = 0; r < rowCount; ++r)
            times[r].push_back(Seconds([&] { OverFiles(files, rows[r].threads, rows[r].job); }));
    double bound = 0, boundTwo = 0;
    std::printf("%-42s %10s %12s\n", "job", "photos/s", "x decode");
    for (size_t r = 0; r < rowCount; ++r) {
        // For example, 40 photos with a median of 8 seconds give 0.2 seconds per photo, printed as
        // 5.0 photos/s.
        const double perPhoto = Median(times[r]) / files.size();
        // bound is 0 only until the first row is reached, so it holds the djpeg 1/4 row.
        if (bound == 0)
            bound = perPhoto;
        if (rows[r].threads == 2 && boundTwo == 0)
            boundTwo = perPhoto;
        // Each row is compared with the bound of its own thread count: 0.3 s per photo against a
        // 0.2 s bound prints 1.50.
        std::printf("%-42s %10.1f %12.2f\n", rows[r].name, 1 / perPhoto,
                    perPhoto / (rows[r].threads == 2 ? boundTwo : bound));
    }
    // PeakKiB covers this whole process, including the two-at-a-time rows, while the djpeg figure
    // is one separate run on the first photo.
    std::printf("peak memory: this program %.1f MiB (two pictures at a time), one djpeg -scale 1/4 %.1f MiB\n",
                PeakKiB() / 1024.0, DjpegPeakKiB(files.first()) / 1024.0);
    return 0;
}
