/*
 * Drives the built pictavo-cli and its packaged players as separate processes and checks what each
 * publish leaves on disk. Each CliPublish test starts from a project with one gallery of two
 * imported photos. The StalledZipPublish tests add a copied installation whose archiver is a shell
 * script that records its process id and sleeps, so a publish can be held while packaging.
 * TServerThatStops serves one picture and then leaves later requests hanging, so tests can send
 * signals while a load waits on the network. Since the server answers only while this process
 * handles events, ServeUntil has to be the wait used while it runs.
 */
#include "CliRunner.h"
#include "TestFiles.h"
#include "ZipEntries.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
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
    // Every step asserts, so a failed setup stops the test before it runs against a half-made
    // project. The photos go into gallery 0, the Holiday gallery just added, which gives the items
    // item_1 and item_2 that later tests look for.
    void SetUp() override
    {
        ASSERT_EQ(RunCli({"project", "new", Project()}).ExitCode, 0);
        ASSERT_EQ(RunCli({"gallery", "add", Project(), "Holiday", "--work", Work()}).ExitCode, 0);
        QStringList entries;
        for (const char *name : {"a.png", "b.png"}) {
            // Plain one-colour photos; the exe test later searches a snapshot for this same
            // darkCyan to prove a photo was drawn.
            QImage photo(400, 300, QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            ASSERT_TRUE(photo.save(FDir.filePath(name)));
            entries << FDir.filePath(name);
        }
        // One import call takes both photo paths, placed between the gallery index and the --work
        // option.
        ASSERT_EQ(RunCli(QStringList{"import", Project(), "0"} + entries + QStringList{"--work", Work()}).ExitCode, 0);
    }
    QString Project() const { return FDir.filePath("trip.kp"); }
    QString Work() const { return FDir.filePath("work"); }
    // Publish targets go under the out folder, which no setup step creates, so tests can check
    // that a failed or cancelled run never made it.
    QString Out(const QString &relative) const { return FDir.filePath("out/" + relative); }

    // Holds every file of a test; the whole tree is removed when the fixture is destroyed.
    QTemporaryDir FDir;
};
} // namespace

