/*
 * Tests "import" of the command-line program against a copy of a project fixture whose one
 * gallery, Holiday, holds two items, plus a 400×300 photo made in SetUp. The runs check the
 * printed item count, the working folder, and the project XML read back with pugixml. They also
 * check failure messages on standard error, that items are kept after failures, and that unsafe
 * gallery names are renamed on load. Imported .ts and .mpg files must be videos, which publish
 * turns into mp4.
 */
#include "CliRunner.h"
#include "FFmpegTool.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Each test gets its own temporary folder holding trip.kp and photo.jpg.
class CliImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One gallery "Holiday" with two items.
        ASSERT_TRUE(QFile::copy(PICTAVO_FIXTURES_DIR "/model/OtherVersion.kp", Project()));
        // Owner read and write, whatever permissions the copy came with, so the runs can save the
        // project.
        QFile::setPermissions(Project(), QFile::ReadOwner | QFile::WriteOwner);
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        ASSERT_TRUE(photo.save(FDir.filePath("photo.jpg")));
    }
    QString Project() const { return FDir.filePath("trip.kp"); }

    QTemporaryDir FDir;
};
} // namespace

TEST_F(CliImport, AddsToTheGallerySavesAndPrintsTheCount)
{
    const QString work = FDir.filePath("work");
    const TRun run = RunCli({"import", Project(), "0", FDir.filePath("photo.jpg"), "--work", work});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Two items in the fixture plus the imported one prints 3.
    EXPECT_EQ(run.Out, "3\n");
    // Besides the gallery's folder, the working folder gets these folders of the program's own.
    for (const char *folder : {"res/music", "res/template", "URLRES", "DrawThumb"})
        EXPECT_TRUE(QDir(work + "/" + folder).exists()) << folder;
    EXPECT_EQ(QDir(work + "/Holiday/res").entryList(QDir::Files).size(), 2);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Project().toUtf8().constData()));
    const auto items = doc.select_nodes("/corvane/Galleries/TGalleryProj/Contents/TContentProj");
    ASSERT_EQ(items.size(), 3u);
    const QString modified = QString::fromUtf8(items[2].node().child("ModifiedFile").text().get());
    // The working copy is named from the source file with a "_{" suffix, inside the gallery's res
    // folder.
    EXPECT_TRUE(modified.startsWith(work + "/Holiday/res/photo_{")) << modified.toStdString();
    EXPECT_TRUE(QFile::exists(modified));
}

TEST_F(CliImport, FailuresGoToStderrAndKeepWhatWasAdded)
{
    // The fixture has only gallery 0, so index 1 is refused.
    const TRun badGallery = RunCli({"import", Project(), "1", FDir.filePath("photo.jpg")});
    EXPECT_EQ(badGallery.ExitCode, 1);
    EXPECT_TRUE(badGallery.Err.contains("no gallery 1")) << badGallery.Err.toStdString();

    // A bad entry in the middle: the entries after it are added too, each failure is named once.
    const QString missing = FDir.filePath("missing.png");
    const QString broken = FDir.filePath("broken.jpg");
    // An empty file named .jpg stands as a picture that cannot be read.
    QFile(broken).open(QIODevice::WriteOnly);
    const TRun run = RunCli({"import", Project(), "0", FDir.filePath("photo.jpg"), missing, broken,
                             FDir.filePath("photo.jpg"), "--work", FDir.filePath("w")});
    EXPECT_EQ(run.ExitCode, 1);
    // 2 fixture items plus photo.jpg twice makes 4. The two failures in between do not stop the
    // later entry, but they turn the exit code to 1.
    EXPECT_EQ(run.Out, "4\n");
    for (const QString &entry : {missing, broken})
        EXPECT_EQ(run.Err.count("Could not add " + entry + ": "), 1) << run.Err.toStdString();
    // The missing path appears on exactly one line of standard error.
    EXPECT_EQ(run.Err.split('\n').filter(missing).size(), 1) << "printed once: " << run.Err.toStdString();
}

