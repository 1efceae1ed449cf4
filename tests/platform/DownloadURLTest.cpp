/*
 * Tests DownloadURL against a local HTTP server. A successful download writes the target and
 * reports progress. Failed addresses, cancellation, timeouts and size limits leave the file
 * written in SetUp untouched. DownloadURL blocks, so RunWhileServing runs it on another thread
 * while this thread pumps Qt events for the server. The boolean argument chooses between returning
 * false and throwing EDownloadError or EAbort.
 */
#include "platform/DownloadURL.h"

#include "LocalHttpServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace {
// The download blocks its thread, so it runs aside while this thread serves the requests.
template <typename TFunction> auto RunWhileServing(TFunction function)
{
    // std::launch::async forces a separate thread. The loop polls the future with a zero wait and
    // gives the event loop up to 10 ms per round. get() rethrows any exception from the download
    // on this thread.
    auto result = std::async(std::launch::async, function);
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DownloadURLTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with "previous" in the target, so a failed download can be shown not to
        // have replaced or truncated it.
        QFile file(Target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous");
    }

    QTemporaryDir Dir;
    // Declared after Dir, so Dir is already constructed when this initializer runs.
    QString Target = Dir.filePath(QStringLiteral("photo.jpg"));
    TLocalHttpServer Server;
};
} // namespace

TEST_F(DownloadURLTest, WritesTheFileAndReportsProgress)
{
    const QByteArray body(300000, 'p');
    Server.Serve("/photo.jpg", TLocalHttpServer::Ok(body));
    // Atomic because the progress callback runs on the download thread.
    std::atomic<qint64> lastReceived = 0, lastTotal = 0;
    TDownloadOptions options;
    options.Progress = [&](qint64 received, qint64 total) {
        lastReceived = received;
        lastTotal = total;
    };
    EXPECT_TRUE(RunWhileServing([&] { return DownloadURL(Server.Url("/photo.jpg"), Target, true, options); }));
    EXPECT_EQ(ReadFile(Target), body);
    // Both values equal the body size, so the final progress call reports the full length and the
    // announced total.
    EXPECT_EQ(lastReceived, body.size());
    EXPECT_EQ(lastTotal, body.size());
}

TEST_F(DownloadURLTest, FailuresKeepThePreviousFile)
{
    // The redirect points to a file: address, so the reason given must name the file scheme just
    // as for a direct file: address.
    Server.Serve("/to-file", "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
    const std::pair<QString, QString> cases[] = {
        {Server.Url("/missing"), QStringLiteral("404")},
        {Server.Url("/to-file"), QStringLiteral("file")},
        {QStringLiteral("file:///etc/hostname"), QStringLiteral("file")},
        {QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("ftp")},
    };
    for (const auto &[address, reason] : cases) {
        const QString url = address; // a structured binding cannot be captured by the lambdas below
        SCOPED_TRACE(url.toStdString());
        // Each address is tried twice. Without raising, the call returns false. With raising, the
        // message has two CRLF-separated lines: the reason, then a fixed request to check the URL.
        EXPECT_FALSE(RunWhileServing([&] { return DownloadURL(url, Target, false); }));
        try {
            RunWhileServing([&] { return DownloadURL(url, Target, true); });
            ADD_FAILURE() << "no error raised";
        } catch (const EDownloadError &error) {
            const QStringList lines = error.Message().split(QStringLiteral("\r\n"));
            ASSERT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines[0].contains(reason, Qt::CaseInsensitive)) << lines[0].toStdString();
            EXPECT_EQ(lines[1], QStringLiteral("Please check the validity of URL and try again."));
        }
        EXPECT_EQ(ReadFile(Target), QByteArray("previous"));
    }
}

TEST_F(DownloadURLTest, CancelStopsTheTransferAndKeepsThePreviousFile)
{
    for (const bool raise : {false, true}) {
        std::atomic<bool> gotData = false;
        TDownloadOptions options;
        // gotData turns true at the first received byte and Cancelled then reports true, so
        // cancellation stops a transfer already under way.
        options.Progress = [&](qint64 received, qint64) { gotData = gotData || received > 0; };
        options.Cancelled = [&] { return bool(gotData); };
        const auto download = [&] { return DownloadURL(Server.Url("/stall"), Target, raise, options); };
        // With raising, the cancel surfaces as EAbort rather than EDownloadError.
        if (raise)
            EXPECT_THROW(RunWhileServing(download), EAbort);
        else
            EXPECT_FALSE(RunWhileServing(download));
        EXPECT_TRUE(gotData);
        EXPECT_EQ(ReadFile(Target), QByteArray("previous"));
    }
}

TEST_F(DownloadURLTest, SlowAndOversizedAnswersFailAndKeepThePreviousFile)
{
    Server.Serve("/big.jpg", TLocalHttpServer::Ok(QByteArray(300000, 'b')));
    // The chunk size is in hex: 0x8000 is 32768 bytes, far above the 1000-byte limit below.
    Server.Serve("/chunked.jpg", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                 "8000\r\n" +
                                     QByteArray(0x8000, 'c') + "\r\n0\r\n\r\n");
    struct
    {
        const char *Path;
        qint64 MaxBytes;
        const char *Reason;
    } cases[] = {
        {"/trickle.mp4", 0, "timed out"}, // a byte every 100 ms never stalls, but the whole deadline passes
        {"/big.jpg", 1000, "larger than 1000 bytes"},
        {"/chunked.jpg", 1000, "larger than 1000 bytes"}, // no length announced: counted as it arrives
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.Path);
        TDownloadOptions options;
        // A one-second total deadline keeps the trickle case short.
        options.TotalTimeout = std::chrono::seconds(1);
        options.MaxBytes = testCase.MaxBytes;
        try {
            RunWhileServing([&] { return DownloadURL(Server.Url(testCase.Path), Target, true, options); });
            ADD_FAILURE() << "no error raised";
        } catch (const EDownloadError &error) {
            EXPECT_TRUE(error.Message().contains(testCase.Reason, Qt::CaseInsensitive))
                << error.Message().toStdString();
        }
        EXPECT_EQ(ReadFile(Target), QByteArray("previous"));
    }
}