namespace {
// Lists files, folders and hidden entries, without . and .., sorted by name, so a test can compare
// a folder's whole contents, hidden leftovers of a run included, with an exact list.
QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

TEST_F(CliPublish, PublishesTheFolderAndPrintsTheExportFile)
{
    // Without --type the publish writes loose files: the named movie plus the gallery's XML and
    // resources beside it.
    const TRun run = RunCli({"publish", Project(), Out("Show.swf"), "--work", Work()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Standard output is only the path of the export file, followed by one newline.
    EXPECT_EQ(run.Out, Out("Show.swf") + "\n");
    for (const char *file : {"Show.swf", "gallery.xml", "res/loading.swf", "res/loading.xml", "Holiday/items.xml",
                             "Holiday/res/item_1.png", "Holiday/res/item_2.png", "Holiday/res/thumb_2.png"})
        EXPECT_TRUE(QFile::exists(Out(file))) << file;
    // Item paths in items.xml are relative to the output folder and start at the gallery's folder
    // name.
    EXPECT_TRUE(ReadTestFile(Out("Holiday/items.xml")).contains("<source>Holiday/res/item_2.png</source>"));
}

// The working folder the run makes for itself goes at the end; the output names only the export file.
TEST_F(CliPublish, WithoutAWorkingFolderTheProjectIsLoadedFirstIntoATemporaryOne)
{
    // With the working folder removed, the publish has to load the project itself. TMPDIR points
    // at a fresh folder, so the test can see that nothing the run put there is left.
    QDir(Work()).removeRecursively();
    QTemporaryDir temp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp.path());
    for (const QString type : {"swf", "zip"}) {
        const TRun run = RunProgram(PICTAVO_DIST_DIR "/pictavo-cli",
                                    {"publish", Project(), Out(type + "/Show.swf"), "--type", type}, environment);
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        // For zip the printed name ends in .zip although Show.swf was given: the extension follows
        // the type.
        EXPECT_EQ(run.Out, Out(type + "/Show." + type) + "\n");
        // An empty list means the temporary working folder was removed after each type.
        EXPECT_EQ(FilesIn(temp.path()), QStringList()) << qPrintable(type);
    }
    for (const char *file : {"Holiday/res/item_1.png", "Holiday/res/item_2.png", "Holiday/res/thumb_1.png"})
        EXPECT_TRUE(QFile::exists(Out("swf/") + file)) << file;
    // A preview lives in the working folder, so without --work it is refused with exit code 1 and
    // an error that names the option.
    const TRun preview = RunCli({"publish", Project(), Out("Show.swf"), "--preview"});
    EXPECT_EQ(preview.ExitCode, 1);
    EXPECT_TRUE(preview.Err.contains("--work")) << preview.Err.toStdString();
}

// Left out of the publish and named on standard error; the galleries with items are published as before.
TEST_F(CliPublish, EmptyGalleriesAreNamedAndLeftOut)
{
    // Two galleries with no items are added after the fixture's Holiday; the message names them in
    // the order they were added.
    ASSERT_EQ(RunCli({"gallery", "add", Project(), "Winter", "--work", Work()}).ExitCode, 0);
    ASSERT_EQ(RunCli({"gallery", "add", Project(), "Spring", "--work", Work()}).ExitCode, 0);
    const TRun run = RunCli({"publish", Project(), Out("Show.swf"), "--work", Work()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("Galleries \"Winter\" and \"Spring\" are empty and left out."))
        << run.Err.toStdString();
    // gallery.xml still lists Holiday, and neither empty gallery gets an entry or a folder in the
    // output.
    const QByteArray galleries = ReadTestFile(Out("gallery.xml"));
    EXPECT_TRUE(galleries.contains("Holiday/items.xml"));
    EXPECT_FALSE(galleries.contains("Winter")) << galleries.toStdString();
    EXPECT_FALSE(galleries.contains("Spring"));
    EXPECT_FALSE(QFileInfo::exists(Out("Winter")));
}

TEST_F(CliPublish, PreviewStaysInTheWorkingFolder)
{
    // --preview writes preview.swf into the working folder and ignores the given output path.
    const TRun run = RunCli({"publish", Project(), Out("Show.swf"), "--work", Work(), "--preview"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, Work() + "/preview.swf\n");
    // The out folder is never created, so nothing was written at the target.
    EXPECT_FALSE(QDir(FDir.filePath("out")).exists());
}

TEST_F(CliPublish, UnknownTypesAndBadArgumentsFail)
{
    // An unknown --type fails with exit code 1 and quotes the type it did not know.
    const TRun unknown = RunCli({"publish", Project(), Out("Show.swf"), "--type", "pdf"});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_TRUE(unknown.Err.contains("Unknown export type \"pdf\"")) << unknown.Err.toStdString();
    // An output path is required; with only the project given, the command exits with 1.
    EXPECT_EQ(RunCli({"publish", Project()}).ExitCode, 1);
}

TEST_F(CliPublish, SingleFileTypesLeaveOnlyThePackagedFile)
{
    // Each type gets its own folder, so the exact-list check proves that the loose files used to
    // build the package were removed.
    for (const char *type : {"exe", "scr", "zip"}) {
        const QString folder = Out(type);
        const TRun run = RunCli({"publish", Project(), folder + "/Show.swf", "--type", type, "--work", Work()});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        // As with zip, the printed file takes the type's extension in place of .swf.
        EXPECT_EQ(run.Out, folder + "/Show." + type + "\n");
        EXPECT_EQ(FilesIn(folder), QStringList{QString("Show.") + type});
    }
}

TEST_F(CliPublish, PublishedExeExtractsAndRendersItsGallery)
{
    ASSERT_EQ(RunCli({"publish", Project(), Out("Show.swf"), "--type", "exe", "--work", Work()}).ExitCode, 0);
    const QString exe = Out("Show.exe");
    // --extract writes the packaged gallery back out as loose files into the named folder.
    const TRun extract = RunProgram(exe, {"--extract", Out("back")});
    ASSERT_EQ(extract.ExitCode, 0) << extract.Err.toStdString();
    for (const char *file : {"Show.swf", "gallery.xml", "res/loading.xml", "Holiday/items.xml", "Holiday/template.xml",
                             "Holiday/res/item_1.png", "Holiday/res/thumb_2.png"})
        EXPECT_TRUE(QFile::exists(Out("back/") + file)) << file;
    // --snapshot renders the gallery to a picture file; only a readable image is checked here.
    const TRun snapshot = RunProgram(exe, {"--snapshot", Out("first.png")});
    ASSERT_EQ(snapshot.ExitCode, 0) << snapshot.Err.toStdString();
    const QImage picture(Out("first.png"));
    EXPECT_FALSE(picture.isNull());

    // the projector plays the movie appended to it: a window of the movie's stage size
    const QByteArray movie = ReadTestFile(Out("back/Show.swf"));
    // Builds a projector by hand from the bare FlashPlayer.exe: the extracted movie, then four
    // fixed bytes, then the movie's byte count as a little-endian 32-bit number. For a 5000-byte
    // movie the last four bytes are 88 13 00 00.
    QByteArray tail = ReadTestFile(PICTAVO_DIST_DIR "/FlashPlayer.exe") + movie + QByteArray::fromHex("563412FA");
    QByteArray length(4, 0);
    qToLittleEndian<quint32>(quint32(movie.size()), length.data());
    tail += length;
    WriteTestFile(Out("tail.exe"), tail);
    // The written copy is made executable for its owner so it can be started.
    QFile::setPermissions(Out("tail.exe"), QFile::permissions(Out("tail.exe")) | QFile::ExeOwner);
    ASSERT_EQ(RunProgram(Out("tail.exe"), {"--snapshot", Out("movie.png")}).ExitCode, 0);
    EXPECT_EQ(QImage(Out("movie.png")).size(), QSize(800, 600));
    ASSERT_EQ(RunProgram(Out("tail.exe"), {"--extract", Out("movie")}).ExitCode, 0);
    // Extracting this projector yields the appended movie byte for byte, under the name movie.swf.
    EXPECT_EQ(ReadTestFile(Out("movie/movie.swf")), movie);
}

// The gallery plays from the program's own file: with no place for temporary files at all, the first
// items still show, and nothing is written beside the program.
TEST_F(CliPublish, ExeShowsItsFirstItemsWithoutATemporaryFile)
{
    ASSERT_EQ(RunCli({"publish", Project(), Out("Show.swf"), "--type", "exe", "--work", Work()}).ExitCode, 0);
    const QString noFolder = FDir.filePath("not-a-folder");
    // TMPDIR names a plain file, so nothing can be created in the temporary folder;
    // XDG_RUNTIME_DIR gets a real folder of its own.
    WriteTestFile(noFolder, "a file where the temporary folder would be");
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", noFolder);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    const TRun snapshot = RunProgram(Out("Show.exe"), {"--snapshot", FDir.filePath("first.png")}, environment);
    ASSERT_EQ(snapshot.ExitCode, 0) << snapshot.Err.toStdString();
    // Only Show.exe is in the out folder afterwards, so the player wrote nothing beside itself.
    EXPECT_EQ(FilesIn(Out("")), QStringList{"Show.exe"});
    const QImage picture(FDir.filePath("first.png"));
    const QColor photo(Qt::darkCyan);
    // A pixel counts as the photo when its red, green and blue differences from darkCyan
    // (0,128,128) add up to less than 24. For (5,120,130) the differences are 5+8+2=15, so it
    // counts.
    const auto isPhoto = [&](const QColor &c) {
        return std::abs(c.red() - photo.red()) + std::abs(c.green() - photo.green()) +
                   std::abs(c.blue() - photo.blue()) <
               24;
    };
    bool photoShown = false;
    // Every second pixel in each direction is checked, and both loops stop at the first match.
    for (int y = 0; y < picture.height() && !photoShown; y += 2)
        for (int x = 0; x < picture.width() && !photoShown; x += 2)
            photoShown = isPhoto(picture.pixelColor(x, y));
    EXPECT_TRUE(photoShown);
}

TEST_F(CliPublish, ScreensaverRendersTheEmbeddedGallery)
{
    // The screensaver carries the gallery like the exe does and renders it with --snapshot.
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
    // The last eight bytes hold two little-endian 32-bit lengths. Taking 16 from the first and
    // adding 16 to the second keeps their sum, so a check on the total alone would still pass:
    // 1000 and 5000 become 984 and 5016, still 6000.
    const qsizetype table = saver.size() - 8;
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(saver.constData() + table) - 16, saver.data() + table);
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(saver.constData() + table + 4) + 16, saver.data() + table + 4);
    WriteTestFile(Out("Show.scr"), saver);
    // Extraction must fail with exit code 1 and a message containing damaged, and must not create
    // the target folder.
    const TRun run = RunProgram(Out("Show.scr"), {"--extract", Out("back")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("damaged")) << qPrintable(run.Err);
    EXPECT_FALSE(QFileInfo::exists(Out("back")));
}

TEST_F(CliPublish, CutExeAndBarePlayersSayTheyCarryNothing)
{
    ASSERT_EQ(RunCli({"publish", Project(), Out("Show.swf"), "--type", "exe", "--work", Work()}).ExitCode, 0);
    QFile exe(Out("Show.exe"));
    // Cutting seven bytes from the end leaves an exe that must be treated as carrying nothing,
    // like the bare players checked next.
    ASSERT_TRUE(exe.resize(exe.size() - 7));
    // The shipped players, with nothing appended, must refuse --extract with exit code 1 and a
    // message containing carries no.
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
    // The set starts with the top folder itself, so an archive that lacks that entry fails the
    // comparison. For a folder holding Holiday/items.xml under top trip, the result is trip/,
    // trip/Holiday/ and trip/Holiday/items.xml.
    std::set<QString> names{top + "/"};
    // Hidden entries are included, so hidden files a publish leaves must also be in the archive.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // the folder publish's note of what it wrote, for the next publish there, is not part of the gallery
        if (it.fileName() != ".pictavo-manifest.json")
            names.insert(top + "/" + QDir(folder).relativeFilePath(path) + (it.fileInfo().isDir() ? "/" : ""));
    }
    return names;
}

// Running, and not only waiting to be reaped.
bool IsRunning(qint64 process)
{
    // Reads the process's Linux /proc stat line; if it cannot be opened, the process is gone and
    // counts as not running.
    QFile stat(QString("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state letter comes after the last ')' and a space, since the command name in parentheses
    // may itself hold ')' or spaces. In "1234 (sleep) S" the ')' is at index 11 and S at 13.
    const qsizetype state = text.lastIndexOf(')') + 2;
    // Z (zombie) and X (dead) both count as not running.
    return state < text.size() && text[state] != 'Z' && text[state] != 'X';
}

bool WaitUntil(const std::function<bool()> &done, int seconds)
{
    // Polls every 50 ms without handling events, so it must not be used while a server in this
    // process has to answer.
    QDeadlineTimer deadline(seconds * 1000);
    while (!done() && !deadline.hasExpired())
        QThread::msleep(50);
    // Checks once more after the deadline, so a condition that became true during the last sleep
    // still counts.
    return done();
}
} // namespace

TEST_F(CliPublish, ZipHoldsOnlyThePublishAndLeavesTheUsersFiles)
{
    // User files are placed in the zip output folder before the publish, some inside folders
    // (Holiday, res) that the loose publish also uses.
    const std::map<QString, QByteArray> mine = {{"other.txt", "other"},
                                                {"Photos/notes.txt", "notes"},
                                                {"res/mine/keep.txt", "keep"},
                                                {"Holiday/mine.jpg", "my photo"}};
    for (const auto &[file, data] : mine)
        WriteTestFile(Out("zip/" + file), data);
    // A loose publish into a separate folder gives the tree the archive must reproduce.
    ASSERT_EQ(RunCli({"publish", Project(), Out("loose/Show.swf"), "--work", Work()}).ExitCode, 0);
    const TRun run = RunCli({"publish", Project(), Out("zip/Show.swf"), "--type", "zip", "--work", Work()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The top folder is named after the project, as the program's output dialog proposes; the modes are the
    // usual ones whatever the publishing user's umask.
    std::set<QString> names;
    for (const auto &[name, entry] : ReadZip(Out("zip/Show.zip"))) {
        names.insert(name);
        // Folders must be 040755 and files 0100644 as octal Unix modes, that is rwxr-xr-x and
        // rw-r--r--.
        EXPECT_EQ(entry.Mode, name.endsWith('/') ? 040755u : 0100644u) << qPrintable(name) << std::oct << entry.Mode;
    }
    // Archive names under trip, the project file's base name, must match the loose tree exactly,
    // with nothing extra and nothing missing.
    EXPECT_EQ(names, ZipNamesOf(Out("loose"), "trip"));
    for (const auto &[file, data] : mine)
        EXPECT_EQ(ReadTestFile(Out("zip/" + file)), data) << file.toStdString();
    // The zip folder holds only the user's entries and Show.zip: no loose publish files are left
    // beside the archive.
    EXPECT_EQ(FilesIn(Out("zip")), (QStringList{"Holiday", "Photos", "Show.zip", "other.txt", "res"}));
}

TEST_F(CliPublish, OutputFolderThatIsALinkIsFollowedAndLinksBelowItAreRefused)
{
    ASSERT_TRUE(QDir().mkpath(Out("real")));
    // chosen is a symbolic link to real. Each single-file type published through it must land in
    // real, while the printed path still goes through chosen.
    ASSERT_TRUE(QFile::link(Out("real"), Out("chosen")));
    for (const QString type : {"exe", "scr", "zip"}) {
        const TRun run = RunCli({"publish", Project(), Out("chosen/Show.swf"), "--type", type, "--work", Work()});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, Out("chosen/Show." + type) + "\n");
    }
    EXPECT_EQ(FilesIn(Out("real")), (QStringList{"Show.exe", "Show.scr", "Show.zip"}));

    WriteTestFile(Out("elsewhere.zip"), "not the program's");
    QFile::remove(Out("real/Show.zip"));
    // Show.zip inside the linked folder is replaced by a link to a file outside it, and the next
    // zip publish must refuse to write through that link.
    ASSERT_TRUE(QFile::link(Out("elsewhere.zip"), Out("real/Show.zip")));
    const TRun run = RunCli({"publish", Project(), Out("chosen/Show.swf"), "--type", "zip", "--work", Work()});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Err.contains("symbolic link")) << run.Err.toStdString();
    // The link's target keeps its bytes, and the link itself is left in place.
    EXPECT_EQ(ReadTestFile(Out("elsewhere.zip")), "not the program's");
    EXPECT_TRUE(QFileInfo(Out("real/Show.zip")).isSymLink());
}

namespace {
// The tool finds its installation beside its own file: a copy of it in a folder like the installation folder,
// whose archiver writes its process id to `pidFile` and then stops in the middle. The copy's path.
QString InstallWithStallingArchiver(const QTemporaryDir &install, const QString &pidFile)
{
    // Links every installed entry into the new folder except the tool itself and zelcom.dll, which
    // are written separately.
    for (const QFileInfo &entry : QDir(PICTAVO_DIST_DIR).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != "pictavo-cli" && entry.fileName() != "zelcom.dll") {
            EXPECT_TRUE(QFile::link(entry.absoluteFilePath(), install.filePath(entry.fileName())));
        }
    }
    // Copied rather than linked, so the tool's own file sits in this folder.
    EXPECT_TRUE(QFile::copy(PICTAVO_DIST_DIR "/pictavo-cli", install.filePath("pictavo-cli")));
    // zelcom.dll is a shell script: it writes its shell's process id to pidFile, then exec
    // replaces the shell with sleep under the same id, so that id belongs to the process that
    // stalls for 60 seconds.
    WriteTestFile(install.filePath("zelcom.dll"), "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60\n");
    // Owner read and execute are enough to run the script.
    QFile::setPermissions(install.filePath("zelcom.dll"), QFile::ReadOwner | QFile::ExeOwner);
    return install.filePath("pictavo-cli");
}

// Serves this program's events (a server of the test answers meanwhile) until `done`.
bool ServeUntil(const std::function<bool()> &done, int seconds)
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// A web server on 127.0.0.1 that answers the first request with a picture and leaves every later one waiting.
// Starts a publish with the stalling archiver and returns the archiver's process id once it runs (0 if it never does).
qint64 StartStalledPublish(QProcess &cli, const QTemporaryDir &install, const QString &pidFile,
                           const QStringList &arguments)
{
    cli.start(InstallWithStallingArchiver(install, pidFile), arguments);
    // The file becomes non-empty only once the archiver script has run; this waits up to 120
    // seconds for it.
    if (!WaitUntil([&] { return QFileInfo(pidFile).size() > 0; }, 120))
        return 0;
    // echo ends the id with a newline, which trimmed drops before the conversion.
    return ReadTestFile(pidFile).trimmed().toLongLong();
}

class TServerThatStops : public QObject
{
public:
    TServerThatStops()
    {
        // Encodes a 64 by 48 darkCyan picture as PNG into FPicture once, so every answer sends the
        // same bytes.
        QBuffer png(&FPicture);
        png.open(QIODevice::WriteOnly);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(&png, "PNG");
        // Port 0 lets the system choose a free port, which Url reads back through serverPort.
        FServer.listen(QHostAddress::LocalHost, 0);
        // Each pending socket of a new connection gets its own readyRead handler.
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = FServer.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        });
    }
    QString Url() const { return QString("http://127.0.0.1:%1/web.png").arg(FServer.serverPort()); }
    // Counts complete requests, answered or not; tests compare it with an earlier value to see
    // that a run has asked again.
    int Requests = 0;

private:
    void Answer(QTcpSocket *socket)
    {
        // A read without the blank line that ends the headers is ignored. From the second complete
        // request on nothing is written, so the client is left waiting.
        if (!socket->readAll().contains("\r\n\r\n") || ++Requests > 1)
            return;
        // Connection: close with an exact Content-Length lets the client read the whole picture
        // and see where the reply ends.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                      QByteArray::number(FPicture.size()) + "\r\nConnection: close\r\n\r\n" + FPicture);
        socket->disconnectFromHost();
    }

    QTcpServer FServer;
    QByteArray FPicture;
};

// A ZIP publish over a previous archive, held while its archiver runs.
class StalledZipPublish : public CliPublish
{
protected:
    // The archiver's process id once it runs, 0 if it never does.
    qint64 StartZipPublish(QProcess &cli)
    {
        // Known bytes at the zip's target, so tests can tell whether the stalled run replaced
        // them.
        WriteTestFile(Out("zip/Show.zip"), "the previous archive");
        return StartStalledPublish(cli, FInstall, FDir.filePath("archiver.pid"),
                                   {"publish", Project(), Out("zip/Show.swf"), "--type", "zip", "--work", Work()});
    }

