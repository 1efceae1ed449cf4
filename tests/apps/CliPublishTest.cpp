#include "CliRunner.h"
#include "TestFiles.h"
#include "ZipEntries.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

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
    for (const char *file : {"Show.swf", "gallery.xml", "res/loading.swf", "res/loading.xml", "Holiday/items.xml",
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
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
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

namespace {
// Every file and folder below `folder`, folders with a trailing separator, as a ZIP names them under `top`.
std::set<QString> ZipNamesOf(const QString &folder, const QString &top)
{
    std::set<QString> names{top + "/"};
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        names.insert(top + "/" + QDir(folder).relativeFilePath(path) + (it.fileInfo().isDir() ? "/" : ""));
    }
    return names;
}

// Running, and not only waiting to be reaped.
bool IsRunning(qint64 process)
{
    QFile stat(QString("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype state = text.lastIndexOf(')') + 2;
    return state < text.size() && text[state] != 'Z' && text[state] != 'X';
}

bool WaitUntil(const std::function<bool()> &done, int seconds)
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!done() && !deadline.hasExpired())
        QThread::msleep(50);
    return done();
}
} // namespace

TEST_F(CliPublish, ZipHoldsOnlyThePublishAndLeavesTheUsersFiles)
{
    const std::map<QString, QByteArray> mine = {{"other.txt", "other"},
                                                {"Photos/notes.txt", "notes"},
                                                {"res/mine/keep.txt", "keep"},
                                                {"Holiday/mine.jpg", "my photo"}};
    for (const auto &[file, data] : mine)
        WriteTestFile(Out("zip/" + file), data);
    ASSERT_EQ(RunCli({"publish", Project(), Out("loose/Show.swf"), "--work", Work()}).ExitCode, 0);
    const TRun run = RunCli({"publish", Project(), Out("zip/Show.swf"), "--type", "zip", "--work", Work()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    std::set<QString> names;
    for (const auto &[name, entry] : ReadZip(Out("zip/Show.zip")))
        names.insert(name);
    EXPECT_EQ(names, ZipNamesOf(Out("loose"), "zip"));
    for (const auto &[file, data] : mine)
        EXPECT_EQ(ReadTestFile(Out("zip/" + file)), data) << file.toStdString();
    EXPECT_EQ(FilesIn(Out("zip")), (QStringList{"Holiday", "Photos", "Show.zip", "other.txt", "res"}));
}

TEST_F(CliPublish, OutputFolderThatIsALinkIsFollowedAndLinksBelowItAreRefused)
{
    ASSERT_TRUE(QDir().mkpath(Out("real")));
    ASSERT_TRUE(QFile::link(Out("real"), Out("chosen")));
    for (const QString type : {"exe", "scr", "zip"}) {
        const TRun run = RunCli({"publish", Project(), Out("chosen/Show.swf"), "--type", type, "--work", Work()});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, Out("chosen/Show." + type) + "\n");
    }
    EXPECT_EQ(FilesIn(Out("real")), (QStringList{"Show.exe", "Show.scr", "Show.zip"}));

    WriteTestFile(Out("elsewhere.zip"), "not the program's");
    QFile::remove(Out("real/Show.zip"));
    ASSERT_TRUE(QFile::link(Out("elsewhere.zip"), Out("real/Show.zip")));
    const TRun run = RunCli({"publish", Project(), Out("chosen/Show.swf"), "--type", "zip", "--work", Work()});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Err.contains("symbolic link")) << run.Err.toStdString();
    EXPECT_EQ(ReadTestFile(Out("elsewhere.zip")), "not the program's");
    EXPECT_TRUE(QFileInfo(Out("real/Show.zip")).isSymLink());
}

TEST_F(CliPublish, KilledDuringArchivingLeavesNoArchiverAndThePreviousZip)
{
    // The tool finds its installation beside its own file: a copy of it in a folder like the installation
    // folder, whose archiver stops in the middle.
    QTemporaryDir install;
    for (const QFileInfo &entry : QDir(PICTAVO_DIST_DIR).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != "pictavo-cli" && entry.fileName() != "zelcom.dll")
            ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), install.filePath(entry.fileName())));
    }
    ASSERT_TRUE(QFile::copy(PICTAVO_DIST_DIR "/pictavo-cli", install.filePath("pictavo-cli")));
    const QString pidFile = FDir.filePath("archiver.pid");
    WriteTestFile(install.filePath("zelcom.dll"), "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60\n");
    QFile::setPermissions(install.filePath("zelcom.dll"), QFile::ReadOwner | QFile::ExeOwner);
    WriteTestFile(Out("zip/Show.zip"), "the previous archive");

    QProcess cli;
    cli.start(install.filePath("pictavo-cli"),
              {"publish", Project(), Out("zip/Show.swf"), "--type", "zip", "--work", Work()});
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(pidFile).size() > 0; }, 120)) << cli.readAllStandardError().data();
    const qint64 archiver = ReadTestFile(pidFile).trimmed().toLongLong();
    ASSERT_GT(archiver, 0);
    ::kill(pid_t(cli.processId()), SIGKILL);
    cli.waitForFinished();
    const bool ended = WaitUntil([&] { return !IsRunning(archiver); }, 10);
    if (!ended)
        ::kill(pid_t(archiver), SIGKILL);
    EXPECT_TRUE(ended);
    EXPECT_EQ(ReadTestFile(Out("zip/Show.zip")), "the previous archive");
}
