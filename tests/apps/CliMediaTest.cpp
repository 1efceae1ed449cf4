#include "CliRunner.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString WriteFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// An address whose port was just closed: the connection is refused.
QString RefusingAddress()
{
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(port);
}
} // namespace

TEST(CliMedia, InputsThatCannotBeReadExitWithTheReason)
{
    QTemporaryDir dir;
    // The start of an MP4 file: its type box, then nothing.
    const QByteArray cutOff = QByteArray("\0\0\0\x18"
                                         "ftypisom\0\0\x02\0isomiso2",
                                         24);
    const QString inputs[] = {
        WriteFile(dir, "empty.mp4", {}),
        WriteFile(dir, "text.mp4", "This is not a video.\n"),
        WriteFile(dir, "cut.mp4", cutOff),
        RefusingAddress(),
    };
    for (const QString &input : inputs) {
        SCOPED_TRACE(input.toStdString());
        const TRun run = RunCli({"media", "info", input});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.contains("Cannot read the media \"" + input + "\": ")) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
    }
}