    // The copied installation, removed with the fixture.
    QTemporaryDir FInstall;
};
} // namespace

TEST_F(StalledZipPublish, KilledDuringArchivingLeavesNoArchiverAndThePreviousZip)
{
    QProcess cli;
    const qint64 archiver = StartZipPublish(cli);
    // A zero id means the archiver never started; the assert then prints what the tool wrote on
    // standard error.
    ASSERT_GT(archiver, 0) << cli.readAllStandardError().data();
    ::kill(pid_t(cli.processId()), SIGKILL);
    // SIGKILL cannot be caught, so the tool gets no chance to stop its archiver; the archiver must
    // still end within 10 seconds.
    cli.waitForFinished();
    const bool ended = WaitUntil([&] { return !IsRunning(archiver); }, 10);
    // A stray archiver is killed so it does not outlive the test, but the test still fails.
    if (!ended)
        ::kill(pid_t(archiver), SIGKILL);
    EXPECT_TRUE(ended);
    // The previous archive keeps its bytes.
    EXPECT_EQ(ReadTestFile(Out("zip/Show.zip")), "the previous archive");
}

// Ctrl+C ends the run as a cancel in every phase: the message, exit code 130, and nothing of the run left.
TEST_F(StalledZipPublish, CtrlCWhilePackagingCancelsAndKeepsThePreviousZip)
{
    QProcess cli;
    const qint64 archiver = StartZipPublish(cli);
    ASSERT_GT(archiver, 0) << cli.readAllStandardError().data();
    ::kill(pid_t(cli.processId()), SIGINT);
    // SIGINT is what Ctrl+C sends; 130 is 128 plus SIGINT's number, 2.
    ASSERT_TRUE(cli.waitForFinished(60000));
    // NormalExit means the tool handled the signal and exited by itself instead of being ended by
    // it.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 130);
    const QString errors = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_TRUE(errors.trimmed().endsWith("Operation was cancelled.")) << errors.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !IsRunning(archiver); }, 10));
    // Only the previous Show.zip is in the folder, so no partial archive or hidden work of the run
    // is left.
    EXPECT_EQ(FilesIn(Out("zip")), QStringList{"Show.zip"});
    EXPECT_EQ(ReadTestFile(Out("zip/Show.zip")), "the previous archive");
}

