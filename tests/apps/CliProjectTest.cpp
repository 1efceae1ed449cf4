#include "CliRunner.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
const QString OtherVersionFile = QStringLiteral(PICTAVO_FIXTURES_DIR "/model/OtherVersion.kp");
} // namespace

TEST(CliProject, NewResaveAndShow)
{
    QTemporaryDir dir;
    ASSERT_EQ(RunCli({"project", "new", dir.filePath("new.kp")}).ExitCode, 0);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(dir.filePath("new.kp").toUtf8().constData()));
    EXPECT_STREQ(doc.select_node("/corvane/Setting/SWFWd").node().text().get(), "800");

    ASSERT_EQ(RunCli({"project", "resave", OtherVersionFile, dir.filePath("resaved.kp")}).ExitCode, 0);
    ASSERT_TRUE(doc.load_file(dir.filePath("resaved.kp").toUtf8().constData()));
    EXPECT_STREQ(doc.select_node("/corvane/Galleries/TGalleryProj/Name").node().text().get(), "Holiday");

    const TRun show = RunCli({"project", "show", dir.filePath("resaved.kp")});
    EXPECT_EQ(show.ExitCode, 0);
    EXPECT_TRUE(show.Out.contains("Galleries: 1\n  0. Holiday: 2 items, 0 music tracks")) << show.Out.toStdString();
    EXPECT_TRUE(show.Out.contains("Movie size: 800 x 600")) << show.Out.toStdString();
}

// File > New gives a project the installation's default preloader, so its published folder has a preloader movie.
TEST(CliProject, NewStartsWithTheDefaultPreloaderOfFileNew)
{
    QTemporaryDir dir;
    ASSERT_EQ(RunCli({"project", "new", dir.filePath("new.kp")}).ExitCode, 0);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(dir.filePath("new.kp").toUtf8().constData()));
    const QString preloader = QString::fromUtf8(doc.select_node("/corvane/Preloader/fileName").node().text().get());
    EXPECT_EQ(preloader, QStringLiteral(PICTAVO_DIST_DIR "/res/preloader/Cirle.swf"));
    EXPECT_TRUE(QFile::exists(preloader));
}

TEST(CliProject, LoadErrorsGoToStderr)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.kp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<corvane><Galleries></corvane>");
    broken.close();
    // A device would be read until memory runs out.
    for (const QString &input : {dir.filePath("missing.kp"), dir.filePath("broken.kp"), QStringLiteral("/dev/zero")}) {
        const TRun run = RunCli({"project", "resave", input, dir.filePath("out.kp")});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err.count(input), 1) << "once: " << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("out.kp")));
    }
}

namespace {
QString WriteJpeg(const QTemporaryDir &dir, const QString &name)
{
    QProcess ffmpeg;
    const QString file = dir.filePath(name);
    ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=blue:s=320x240:d=0.04",
                            "-frames:v", "1", file});
    EXPECT_TRUE(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    return file;
}

// A project with one gallery "Trip" of the given item files.
void WriteProject(const QString &fileName, const QStringList &items)
{
    QString contents;
    for (const QString &item : items)
        contents += QStringLiteral("<TContentProj><FileName>%1</FileName><GUID>{11111111-2222-3333-4444-55555555555%2}"
                                   "</GUID></TContentProj>")
                        .arg(item)
                        .arg(contents.count("<TContentProj>"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<corvane><Galleries><TGalleryProj><Name>Trip</Name><Contents>%1</Contents>"
                              "</TGalleryProj></Galleries></corvane>")
                   .arg(contents)
                   .toUtf8());
}
} // namespace

TEST(CliProject, CheckListsLostFilesAndDropRemovesThem)
{
    QTemporaryDir dir;
    const QString kept = WriteJpeg(dir, "kept.jpg");
    const QString project = dir.filePath("lost.kp");
    WriteProject(project, {dir.filePath("gone.jpg"), kept});
    const TRun check = RunCli({"project", "check", project});
    EXPECT_EQ(check.ExitCode, 1);
    EXPECT_EQ(check.Out, "Item:" + dir.filePath("gone.jpg") + "\n");
    EXPECT_EQ(RunCli({"project", "check", project, "--drop"}).ExitCode, 0);
    const TRun after = RunCli({"project", "check", project});
    EXPECT_EQ(after.ExitCode, 0);
    EXPECT_EQ(after.Out, "");
    EXPECT_TRUE(RunCli({"project", "show", project}).Out.contains("0. Trip: 1 item"));
}

TEST(CliProject, LoadRebuildsTheWorkingFilesIntoTheFolder)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("trip.kp");
    WriteProject(project, {WriteJpeg(dir, "a.jpg"), WriteJpeg(dir, "b.jpg")});
    const TRun run = RunCli({"load", project, "--work", dir.filePath("work")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    for (const char *file :
         {"a_{11111111-2222-3333-4444-555555555550}.jpg", "b_{11111111-2222-3333-4444-555555555551}_thumb.jpg"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("work/Trip/res/") + file))) << file;
    QFile saved(project);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(dir.filePath("work/Trip/res/a_").toUtf8()));

    WriteProject(project, {dir.filePath("gone.jpg")});
    const TRun lost = RunCli({"load", project, "--work", dir.filePath("work")});
    EXPECT_EQ(lost.ExitCode, 1);
    EXPECT_TRUE(lost.Err.contains("Item:" + dir.filePath("gone.jpg"))) << lost.Err.toStdString();
}
