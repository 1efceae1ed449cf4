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
