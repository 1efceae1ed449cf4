/*
 * Tests "gallery add" of the command-line program. It writes a gallery into a project file, prints
 * its index, fills its working folder with the program's defaults, and refuses names that would
 * clash. The project is read back with pugixml by XPath. The last test ties the printed index to
 * "import" and "project show". It also runs without --work, with TMPDIR set to a private folder,
 * to see that only the run's own working folder is taken away.
 */
#include "CliRunner.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

TEST(CliGallery, AddsGalleriesWithTheProgramsDefaultsAndPrintsTheirIndex)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("p.kp");
    const QString work = dir.filePath("work");
    ASSERT_EQ(RunCli({"project", "new", project}).ExitCode, 0);

    const TRun first = RunCli({"gallery", "add", project, "Holiday", "Summer 2024", "--work", work});
    EXPECT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    // Indexes count from 0 over the project's galleries, so the second add prints 1.
    EXPECT_EQ(first.Out, "0\n");
    EXPECT_EQ(RunCli({"gallery", "add", project, "Family", "--work", work}).Out, "1\n");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(project.toUtf8().constData()));
    // Galleries are TGalleryProj elements under /corvane/Galleries, picked here by the text of
    // their Name child.
    const pugi::xml_node gallery = doc.select_node("/corvane/Galleries/TGalleryProj[Name='Holiday']").node();
    ASSERT_TRUE(gallery);
    EXPECT_STREQ(gallery.child("Description").text().get(), "Summer 2024");
    const QString thumb = QString::fromUtf8(gallery.child("Thumb").text().get());
    EXPECT_EQ(thumb, QDir(work).absolutePath() + "/Holiday/gallery_thumb.png");
    // The thumbnail starts as a byte copy of the distribution's blank.jpg. It is saved as
    // gallery_thumb.png in the gallery's folder of the working folder.
    EXPECT_EQ(ReadTestFile(thumb), ReadTestFile(PICTAVO_DIST_DIR "/res/blank.jpg"));
    // Each gallery gets a res subfolder in the working folder; here it is checked for the second
    // gallery.
    EXPECT_TRUE(QFileInfo(work + "/Family/res").isDir());
    EXPECT_STREQ(gallery.select_node("Template/FileName").node().text().get(),
                 PICTAVO_DIST_DIR "/template/General/Carousel.swf");
    EXPECT_STREQ(gallery.select_node("Template/ShowBigItem").node().text().get(), "True");
}

TEST(CliGallery, RefusesNamesTheProgramRefuses)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("p.kp");
    ASSERT_EQ(RunCli({"project", "new", project}).ExitCode, 0);
    ASSERT_EQ(RunCli({"gallery", "add", project, "Holiday", "--work", dir.filePath("work")}).ExitCode, 0);
    // The bytes before the refused attempts. At the end the file must be identical, so no refusal
    // saved anything.
    const QByteArray saved = ReadTestFile(project);
    struct TCase
    {
        QString Name;
        QString Error;
    };
    const TCase cases[] = {
        {"holiday", "already exists"},
        {"../outside", "must not contain"},
        {"..", "are not folder names"},
        {" spaced", "must not begin or end with a space"},
        {"res", "uses it for its own files"},
        {"URLres", "uses it for its own files"},
        {"DRAWTHUMB", "uses it for its own files"},
        {"kpw", "uses it for its own files"},
    };
    // The file put into work/res beforehand must survive unchanged, and no thumbnail may appear
    // beside it. This shows that refusing "res" never wrote into that folder.
    WriteTestFile(dir.filePath("work/res/logo.png"), "logo");
    for (const TCase &test : cases) {
        const TRun run = RunCli({"gallery", "add", project, test.Name, "--work", dir.filePath("work")});
        EXPECT_EQ(run.ExitCode, 1) << test.Name.toStdString();
        // Each reason must be printed exactly once.
        EXPECT_EQ(run.Err.count(test.Error), 1) << "once: " << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
    EXPECT_EQ(ReadTestFile(project), saved);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("outside")));
    EXPECT_EQ(ReadTestFile(dir.filePath("work/res/logo.png")), "logo");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("work/res/gallery_thumb.png")));
}

// The index gallery add prints is the one project show lists and import fills; without --work the run's own
// working folder goes at its end, and gallery add, import and load print only their result.
TEST(CliGallery, ThePrintedIndexIsTheOneShowListsAndImportFills)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("p.kp");
    ASSERT_EQ(RunCli({"project", "new", project}).ExitCode, 0);
    QTemporaryDir temp;
    WriteTestFile(temp.filePath("pictavo-gallery-mine/notes.txt"), "the user's");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // TMPDIR sends the run's temporary working folder into temp. pictavo-gallery-mine was not made
    // by the run and must be the only entry left afterwards.
    environment.insert("TMPDIR", temp.path());
    const TRun first = RunCli({"gallery", "add", project, "Holiday"}, environment);
    ASSERT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    EXPECT_EQ(first.Out, "0\n");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath("first.png")));
    const TRun imported = RunCli({"import", project, "0", dir.filePath("first.png")}, environment);
    EXPECT_EQ(imported.Out, "1\n") << imported.Err.toStdString();
    const TRun loaded = RunCli({"load", project}, environment);
    EXPECT_EQ(loaded.ExitCode, 0) << loaded.Err.toStdString();
    // load prints nothing when it succeeds.
    EXPECT_EQ(loaded.Out, "");
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"pictavo-gallery-mine"});

    const TRun second = RunCli({"gallery", "add", project, "Family", "--work", dir.filePath("work")});
    const QString index = second.Out.trimmed();
    // With --work, the trimmed output must be the bare index and nothing else.
    ASSERT_EQ(index, "1") << "with --work only the index: " << second.Out.toStdString();
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(dir.filePath("photo.png")));
    const TRun import = RunCli({"import", project, index, dir.filePath("photo.png"), "--work", dir.filePath("work")});
    EXPECT_EQ(import.Out, "1\n") << import.Err.toStdString();

    const QString show = RunCli({"project", "show", project}).Out;
    EXPECT_TRUE(show.contains("  0. Holiday: 1 item,")) << show.toStdString();
    // "project show" lists galleries as "  N. Name: 1 item,", so the printed index must match the
    // line for Family.
    EXPECT_TRUE(show.contains("  " + index + ". Family: 1 item,")) << show.toStdString();
}