TEST_F(CliPublish, CtrlCWhileLoadingCancelsAndRemovesTheTemporaryWorkingFolder)
{
    TServerThatStops server;
    // Importing the server's URL as an item uses up the server's single answer, so later loads of
    // that item wait forever.
    QProcess import;
    import.start(PICTAVO_DIST_DIR "/pictavo-cli", {"import", Project(), "0", server.Url(), "--work", Work()});
    ASSERT_TRUE(ServeUntil([&] { return import.state() == QProcess::NotRunning; }, 120));
    ASSERT_EQ(import.exitCode(), 0) << import.readAllStandardError().data();

    QTemporaryDir temp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp.path());
    QProcess cli;
    cli.setProcessEnvironment(environment);
    // Without --work the publish loads into a temporary working folder under TMPDIR.
    cli.start(PICTAVO_DIST_DIR "/pictavo-cli", {"publish", Project(), Out("Show.swf")});
    // the load asks for the web picture again, and the server no longer answers
    ASSERT_TRUE(ServeUntil([&] { return server.Requests >= 2 || cli.state() == QProcess::NotRunning; }, 120));
    // The run must still be running, held on its second request; if it had already ended, there
    // would be nothing to cancel.
    ASSERT_EQ(cli.state(), QProcess::Running) << cli.readAllStandardError().data();
    ::kill(pid_t(cli.processId()), SIGINT);
    ASSERT_TRUE(ServeUntil([&] { return cli.state() == QProcess::NotRunning; }, 60));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 130);
    const QString errors = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_TRUE(errors.trimmed().endsWith("Operation was cancelled.")) << errors.toStdString();
    // The temporary working folder is gone, and the out folder was never created.
    EXPECT_EQ(FilesIn(temp.path()), QStringList());
    EXPECT_FALSE(QFileInfo::exists(Out("")));
}

