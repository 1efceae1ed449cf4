#include "CliRunner.h"
#include "NamedPipe.h"
#include "TestFiles.h"

#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {
// A publish that has not ended after a while gets Ctrl+C, and a little later is killed: Ended tells whether
// it ended by itself or at Ctrl+C.
struct TBoundedRun : TRun
{
    bool Ended = false;
};

TBoundedRun RunCliBounded(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(PICTAVO_DIST_DIR "/pictavo-cli"), args);
    TBoundedRun run;
    run.Ended = process.waitForFinished(30000);
    if (!run.Ended) {
        ::kill(pid_t(process.processId()), SIGINT);
        run.Ended = process.waitForFinished(10000);
    }
    if (!run.Ended) {
        process.kill();
        process.waitForFinished();
    }
    run.ExitCode = process.exitCode();
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A project with one photo imported into the working folder "work"; crafted copies name other item files.
class CliPublishItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunCli({"project", "new", Path("trip.kp")}).ExitCode, 0);
        ASSERT_EQ(RunCli({"gallery", "add", Path("trip.kp"), "Holiday", "--work", Path("work")}).ExitCode, 0);
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        ASSERT_TRUE(photo.save(Path("a.png")));
        ASSERT_EQ(RunCli({"import", Path("trip.kp"), "0", Path("a.png"), "--work", Path("work")}).ExitCode, 0);
    }
    QString Path(const QString &relative) const { return FDir.filePath(relative); }
    // The project with its item naming `itemFile` instead of the photo.
    QString Crafted(const QString &itemFile) const
    {
        QByteArray text = ReadTestFile(Path("trip.kp"));
        const QByteArray photo = "<FileName>" + Path("a.png").toUtf8() + "</FileName>";
        EXPECT_TRUE(text.contains(photo));
        text.replace(photo, "<FileName>" + itemFile.toUtf8() + "</FileName>");
        WriteTestFile(Path("crafted.kp"), text);
        return Path("crafted.kp");
    }
    bool OutputHolds(const QByteArray &bytes) const
    {
        for (QDirIterator files(Path("out"), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
            if (ReadTestFile(files.next()) == bytes)
                return true;
        return false;
    }

    QTemporaryDir FDir;
};
} // namespace

TEST_F(CliPublishItems, OnlyRegularFilesOfAKnownKindArePublished)
{
    ASSERT_TRUE(MakeNamedPipe(Path("pipe.jpg")));
    ASSERT_TRUE(MakeNamedPipe(Path("pipe.mp4")));
    ASSERT_TRUE(QFile::link(Path("pipe.jpg"), Path("link.png")));
    WriteTestFile(Path("notes.jpg"), "not a picture at all");
    struct Case
    {
        QString Item;
        QString Reason;
    } cases[] = {
        {QStringLiteral("/etc/passwd"), QStringLiteral("not a picture in a known format")},
        {Path("notes.jpg"), QStringLiteral("not a picture in a known format")},
        {QStringLiteral("/dev/zero"), QStringLiteral("is not a regular file")},
        {Path("pipe.jpg"), QStringLiteral("is not a regular file")},
        {Path("pipe.mp4"), QStringLiteral("is not a regular file")},
        {Path("link.png"), QStringLiteral("is not a regular file")},
        {Path("missing.png"), QStringLiteral("does not exist")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Item.toStdString());
        const TBoundedRun run =
            RunCliBounded({"publish", Crafted(c.Item), Path("out/Show.swf"), "--work", Path("work")});
        ASSERT_TRUE(run.Ended);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.contains(c.Item) && run.Err.contains(c.Reason)) << run.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("out/Holiday/items.xml")));
        if (QFileInfo(c.Item).isFile()) {
            EXPECT_FALSE(OutputHolds(ReadTestFile(c.Item)));
        }
        QDir(Path("out")).removeRecursively();
    }
    // The photo itself still publishes.
    const TBoundedRun run = RunCliBounded({"publish", Path("trip.kp"), Path("out/Show.swf"), "--work", Path("work")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo(Path("out/Holiday/res/item_1.png")).isFile());
}

// An item whose file cannot be read and that has no working copy is left out: the publish names it on standard
// error and in --json, and counts only the items it published.
TEST_F(CliPublishItems, ItemsLeftOutAreNamedAndNotCounted)
{
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkMagenta);
    ASSERT_TRUE(photo.save(Path("b.png")));
    ASSERT_EQ(RunCli({"import", Path("trip.kp"), "0", Path("b.png"), "--work", Path("work")}).ExitCode, 0);
    for (const QString &copy : QDir(Path("work/Holiday/res")).entryList({"a_*"}, QDir::Files))
        ASSERT_TRUE(QFile::remove(Path("work/Holiday/res/" + copy)));
    ASSERT_TRUE(MakeNamedPipe(Path("pipe.jpg")));
    for (const QString &item : {QStringLiteral("/dev/zero"), Path("pipe.jpg"), Path("a.png")}) {
        SCOPED_TRACE(item.toStdString());
        const QString project = item == Path("a.png") ? Path("trip.kp") : Crafted(item);
        if (item == Path("a.png")) {
            ASSERT_TRUE(QFile::remove(Path("a.png")));
        }
        const TBoundedRun run =
            RunCliBounded({"publish", project, Path("out/Show.swf"), "--work", Path("work"), "--json"});
        ASSERT_TRUE(run.Ended);
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains("Left out " + item + " of the gallery Holiday")) << run.Err.toStdString();
        const QJsonObject published = QJsonDocument::fromJson(run.Out.toUtf8()).object();
        EXPECT_EQ(published["items"].toInt(), 1);
        EXPECT_EQ(published["galleries"].toInt(), 1);
        const QJsonArray leftOut = published["itemsLeftOut"].toArray();
        ASSERT_EQ(leftOut.size(), 1) << run.Out.toStdString();
        EXPECT_EQ(leftOut[0]["gallery"].toString(), "Holiday");
        EXPECT_EQ(leftOut[0]["file"].toString(), item);
        QDir(Path("out")).removeRecursively();
    }
}