// The thumbnail-in-the-way probe: the first entry of an empty gallery whose thumbnail cannot be written
// is not added, and the saved project does not gain it.
TEST_F(CliImport, AnEntryWhoseGalleryThumbnailCannotBeWrittenIsNotSaved)
{
    const QString project = FDir.filePath("p.kp");
    const QString work = FDir.filePath("w");
    ASSERT_EQ(RunCli({"project", "new", project}).ExitCode, 0);
    ASSERT_EQ(RunCli({"gallery", "add", project, "Trip", "--work", work}).ExitCode, 0);
    ASSERT_TRUE(QFile::remove(work + "/Trip/gallery_thumb.png"));
    // A folder in the place of gallery_thumb.png makes the thumbnail impossible to write.
    ASSERT_TRUE(QDir().mkpath(work + "/Trip/gallery_thumb.png/in-the-way"));

    const TRun run = RunCli({"import", project, "0", FDir.filePath("photo.jpg"), "--work", work});
    EXPECT_EQ(run.ExitCode, 1);
    // The gallery was empty and nothing was added, so the run prints 0. The empty res folder shows
    // that no copy was left behind.
    EXPECT_EQ(run.Out, "0\n");
    EXPECT_TRUE(run.Err.contains("Could not add " + FDir.filePath("photo.jpg"))) << run.Err.toStdString();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(project.toUtf8().constData()));
    EXPECT_TRUE(doc.select_nodes("/corvane/Galleries/TGalleryProj/Contents/TContentProj").empty());
    EXPECT_TRUE(QDir(work + "/Trip/res").isEmpty());
}

// Galleries of a project file whose names would share a folder are renamed when the project is opened.
TEST_F(CliImport, UnsafeGalleryNamesOfTheProjectFileAreRenamedWithAMessage)
{
    const QString work = FDir.filePath("w");
    QByteArray text = ReadTestFile(Project());
    // The fixture gallery is renamed to "res", a name the program keeps for itself.
    // work/res/logo.png must stay as the only file there.
    text.replace("Name=\"Holiday\"", "Name=\"res\"");
    WriteTestFile(Project(), text);
    WriteTestFile(work + "/res/logo.png", "logo");

    const TRun run = RunCli({"import", Project(), "0", FDir.filePath("photo.jpg"), "--work", work});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The renamed gallery gets "res_2" with a message, the exit code stays 0, and the new name is
    // saved to the file.
    EXPECT_TRUE(run.Err.contains("\"res\" is now \"res_2\"")) << run.Err.toStdString();
    EXPECT_EQ(QDir(work + "/res_2/res").entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QDir(work + "/res").entryList(QDir::Files), QStringList({"logo.png"}));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Project().toUtf8().constData()));
    EXPECT_STREQ(doc.select_node("/corvane/Galleries/TGalleryProj/Name").node().text().get(), "res_2");
}

// Recorder streams (.ts) and MPEG files (.mpg) are videos; a folder is not an item, and the message says what
// makes galleries of one.
TEST_F(CliImport, TakesRecorderVideosAndSendsFoldersToMake)
{
    for (const char *name : {"clip.ts", "clip.mpg"})
        ASSERT_EQ(RunFFmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-t", "1", "-c:v", "mpeg2video",
                             FDir.filePath(name)}),
                  "");
    ASSERT_TRUE(QDir().mkpath(FDir.filePath("big")));
    const TRun run = RunCli({"import", Project(), "0", FDir.filePath("clip.ts"), FDir.filePath("clip.mpg"),
                             FDir.filePath("big") + "/", "--work", FDir.filePath("w")});
    EXPECT_EQ(run.ExitCode, 1);
    // 2 fixture items plus the 2 videos makes 4. Only the folder fails.
    EXPECT_EQ(run.Out, "4\n") << run.Err.toStdString();
    const QStringList errors = run.Err.split('\n', Qt::SkipEmptyParts).filter("Could not add");
    ASSERT_EQ(errors.size(), 1) << run.Err.toStdString();
    EXPECT_TRUE(errors[0].contains(FDir.filePath("big")) && errors[0].contains("is a folder") &&
                errors[0].contains("pictavo-cli make"))
        << errors[0].toStdString();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Project().toUtf8().constData()));
    const auto items = doc.select_nodes("/corvane/Galleries/TGalleryProj/Contents/TContentProj");
    ASSERT_EQ(items.size(), 4u);
    // Items 2 and 3 are the two just added.
    for (const size_t i : {2u, 3u})
        EXPECT_STREQ(items[i].node().child("FileType").text().get(), "video");

    // The publish converts them for browsers.
    const TRun published = RunCli({"publish", Project(), FDir.filePath("out/Show.swf"), "--work", FDir.filePath("w")});
    ASSERT_EQ(published.ExitCode, 0) << published.Err.toStdString();
    // Both videos must come out as mp4 files in the published gallery's res folder.
    EXPECT_EQ(QDir(FDir.filePath("out/Holiday/res")).entryList({"*.mp4"}, QDir::Files).size(), 2)
        << QDir(FDir.filePath("out/Holiday/res")).entryList().join(' ').toStdString();
}