// Ctrl+C, SIGTERM and SIGHUP end a run that waits on a web picture as a cancel: the exit code tells the signal, the
// run's temporary folder goes and the project stays as it was.
TEST_F(CliPublish, StopSignalsCancelEveryCommandAndRemoveItsTemporaryFolder)
{
    // The same one-answer import as before, so every case below blocks when its command reaches
    // the web item.
    TServerThatStops server;
    QProcess import;
    import.start(PICTAVO_DIST_DIR "/pictavo-cli", {"import", Project(), "0", server.Url(), "--work", Work()});
    ASSERT_TRUE(ServeUntil([&] { return import.state() == QProcess::NotRunning; }, 120));
    ASSERT_EQ(import.exitCode(), 0) << import.readAllStandardError().data();
    // A local photo folder for the make command.
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(FDir.filePath("Photos")));
    ASSERT_TRUE(photo.save(FDir.filePath("Photos/p.png")));
    // The project's bytes before any case; every cancelled command must leave them unchanged.
    const QByteArray saved = ReadTestFile(Project());

    const struct
    {
        QStringList Args;
        int Signal;
    } cases[] = {
        {{"import", Project(), "0", server.Url()}, SIGINT},
        {{"import", Project(), "0", server.Url(), "--work", Work()}, SIGTERM},
        {{"make", FDir.filePath("Photos"), Out("made/Show.swf"), "--project", Project()}, SIGTERM},
        {{"make", FDir.filePath("Photos"), Out("made/Show.swf"), "--project", Project()}, SIGHUP},
        {{"publish", Project(), Out("Show.swf")}, SIGHUP},
        {{"load", Project()}, SIGTERM},
    };
    for (const auto &[args, signal] : cases) {
        SCOPED_TRACE(args.join(' ').toStdString() + " / signal " + std::to_string(signal));
        QTemporaryDir temp;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temp.path());
        QProcess cli;
        cli.setProcessEnvironment(environment);
        // Requests keeps counting across cases, so each case waits for a request beyond its own
        // starting count.
        const int requests = server.Requests;
        cli.start(PICTAVO_DIST_DIR "/pictavo-cli", args);
        // the run asks for the web picture, and the server no longer answers
        ASSERT_TRUE(ServeUntil([&] { return server.Requests > requests || cli.state() == QProcess::NotRunning; }, 120));
        ASSERT_EQ(cli.state(), QProcess::Running) << cli.readAllStandardError().data();
        ::kill(pid_t(cli.processId()), signal);
        ASSERT_TRUE(ServeUntil([&] { return cli.state() == QProcess::NotRunning; }, 60));
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        // The exit code is 128 plus the signal number: 130 for SIGINT, 143 for SIGTERM, 129 for
        // SIGHUP.
        EXPECT_EQ(cli.exitCode(), 128 + signal);
        const QString errors = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_TRUE(errors.trimmed().endsWith("Operation was cancelled.")) << errors.toStdString();
        EXPECT_EQ(FilesIn(temp.path()), QStringList());
        EXPECT_EQ(ReadTestFile(Project()), saved);
        // No command may create the out folder, including make, whose output lies there.
        EXPECT_FALSE(QFileInfo::exists(Out("")));
    }
}

