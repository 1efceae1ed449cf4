// A republish into the folder of an earlier publish against the full publish of a 1,000-photo gallery, all
// measured in the same run: no change, one item's title changed, ten photos added (with a full publish of
// just those ten as their own cost). Default settings (PhotoQuality 800, ThumbnailWidth 160).
// Usage: bench_incremental_publish [PHOTO_FOLDER] [COUNT] [ROUNDS]   (default /tmp/pictavo-bench-photos, 1000
// photos, 3 rounds of each republish, median; missing photos are made there first: 1600 x 1200 JPEGs)
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "publish/ExportFlash.h"
#include "session/ItemImport.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
// Photos with enough detail to weigh what camera pictures weigh after the import's reduction.
QStringList MakePhotos(const QString &folder, int count)
{
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << QDir(folder).filePath(QStringLiteral("photo_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    OverFiles(files, 2, [](int index, const QString &file) {
        if (QFileInfo::exists(file))
            return;
        QRandomGenerator random(quint32(index) + 1);
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(random.bounded(360)), 120, 200));
        QPainter painter(&image);
        for (int r = 0; r < 400; ++r) {
            painter.setBrush(QColor::fromRgb(random.generate()));
            painter.drawEllipse(QPoint(int(random.bounded(1600)), int(random.bounded(1200))), int(random.bounded(120)),
                                int(random.bounded(120)));
        }
        painter.end();
        image.save(file + QStringLiteral(".part.jpg"), "JPEG", 90);
        QFile::rename(file + QStringLiteral(".part.jpg"), file);
    });
    return files;
}

void Import(TKPProject &project, const QStringList &files, const QString &working)
{
    const TImportResult result = TItemImport(project, 0, files, {QString(), working}).Run();
    if (result.Failed() || result.Added != files.size()) {
        std::fprintf(stderr, "The import failed\n");
        std::exit(1);
    }
}

double Publish(const TKPProject &project, const QString &working)
{
    return Seconds([&] {
        try {
            TExportFlash publisher(project, {QStringLiteral(PICTAVO_DIST_DIR "/"), working + QLatin1Char('/')}, {});
            publisher.Run();
        } catch (const Exception &error) {
            std::fprintf(stderr, "The publish failed: %s\n", qPrintable(error.Message()));
            std::exit(1);
        }
    });
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("pictavo.log=false"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/pictavo-bench-photos");
    const int count = argc > 2 ? std::max(20, std::atoi(argv[2])) : 1000;
    const QStringList photos = MakePhotos(folder, count + 10);
    const QStringList gallery = photos.mid(0, count);
    const QStringList added = photos.mid(count);

    QTemporaryDir working;
    QTemporaryDir output;
    TKPProject project;
    project.Galleries->Add()->Name = QStringLiteral("Bench");
    PrepareProjectWorkingFolder(project, working.path());
    Import(project, gallery, working.path());
    project.ExportFile = output.filePath(QStringLiteral("Bench.swf"));

    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const double full = Publish(project, working.path());
    std::vector<double> unchanged, title, tenAdded;
    TContentProj &item = *project.Galleries->Items(0)->Contents->Items(count / 2);
    for (int round = 0; round < rounds; ++round) {
        unchanged.push_back(Publish(project, working.path()));
        item.Title = QStringLiteral("A new title %1").arg(round);
        title.push_back(Publish(project, working.path()));
        Import(project, added, working.path());
        tenAdded.push_back(Publish(project, working.path()));
        // back to the thousand, published again
        for (int i = 0; i < added.size(); ++i)
            project.Galleries->Items(0)->Contents->Delete(count);
        Publish(project, working.path());
    }

    // What the ten cost on their own: a full publish of a gallery of just them.
    TKPProject ten;
    ten.Galleries->Add()->Name = QStringLiteral("Bench");
    PrepareProjectWorkingFolder(ten, working.path() + QStringLiteral("/ten"));
    Import(ten, added, working.path() + QStringLiteral("/ten"));
    QTemporaryDir tenOutput;
    ten.ExportFile = tenOutput.filePath(QStringLiteral("Bench.swf"));
    const double tenAlone = Publish(ten, working.path() + QStringLiteral("/ten"));

    std::printf("%d photos (1600 x 1200 JPEG) from %s, republishes: median of %d rounds\n", count, qPrintable(folder),
                rounds);
    std::printf("%-44s %8s %14s\n", "publish", "seconds", "of full");
    const auto row = [&](const char *name, double seconds) {
        std::printf("%-44s %8.3f %13.1f%%\n", name, seconds, 100 * seconds / full);
    };
    row("full, into an empty folder", full);
    row("republish, nothing changed", Median(unchanged));
    row("republish, one title changed", Median(title));
    row("republish, ten photos added", Median(tenAdded));
    row("  the ten photos alone, into an empty folder", tenAlone);
    std::printf("ten added minus the ten alone: %.1f%% of full (goal: at most 5%%)\n",
                100 * (Median(tenAdded) - tenAlone) / full);
    std::printf("peak memory (this process): %.1f MiB\n", double(PeakKiB()) / 1024);
    return 0;
}
