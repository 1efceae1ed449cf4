// Bytes sent by re-uploading a published gallery of many photos after one title change, against a local
// SFTP server (OpenSSH's sshd on 127.0.0.1, as the tests start it), beside the first upload's bytes and times.
// Usage: bench_upload [JPEG_FOLDER] [PHOTOS]   (default /tmp/anchors/data/jpg and 1000 photos: the set's
// photos over and over)
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "publish/ExportFlash.h"
#include "session/ItemImport.h"
#include "upload/FolderManifest.h"
#include "upload/FolderUpload.h"

#include "BenchSupport.h"
#include "UploadServers.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Bench;

namespace {
// Every setup failure, and every Exception an upload throws, ends here: the message goes to stderr
// and the program exits with status 1.
[[noreturn]] void Fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

// `count` photos named apart, the set's photos again and again.
QStringList PhotosOfSet(const QStringList &set, const QString &folder, int count)
{
    QStringList files;
    // Names are zero-padded to four digits, so i = 7 gives photo0007.jpg. Each one is a link to
    // set[i % set.size()], so a set of 200 with count 1000 links every photo five times and copies
    // no bytes.
    for (int i = 0; i < count; ++i) {
        files << QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        if (!QFile::link(set[i % set.size()], files.last()))
            Fail(QStringLiteral("Cannot make ") + files.last());
    }
    return files;
}

// Forwards one connection at a time from its own port to the server's and counts the bytes the client
// sends: what really goes over the network, after the SSH compression.
class TCountingRelay
{
public:
    explicit TCountingRelay(quint16 serverPort) : FServerPort(serverPort)
    {
        FListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(FListener, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(FListener, 4) != 0 ||
            ::getsockname(FListener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            Fail(QStringLiteral("The relay cannot listen"));
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Serve(); });
        FThread.detach();
    }
    quint16 Port() const { return FPort; }
    qint64 Sent() const { return FSent; }

private:
    // Connections are handled strictly one after another. Each accepted client gets a fresh
    // connection to the server's port on loopback and is forwarded until either end stops. If that
    // connect fails, the client is just closed. A failing accept ends the thread.
    void Serve()
    {
        for (;;) {
            const int client = ::accept(FListener, nullptr, nullptr);
            if (client < 0)
                return;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(FServerPort);
            if (::connect(server, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
                Forward(client, server);
            ::close(server);
            ::close(client);
        }
    }
    // poll waits without a timeout on both ends. Each ready end is read for up to 64 KiB, and all
    // of it is written to the other end, looping on partial writes. Only bytes from side 0 (client
    // to server) are added to FSent. A read of 0 or less, or a failed write, ends the connection.
    void Forward(int client, int server)
    {
        char buffer[65536];
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        while (::poll(ends, 2, -1) > 0) {
            for (int side = 0; side < 2; ++side) {
                // POLLHUP and POLLERR count as ready, so a closed end gets read, returns 0 and
                // ends the forwarding.
                if (!(ends[side].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t read = ::read(ends[side].fd, buffer, sizeof buffer);
                if (read <= 0)
                    return;
                if (side == 0)
                    FSent += read;
                for (ssize_t written = 0; written < read;) {
                    const ssize_t step = ::write(ends[1 - side].fd, buffer + written, size_t(read - written));
                    if (step <= 0)
                        return;
                    written += step;
                }
            }
        }
    }

    quint16 FServerPort;
    int FListener = -1;
    quint16 FPort = 0;
    // Atomic because the relay thread adds to it while main reads it through Sent(). It sums every
    // connection, so main takes differences.
    std::atomic<qint64> FSent{0};
    std::thread FThread;
};

// ExportFile decides where TExportFlash writes the published folder. The two calls in main use the
// folders first and second, which main then uploads one after the other.
void Publish(TKPProject &project, const QString &working, const QString &exportFile)
{
    project.ExportFile = exportFile;
    TExportFlash(project, {QStringLiteral(PICTAVO_DIST_DIR "/"), working + QLatin1Char('/')}, {}).Run();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Turns off the pictavo.log category, so the output holds only the bench's printf lines.
    QLoggingCategory::setFilterRules(QStringLiteral("pictavo.log=false"));
    const QStringList set = PhotoSet(argc, argv);
    const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("photos"));
    const QStringList photos = PhotosOfSet(set, dir.filePath("photos"), count);
    const QString working = dir.filePath("working");
    TKPProject project;
    project.Galleries->Add()->Name = QStringLiteral("Bench");
    PrepareProjectWorkingFolder(project, working);
    // Every linked photo must become an item, since the title change later picks item count / 2.
    if (TItemImport(project, 0, photos, {QString(), working}).Run().Added != count)
        Fail(QStringLiteral("The import failed"));

    TSftpTestServer server(dir.filePath("server"));
    if (const QString failure = server.Start(); !failure.isEmpty())
        Fail(failure);
    // The client is pointed at the relay, not the server. Its port therefore replaces the server's
    // in both the known_hosts line (matched as ":port ") and the URL (matched as ":port/"), so the
    // host key still matches.
    TCountingRelay relay(server.Port());
    QFile knownHosts(dir.filePath("known_hosts"));
    knownHosts.open(QIODevice::WriteOnly);
    knownHosts.write(server.KnownHostsLine().replace(":" + QByteArray::number(server.Port()) + " ",
                                                     ":" + QByteArray::number(relay.Port()) + " "));
    knownHosts.close();
    const TUploadTarget target{
        server.Url().replace(":" + QString::number(server.Port()) + "/", ":" + QString::number(relay.Port()) + "/"),
        {},
        server.UserKey(),
        {}};
    const TRemoteOptions options{{}, knownHosts.fileName(), {}, {}, {}};
    // Both uploads pass this same manifest path, so the second upload runs with the state the
    // first one left.
    const QString manifest = UploadManifestFile(dir.filePath("state"), target);

    try {
        Publish(project, working, dir.filePath("first/Show.swf"));
        TUploadSummary first;
        const double firstTime =
            Seconds([&] { first = UploadFolder(dir.filePath("first"), target, manifest, options); });
        // Gives the relay thread time to count the end of the first connection before its total is
        // read.
        QThread::msleep(500);
        const qint64 firstWire = relay.Sent();
        // Changes one title only: with count 1000 this is item 500. The whole gallery is then
        // published again into a separate folder.
        project.Galleries->Items(0)->Contents->Items(count / 2)->Title = QStringLiteral("A new title");
        Publish(project, working, dir.filePath("second/Show.swf"));
        TUploadSummary second;
        const double secondTime =
            Seconds([&] { second = UploadFolder(dir.filePath("second"), target, manifest, options); });
        // The sizes of all files in the second published folder make the denominator of both
        // percentages.
        qint64 total = 0;
        for (const auto &[path, entry] : HashFolder(dir.filePath("second")))
            total += entry.Size;
        std::printf("%d photos, published folder %.1f MiB in %d files\n", count, double(total) / 1048576, first.Sent);
        // Let the relay see the end of the second connection.
        QThread::msleep(500);
        // FSent is cumulative, so the second connection's bytes are the total minus what the first
        // one left.
        const qint64 secondWire = relay.Sent() - firstWire;
        std::printf("first upload: %d files, %.1f MiB of files, %.1f MiB over the network, in %.1f s\n", first.Sent,
                    double(first.BytesSent) / 1048576, double(firstWire) / 1048576, firstTime);
        // For example, 52,429 bytes of files out of a 100 MiB folder (104,857,600 bytes) prints as
        // 0.050 %.
        std::printf("after one title change: %d files, %lld bytes of files (%.3f %% of the folder), %lld bytes over "
                    "the network (%.3f %%), in %.1f s\n",
                    second.Sent, static_cast<long long>(second.BytesSent),
                    100.0 * double(second.BytesSent) / double(total), static_cast<long long>(secondWire),
                    100.0 * double(secondWire) / double(total), secondTime);
    } catch (const Exception &error) {
        Fail(error.Message());
    }
    return 0;
}
