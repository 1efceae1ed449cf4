#include "CliRunner.h"
#include "TestFiles.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A project with one gallery of two photos, imported into the working folder "work".
class CliPublish : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunCli({"project", "new", Project()}).ExitCode, 0);
        ASSERT_EQ(RunCli({"gallery", "add", Project(), "Holiday", "--work", Work()}).ExitCode, 0);
        QStringList entries;
        for (const char *name : {"a.png", "b.png"}) {
            QImage photo(400, 300, QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            ASSERT_TRUE(photo.save(FDir.filePath(name)));
            entries << FDir.filePath(name);
        }
        ASSERT_EQ(RunCli(QStringList{"import", Project(), "0"} + entries + QStringList{"--work", Work()}).ExitCode, 0);
    }
    QString Project() const { return FDir.filePath("trip.kp"); }
    QString Work() const { return FDir.filePath("work"); }
    QString Out(const QString &relative) const { return FDir.filePath("out/" + relative); }

    QTemporaryDir FDir;
};
} // namespace

TEST_F(CliPublish, PublishesTheFolderAndPrintsTheExportFile)
{
    const TRun run = RunCli({"publish", Project(), Out("Show.swf"), "--work", Work()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, Out("Show.swf") + "\n");
    for (const char *file : {"Show.swf", "gallery.xml", "res/loading.xml", "Holiday/items.xml",
                             "Holiday/res/item_1.png", "Holiday/res/item_2.png", "Holiday/res/thumb_2.png"})
        EXPECT_TRUE(QFile::exists(Out(file))) << file;
    EXPECT_TRUE(ReadTestFile(Out("Holiday/items.xml")).contains("<source>Holiday/res/item_2.png</source>"));
}

TEST_F(CliPublish, WithoutAWorkingFolderTheProjectIsLoadedFirst)
{
    QDir(Work()).removeRecursively();
    const TRun run = RunCli({"publish", Project(), Out("Show.swf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.Out.toStdString();
    EXPECT_EQ(lines[0], Out("Show.swf"));
    EXPECT_TRUE(lines[1].startsWith("Working folder: "));
    for (const char *file : {"Holiday/res/item_1.png", "Holiday/res/item_2.png", "Holiday/res/thumb_1.png"})
        EXPECT_TRUE(QFile::exists(Out(file))) << file;
    QDir(lines[1].mid(QString("Working folder: ").size())).removeRecursively();
}

TEST_F(CliPublish, PreviewStaysInTheWorkingFolder)
{
    const TRun run = RunCli({"publish", Project(), Out("Show.swf"), "--work", Work(), "--preview"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, Work() + "/preview.swf\n");
    EXPECT_FALSE(QDir(FDir.filePath("out")).exists());
}

TEST_F(CliPublish, TypesNotAvailableAndBadArgumentsFail)
{
    const TRun zip = RunCli({"publish", Project(), Out("Show.swf"), "--type", "zip", "--work", Work()});
    EXPECT_EQ(zip.ExitCode, 1);
    EXPECT_TRUE(zip.Err.contains("\"ExportType_ZIP\" is not available yet")) << zip.Err.toStdString();
    EXPECT_FALSE(QDir(FDir.filePath("out")).exists());
    const TRun unknown = RunCli({"publish", Project(), Out("Show.swf"), "--type", "pdf"});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_TRUE(unknown.Err.contains("Unknown export type \"pdf\"")) << unknown.Err.toStdString();
    EXPECT_EQ(RunCli({"publish", Project()}).ExitCode, 1);
}