// A publish ended by a signal leaves its hidden work in the output folder at worst; the next publish into the
// folder clears it, taking over the lock the ended run held.
TEST_F(CliPublish, WhatAPublishEndedByASignalLeftGoesAtTheNextPublish)
{
    // photos as a phone takes them, so the run lasts long enough to be stopped half way
    QStringList photos;
    // Four large 4000 by 3000 photos in different hues, so each publish lasts long enough to be
    // stopped midway.
    for (int i = 0; i < 4; ++i) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 60, 180, 200));
        photos << FDir.filePath(QString("phone%1.jpg").arg(i));
        ASSERT_TRUE(photo.save(photos.last()));
    }
    ASSERT_EQ(RunCli(QStringList{"import", Project(), "0"} + photos + QStringList{"--work", Work()}).ExitCode, 0);
    QTemporaryDir state;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every run gets the same fresh XDG_STATE_HOME, kept apart from the user's own.
    environment.insert("XDG_STATE_HOME", state.path());
    // Hidden staging folders and manifest temporaries that a stopped publish can leave in the
    // output folder.
    const auto leftOver = [this] {
        return QDir(Out("")).entryList({".pictavo-publish-*", ".pictavo-manifest.json.*"},
                                       QDir::AllEntries | QDir::Hidden);
    };
    // Covers a signal the run cannot catch and two it can, checking that cleanup at the next
    // publish works either way.
    for (const int signal : {SIGKILL, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Each signal starts from an empty output folder.
        QDir(Out("")).removeRecursively();
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(PICTAVO_DIST_DIR "/pictavo-cli", {"publish", Project(), Out("Show.swf"), "--work", Work()});
        ASSERT_TRUE(run.waitForStarted());
        // stopped once its staging folder is marked
        bool marked = false;
        // Polls for a .pictavo-run file anywhere below the output folder; waitForFinished(1)
        // pauses a millisecond and also ends the loop if the run exits first.
        while (!marked && run.state() == QProcess::Running) {
            QDirIterator it(Out(""), {".pictavo-run"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            marked = it.hasNext();
            if (!marked)
                run.waitForFinished(1);
        }
        ASSERT_TRUE(marked) << "the publish ended before it could be stopped";
        ::kill(pid_t(run.processId()), signal);
        ASSERT_TRUE(run.waitForFinished());
        // The next publish uses the same environment and must succeed despite whatever the stopped
        // run left.
        const TRun again = RunProgram(PICTAVO_DIST_DIR "/pictavo-cli",
                                      {"publish", Project(), Out("Show.swf"), "--work", Work()}, environment);
        ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
        EXPECT_EQ(leftOver(), QStringList());
        // item_6 is the last of the fixture's two items and these four photos, so its presence
        // shows the second publish went through to the end.
        EXPECT_TRUE(QFile::exists(Out("Holiday/res/item_6.jpg")));
    }
}
