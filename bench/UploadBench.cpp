// Bytes sent by re-uploading a published gallery of many photos after one title change, against a local
// SFTP server (OpenSSH's sshd on 127.0.0.1, as the tests start it), beside the first upload's bytes and times.
// Usage: bench_upload [PHOTOS]   (default 1000; the photos are drawn by the program, 1200 x 900)
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "publish/ExportFlash.h"
#include "session/ItemImport.h"
#include "upload/FolderManifest.h"
#include "upload/FolderUpload.h"

#include "BenchSupport.h"
#include "UploadServers.h"

#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
[[noreturn]] void Fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

// Photo-like pictures: a gradient under random shapes, so that their JPEGs have realistic sizes.
QStringList DrawPhotos(const QString &folder, int count)
{
    QStringList files;
    QRandomGenerator random(7);
    for (int i = 0; i < count; ++i) {
        QImage image(1200, 900, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1200, 900);
        gradient.setColorAt(0, QColor::fromHsv(random.bounded(360), 120, 220));
        gradient.setColorAt(1, QColor::fromHsv(random.bounded(360), 200, 90));
        painter.fillRect(image.rect(), gradient);
        for (int shape = 0; shape < 300; ++shape) {
            painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256)));
            painter.drawEllipse(random.bounded(1200), random.bounded(900), random.bounded(200), random.bounded(200));
        }
        painter.end();
        files << QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        if (!image.save(files.last(), "JPEG", 85))
            Fail(QStringLiteral("Cannot write ") + files.last());
    }
    return files;
}

void Publish(TKPProject &project, const QString &working, const QString &exportFile)
{
    project.ExportFile = exportFile;
    TExportFlash(project, {QStringLiteral(PICTAVO_DIST_DIR "/"), working + QLatin1Char('/')}, {}).Run();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("pictavo.log=false"));
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("photos"));
    const QStringList photos = DrawPhotos(dir.filePath("photos"), count);
    const QString working = dir.filePath("working");
    TKPProject project;
    project.Galleries->Add()->Name = QStringLiteral("Bench");
    PrepareProjectWorkingFolder(project, working);
    if (TItemImport(project, 0, photos, {QString(), working}).Run().Added != count)
        Fail(QStringLiteral("The import failed"));

    TSftpTestServer server(dir.filePath("server"));
    if (const QString failure = server.Start(); !failure.isEmpty())
        Fail(failure);
    QFile knownHosts(dir.filePath("known_hosts"));
    knownHosts.open(QIODevice::WriteOnly);
    knownHosts.write(server.KnownHostsLine());
    knownHosts.close();
    const TUploadTarget target{server.Url(), {}, server.UserKey(), {}};
    const TRemoteOptions options{{}, knownHosts.fileName(), {}, {}, {}};
    const QString manifest = UploadManifestFile(dir.filePath("state"), target);

    try {
        Publish(project, working, dir.filePath("first/Show.swf"));
        TUploadSummary first;
        const double firstTime =
            Seconds([&] { first = UploadFolder(dir.filePath("first"), target, manifest, options); });
        project.Galleries->Items(0)->Contents->Items(count / 2)->Title = QStringLiteral("A new title");
        Publish(project, working, dir.filePath("second/Show.swf"));
        TUploadSummary second;
        const double secondTime =
            Seconds([&] { second = UploadFolder(dir.filePath("second"), target, manifest, options); });
        qint64 total = 0;
        for (const auto &[path, entry] : HashFolder(dir.filePath("second")))
            total += entry.Size;
        std::printf("%d photos, published folder %.1f MiB in %d files\n", count, double(total) / 1048576, first.Sent);
        std::printf("first upload: %d files, %.1f MiB in %.1f s\n", first.Sent, double(first.BytesSent) / 1048576,
                    firstTime);
        std::printf("after one title change: %d files, %lld bytes (%.3f %% of the folder) in %.1f s\n", second.Sent,
                    static_cast<long long>(second.BytesSent), 100.0 * double(second.BytesSent) / double(total),
                    secondTime);
    } catch (const Exception &error) {
        Fail(error.Message());
    }
    return 0;
}
