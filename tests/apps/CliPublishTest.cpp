#include "CliRunner.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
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

TEST_F(CliPublish, UnknownTypesAndBadArgumentsFail)
{
    const TRun unknown = RunCli({"publish", Project(), Out("Show.swf"), "--type", "pdf"});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_TRUE(unknown.Err.contains("Unknown export type \"pdf\"")) << unknown.Err.toStdString();
    EXPECT_EQ(RunCli({"publish", Project()}).ExitCode, 1);
}

namespace {
TRun RunProgram(const QString &program, const QStringList &args,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

TEST_F(CliPublish, SingleFileTypesLeaveOnlyThePackagedFile)
{
    for (const char *type : {"exe", "scr", "zip"}) {
        const QString folder = Out(type);
        const TRun run = RunCli({"publish", Project(), folder + "/Show.swf", "--type", type, "--work", Work()});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, folder + "/Show." + type + "\n");
        EXPECT_EQ(FilesIn(folder), QStringList{QString("Show.") + type});
    }
}

TEST_F(CliPublish, PublishedExeExtractsAndRendersItsGallery)
{
    ASSERT_EQ(RunCli({"publish", Project(), Out("Show.swf"), "--type", "exe", "--work", Work()}).ExitCode, 0);
    const QString exe = Out("Show.exe");
    const TRun extract = RunProgram(exe, {"--extract", Out("back")});
    ASSERT_EQ(extract.ExitCode, 0) << extract.Err.toStdString();
    for (const char *file : {"Show.swf", "gallery.xml", "res/loading.xml", "Holiday/items.xml", "Holiday/template.xml",
                             "Holiday/res/item_1.png", "Holiday/res/thumb_2.png"})
        EXPECT_TRUE(QFile::exists(Out("back/") + file)) << file;
    const TRun snapshot = RunProgram(exe, {"--snapshot", Out("first.png")});
    ASSERT_EQ(snapshot.ExitCode, 0) << snapshot.Err.toStdString();
    const QImage picture(Out("first.png"));
    EXPECT_FALSE(picture.isNull());

    // the projector plays the movie appended to it: a window of the movie's stage size
    const QByteArray movie = ReadTestFile(Out("back/Show.swf"));
    QByteArray tail = ReadTestFile(PICTAVO_DIST_DIR "/FlashPlayer.exe") + movie + QByteArray::fromHex("563412FA");
    QByteArray length(4, 0);
    qToLittleEndian<quint32>(quint32(movie.size()), length.data());
    tail += length;
    WriteTestFile(Out("tail.exe"), tail);
    QFile::setPermissions(Out("tail.exe"), QFile::permissions(Out("tail.exe")) | QFile::ExeOwner);
    ASSERT_EQ(RunProgram(Out("tail.exe"), {"--snapshot", Out("movie.png")}).ExitCode, 0);
    EXPECT_EQ(QImage(Out("movie.png")).size(), QSize(800, 600));
    ASSERT_EQ(RunProgram(Out("tail.exe"), {"--extract", Out("movie")}).ExitCode, 0);
    EXPECT_EQ(ReadTestFile(Out("movie/movie.swf")), movie);
}

// The gallery plays from the program's own file: with no place for temporary files at all, the first
// items still show, and nothing is written beside the program.
TEST_F(CliPublish, ExeShowsItsFirstItemsWithoutATemporaryFile)
{
    ASSERT_EQ(RunCli({"publish", Project(), Out("Show.swf"), "--type", "exe", "--work", Work()}).ExitCode, 0);
    const QString noFolder = FDir.filePath("not-a-folder");
    WriteTestFile(noFolder, "a file where the temporary folder would be");
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", noFolder);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    const TRun snapshot = RunProgram(Out("Show.exe"), {"--snapshot", FDir.filePath("first.png")}, environment);
    ASSERT_EQ(snapshot.ExitCode, 0) << snapshot.Err.toStdString();
    EXPECT_EQ(FilesIn(Out("")), QStringList{"Show.exe"});
    const QImage picture(FDir.filePath("first.png"));
    const QColor photo(Qt::darkCyan);
    const auto isPhoto = [&](const QColor &c) {
        return std::abs(c.red() - photo.red()) + std::abs(c.green() - photo.green()) +
                   std::abs(c.blue() - photo.blue()) <
               24;
    };
    bool photoShown = false;
    for (int y = 0; y < picture.height() && !photoShown; y += 2)
        for (int x = 0; x < picture.width() && !photoShown; x += 2)
            photoShown = isPhoto(picture.pixelColor(x, y));
    EXPECT_TRUE(photoShown);
}

TEST_F(CliPublish, ScreensaverRendersTheEmbeddedGallery)
{
    ASSERT_EQ(RunCli({"publish", Project(), Out("Show.swf"), "--type", "scr", "--work", Work()}).ExitCode, 0);
    const TRun snapshot = RunProgram(Out("Show.scr"), {"--snapshot", Out("saver.png")});
    ASSERT_EQ(snapshot.ExitCode, 0) << snapshot.Err.toStdString();
    EXPECT_FALSE(QImage(Out("saver.png")).isNull());
}

// A screensaver whose two lengths were changed but still add up is refused, not extracted shifted.
TEST_F(CliPublish, ScreensaverWithShiftedLengthsIsRefused)
{
    ASSERT_EQ(RunCli({"publish", Project(), Out("Show.swf"), "--type", "scr", "--work", Work()}).ExitCode, 0);
    QByteArray saver = ReadTestFile(Out("Show.scr"));
    const qsizetype table = saver.size() - 8;
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(saver.constData() + table) - 16, saver.data() + table);
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(saver.constData() + table + 4) + 16, saver.data() + table + 4);
    WriteTestFile(Out("Show.scr"), saver);
    const TRun run = RunProgram(Out("Show.scr"), {"--extract", Out("back")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("damaged")) << qPrintable(run.Err);
    EXPECT_FALSE(QFileInfo::exists(Out("back")));
}

TEST_F(CliPublish, CutExeAndBarePlayersSayTheyCarryNothing)
{
    ASSERT_EQ(RunCli({"publish", Project(), Out("Show.swf"), "--type", "exe", "--work", Work()}).ExitCode, 0);
    QFile exe(Out("Show.exe"));
    ASSERT_TRUE(exe.resize(exe.size() - 7));
    for (const QString &program :
         {Out("Show.exe"), QString(PICTAVO_DIST_DIR "/ZELPlayer.exe"), QString(PICTAVO_DIST_DIR "/ScreenSaver.exe"),
          QString(PICTAVO_DIST_DIR "/FlashPlayer.exe")}) {
        const TRun run = RunProgram(program, {"--extract", Out("nothing")});
        EXPECT_EQ(run.ExitCode, 1) << qPrintable(program);
        EXPECT_TRUE(run.Err.contains("carries no")) << qPrintable(run.Err);
    }
}
