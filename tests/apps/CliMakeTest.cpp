/*
 * Tests the "make" command. It turns a folder of pictures into a project with a gallery per
 * subfolder, plus one for pictures directly in it, and publishes it. Run again, it brings the
 * project up to date. The CliMake fixture writes pictures with chosen file times and captions into
 * a temporary folder. It loads saved projects with the program's own TKPProject and
 * LoadProjectFile, and checks each published items.xml against the output folder. Further tests
 * cover the JSON output, skipped entries, refusals, very long names, the temporary folder, and
 * that unchanged reruns write no file.
 */
#include "CliRunner.h"
#include "TestFiles.h"

#include "model/KPProject.h"
#include "session/ProjectResources.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Each test gets an empty temporary folder; Path maps relative names into it.
class CliMake : public ::testing::Test
{
protected:
    // A small picture with the given file time and, when given, its own caption.
    void Picture(const QString &relative, int hoursAgo, const QString &caption = {}) const
    {
        // The parent folders are made first, since saving the image does not create them.
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QImage picture(64, 48, QImage::Format_RGB32);
        // The hue is hoursAgo × 20 wrapped at 360, so 1 hour gives 20 and 2 hours give 40, and
        // pictures of different ages differ in content.
        picture.fill(QColor::fromHsv(hoursAgo * 20 % 360, 200, 200));
        if (!caption.isEmpty())
            picture.setText(QStringLiteral("Description"), caption);
        ASSERT_TRUE(picture.save(Path(relative)));
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The file time is set after saving, because saving writes a fresh time. "--sort date"
        // orders by this time.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursAgo),
                                     QFileDevice::FileModificationTime));
    }
    QString Path(const QString &relative) const { return FDir.filePath(relative); }

    // The project as the program opens it.
    std::unique_ptr<TKPProject> Load(const QString &projectFile) const
    {
        auto project = std::make_unique<TKPProject>();
        LoadProjectFile(*project, projectFile, QStringLiteral(PICTAVO_DIST_DIR "/"));
        return project;
    }

    // Only file names in item order, so comparisons do not depend on where the copies live.
    static QStringList ItemFiles(const TGalleryProj &gallery)
    {
        QStringList files;
        for (int i = 0; i < gallery.Contents->Count(); ++i)
            files << QFileInfo(gallery.Contents->Items(i)->FileName).fileName();
        return files;
    }

    // Every file a published gallery's items.xml names is in the output folder.
    void ExpectPublishedGallery(const QString &name, int items) const
    {
        const QString xml = QString::fromUtf8(ReadTestFile(Path("out/" + name + "/items.xml")));
        int sources = 0;
        // Each <source> text is a path relative to out and must exist there. The count must equal
        // `items`, so Beach with three pictures has three sources.
        for (const auto &match : QRegularExpression("<source>([^<]+)</source>").globalMatch(xml)) {
            EXPECT_TRUE(QFileInfo::exists(Path("out/" + match.captured(1)))) << match.captured(1).toStdString();
            ++sources;
        }
        EXPECT_EQ(sources, items) << name.toStdString();
    }

    QTemporaryDir FDir;
};
} // namespace

TEST_F(CliMake, MakesAGalleryPerSubFolderAndBringsItUpToDateWhenRunAgain)
{
    Picture("Photos/Beach/b1.png", 1);
    Picture("Photos/Beach/b2.png", 2);
    // b10 is 3 hours old, b2 2 and b1 1. Sorted by date, oldest first, this gives b10, b2, b1, an
    // order that sorting by name would not give.
    Picture("Photos/Beach/b10.png", 3);
    // The hidden file and notes.txt are left out, so Beach ends with 3 items.
    Picture("Photos/Beach/.hidden.png", 4);
    WriteTestFile(Path("Photos/Beach/notes.txt"), "not a picture");
    Picture("Photos/City/c1.png", 5, "Old town");
    const QStringList make = {"make", Path("Photos"), Path("out/Trip.swf"), "--sort",
                              "date", "--project",    Path("Trip.kp")};

    const TRun first = RunCli(make);
    ASSERT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    // The project path is printed first, then the output path, one per line.
    EXPECT_EQ(first.Out, Path("Trip.kp") + "\n" + Path("out/Trip.swf") + "\n");
    {
        const auto project = Load(Path("Trip.kp"));
        ASSERT_EQ(project->Galleries->Count(), 2);
        EXPECT_EQ(project->Galleries->Items(0)->Name, "Beach");
        EXPECT_EQ(ItemFiles(*project->Galleries->Items(0)), QStringList({"b10.png", "b2.png", "b1.png"}));
        EXPECT_EQ(project->Galleries->Items(1)->Name, "City");
        EXPECT_EQ(project->Galleries->Items(1)->Contents->Items(0)->Description, "Old town");
        EXPECT_EQ(project->ExportFile, Path("out/Trip.swf"));
    }
    EXPECT_TRUE(QFileInfo::exists(Path("out/Trip.swf")));
    ExpectPublishedGallery("Beach", 3);
    ExpectPublishedGallery("City", 1);

    // Refined as in the program; then the folders change.
    ASSERT_EQ(RunCli({"gallery", "set", Path("Trip.kp"), "0", "name", "Seaside"}).ExitCode, 0);
    ASSERT_EQ(RunCli({"gallery", "set", Path("Trip.kp"), "0", "showReflection", "no"}).ExitCode, 0);
    Picture("Photos/Beach/b3.png", 0);
    // c1 goes away and c2 comes in. Park is a new folder, and b3 is the newest picture.
    ASSERT_TRUE(QFile::remove(Path("Photos/City/c1.png")));
    Picture("Photos/City/c2.png", 6);
    Picture("Photos/Park/p1.png", 7);

    const TRun second = RunCli(make);
    ASSERT_EQ(second.ExitCode, 0) << second.Err.toStdString();
    // The removed c1.png is named on standard error.
    EXPECT_TRUE(second.Err.contains("c1.png")) << second.Err.toStdString();
    const auto project = Load(Path("Trip.kp"));
    ASSERT_EQ(project->Galleries->Count(), 3);
    const TGalleryProj &beach = *project->Galleries->Items(0);
    EXPECT_EQ(beach.Name, "Seaside");
    EXPECT_FALSE(beach.Template->ShowReflection);
    // The existing items keep their order, and b3 is added after them.
    EXPECT_EQ(ItemFiles(beach), QStringList({"b10.png", "b2.png", "b1.png", "b3.png"}));
    EXPECT_EQ(ItemFiles(*project->Galleries->Items(1)), QStringList({"c2.png"}));
    EXPECT_EQ(project->Galleries->Items(2)->Name, "Park");
    ExpectPublishedGallery("Seaside", 4);
    ExpectPublishedGallery("City", 1);
    ExpectPublishedGallery("Park", 1);
    const QByteArray galleries = ReadTestFile(Path("out/gallery.xml"));
    for (const char *name : {"Seaside", "City", "Park"})
        EXPECT_TRUE(galleries.contains(name)) << name;
}

// The working folder make loads into is its own and goes at its end; what else is in the temporary folder stays.
TEST_F(CliMake, TakesAwayOnlyTheWorkingFolderItMade)
{
    Picture("Photos/a1.png", 1);
    // temp becomes TMPDIR. keep.txt and pictavo-make-mine belong to the user and must be all that
    // remains, even the folder whose name looks like one make would use.
    QTemporaryDir temp;
    WriteTestFile(temp.filePath("keep.txt"), "the user's");
    WriteTestFile(temp.filePath("pictavo-make-mine/notes.txt"), "the user's too");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp.path());
    const TRun run = RunCli({"make", Path("Photos"), Path("out/Trip.swf")}, environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"keep.txt", "pictavo-make-mine"}));
    EXPECT_EQ(ReadTestFile(temp.filePath("pictavo-make-mine/notes.txt")), "the user's too");
}

// Items the user put in another order keep it; the new ones follow, in the order asked for.
TEST_F(CliMake, NewItemsFollowAnOrderTheUserChose)
{
    for (const char *name : {"a.png", "b.png", "c.png"})
        Picture(QStringLiteral("Photos/Zoo/") + name, 1);
    const QStringList make = {"make", Path("Photos"), Path("out/Zoo.swf"), "--project", Path("Zoo.kp")};
    ASSERT_EQ(RunCli(make).ExitCode, 0);
    {
        auto project = Load(Path("Zoo.kp"));
        TContentsProj &items = *project->Galleries->Items(0)->Contents;
        // Extract(2) takes out c and InsertNode(0) puts it first, giving c a b.
        items.InsertNode(0, items.Extract(2)); // c a b, as rearranged in the program
        project->SaveToFile(Path("Zoo.kp"));
    }
    // 0.png would come first by name, but it is expected last: new items follow the user's order.
    Picture("Photos/Zoo/0.png", 1);
    ASSERT_EQ(RunCli(make).ExitCode, 0);
    EXPECT_EQ(ItemFiles(*Load(Path("Zoo.kp"))->Galleries->Items(0)), QStringList({"c.png", "a.png", "b.png", "0.png"}));
}

TEST_F(CliMake, RefusesWhatItCannotMake)
{
    WriteTestFile(Path("Empty/notes.txt"), "nothing to show");
    Picture("Photos/a.png", 1);
    // None of these cases may create out or write anything into Photos, which are both checked
    // after the loop.
    const struct
    {
        QStringList Args;
        QString Error;
    } cases[] = {
        {{"make", Path("Empty"), Path("out/E.swf")}, "hold pictures or videos"},
        {{"make", Path("Missing"), Path("out/M.swf")}, "does not exist"},
        {{"make", Path("Photos"), Path("Photos/P.swf")}, "folder of its own"},
        {{"make", Path("Photos"), Path("out/P.swf"), "--sort", "size"}, "Unknown order"},
        {{"make", Path("Photos"), Path("out/P.swf"), "--type", "gif"}, "Unknown export type"},
        {{"make", Path("Photos"), Path("out/P.swf"), "--template", "NoSuchTemplate"}, "template"},
    };
    for (const auto &[args, error] : cases) {
        const TRun run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(error)) << run.Err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Path("out")));
    EXPECT_EQ(QDir(Path("Photos")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"a.png"}));
}

namespace {
// Parses standard output as one JSON object. A bad exit code or bad JSON is recorded as a failure,
// but whatever parsed is still returned.
QJsonObject ParsedJson(const TRun &run)
{
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.Out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}
} // namespace

// Pictures directly in the folder make one gallery; its items come in name order, numbers by value; the project
// goes beside the output folder.
TEST_F(CliMake, JsonOfMakeProjectShowAndPublish)
{
    // Name order with numbers taken by value gives IMG_1, IMG_2, IMG_10.
    for (const char *name : {"IMG_10.png", "IMG_2.png", "IMG_1.png"})
        Picture(QStringLiteral("Photos/") + name, 1);
    const QJsonObject made =
        ParsedJson(RunCli({"make", Path("Photos"), Path("out/Show.swf"), "--title", "Best of", "--json"}));
    // Without --project, the project goes beside the output folder, named after the export:
    // out/Show.swf gives Show.kp in out's parent.
    EXPECT_EQ(made["project"].toString(), Path("Show.kp"));
    const QJsonObject gallery = made["galleries"].toArray().at(0).toObject();
    // --title names the single gallery made from pictures directly in the folder.
    EXPECT_EQ(gallery["name"].toString(), "Best of");
    EXPECT_EQ(gallery["folder"].toString(), Path("Photos"));
    EXPECT_EQ(gallery["items"].toInt(), 3);
    EXPECT_EQ(gallery["itemsAdded"].toInt(), 3);
    EXPECT_TRUE(made["itemsRemoved"].toArray().isEmpty());
    const QJsonObject published = made["publish"].toObject();
    EXPECT_EQ(published["output"].toString(), Path("out/Show.swf"));
    EXPECT_EQ(published["outputFolder"].toString(), Path("out"));
    EXPECT_EQ(published["type"].toString(), "swf");
    EXPECT_EQ(published["galleries"].toInt(), 1);
    EXPECT_EQ(published["items"].toInt(), 3);
    EXPECT_GE(published["seconds"].toDouble(-1), 0);
    const QJsonArray written = published["filesWritten"].toArray();
    // The filesWritten entries are relative to the output folder, and each one must exist there.
    for (const char *file : {"Show.swf", "gallery.xml", "Best of/items.xml"})
        EXPECT_TRUE(written.contains(QLatin1String(file))) << file;
    for (const QJsonValue file : written)
        EXPECT_TRUE(QFileInfo::exists(Path("out/" + file.toString()))) << file.toString().toStdString();

    // "--json" may also come first.
    const QJsonObject shown = ParsedJson(RunCli({"--json", "project", "show", Path("Show.kp")}));
    EXPECT_EQ(shown["exportFile"].toString(), Path("out/Show.swf"));
    const QJsonObject shownGallery = shown["galleries"].toArray().at(0).toObject();
    EXPECT_EQ(shownGallery["name"].toString(), "Best of");
    QStringList files;
    for (const QJsonValue item : shownGallery["items"].toArray())
        files << QFileInfo(item["file"].toString()).fileName();
    EXPECT_EQ(files, QStringList({"IMG_1.png", "IMG_2.png", "IMG_10.png"}));
    EXPECT_EQ(shown["movieWidth"].toInt(), 800);

    const QJsonObject republished = ParsedJson(RunCli({"publish", Path("Show.kp"), Path("again/Show.swf"), "--json"}));
    EXPECT_EQ(republished["output"].toString(), Path("again/Show.swf"));
    EXPECT_EQ(republished["items"].toInt(), 3);
    EXPECT_TRUE(republished["filesWritten"].toArray().contains(QStringLiteral("Show.swf")));

    // An output folder named like the export file would be the project's folder of copies; a folder named like
    // one the program keeps for itself still makes a gallery.
    Picture("Photos/res/r.png", 1);
    const QJsonObject beside = ParsedJson(RunCli({"make", Path("Photos"), Path("Site/Site.swf"), "--json"}));
    // Site.kp would keep its copies in a folder named Site, which is the output folder itself, so
    // the project becomes Site-project.kp instead.
    EXPECT_EQ(beside["project"].toString(), Path("Site-project.kp"));
    EXPECT_EQ(beside["galleries"].toArray().at(1)["name"].toString(), "res 2");
}

namespace {
// A file whose name is the given bytes, as a file system holds names that are not valid text.
bool WriteRawName(const QByteArray &path, const QByteArray &bytes)
{
    // A POSIX open on the raw bytes, so the name keeps bytes that need not form valid text.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0)
        return false;
    // A short write counts as failure.
    const bool written = ::write(descriptor, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(descriptor);
    return written;
}
} // namespace

// What make cannot take is named, on standard error and in --json; a folder reached again through a link does
// not become a second gallery.
TEST_F(CliMake, NamesEachSkippedEntryAndTakesEachFolderOnce)
{
    Picture("Photos/a.png", 1);
    Picture("Photos/Beach/b.png", 2);
    const QByteArray picture = ReadTestFile(Path("Photos/a.png"));
    const QByteArray photos = QFile::encodeName(Path("Photos"));
    // The expected list writes this byte as a backslash escape, as the program is expected to
    // print it.
    ASSERT_TRUE(WriteRawName(photos + "/Beach/caf\xe9.png", picture));
    ASSERT_EQ(::mkdir((photos + "/Caf\xe9").constData(), 0755), 0);
    ASSERT_TRUE(WriteRawName(photos + "/Caf\xe9/c.png", picture));
    // The entries to skip: a named pipe, a link to a device, a link to nothing, a link to a
    // missing folder, a link back to Photos itself, and a second link to Beach.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("Photos/Beach/pipe.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", Path("Photos/Beach/null.png")));
    ASSERT_TRUE(QFile::link(Path("nowhere.png"), Path("Photos/Beach/gone.png")));
    ASSERT_TRUE(QFile::link(Path("Old"), Path("Photos/Old")));
    ASSERT_TRUE(QFile::link(".", Path("Photos/Again")));
    ASSERT_TRUE(QFile::link("Beach", Path("Photos/Also Beach")));
    const struct
    {
        QString Path;
        QString Reason;
    } skipped[] = {
        {Path("Photos/Again"), "a link to a folder already taken"},
        {Path("Photos/Also Beach"), "a link to a folder already taken"},
        {Path("Photos/Beach/caf\\xe9.png"), "its name is not valid in the system's encoding"},
        {Path("Photos/Beach/gone.png"), "a link that leads nowhere"},
        {Path("Photos/Beach/null.png"), "a device, not a file"},
        {Path("Photos/Beach/pipe.jpg"), "a named pipe, not a file"},
        {Path("Photos/Caf\\xe9"), "its name is not valid in the system's encoding"},
        {Path("Photos/Old"), "a link that leads nowhere"},
    };

    const TRun run = RunCli({"make", Path("Photos"), Path("out/Show.swf"), "--json"});
    const QJsonObject made = ParsedJson(run);
    QStringList galleries;
    for (const QJsonValue gallery : made["galleries"].toArray())
        galleries << gallery["name"].toString() + ":" + QString::number(gallery["items"].toInt());
    // Only Photos (a.png) and Beach (b.png) become galleries, with one item each. The two links to
    // folders already taken add no gallery.
    EXPECT_EQ(galleries, QStringList({"Photos:1", "Beach:1"}));
    QStringList listed;
    for (const QJsonValue entry : made["skipped"].toArray())
        listed << entry["path"].toString() + " | " + entry["reason"].toString();
    // Both lists are sorted, so the order of the JSON entries does not matter.
    listed.sort();
    QStringList expected;
    for (const auto &[path, reason] : skipped) {
        expected << path + " | " + reason;
        // Each skip must also appear on standard error as "Skipped <path>: <reason>.".
        EXPECT_TRUE(run.Err.contains("Skipped " + path + ": " + reason + ".")) << run.Err.toStdString();
    }
    expected.sort();
    EXPECT_EQ(listed, expected);
}

// A folder that cannot be read is named too (root reads every folder, so only another user sees this case).
TEST_F(CliMake, NamesASubFolderItCannotRead)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    Picture("Photos/Beach/b.png", 1);
    Picture("Photos/Locked/l.png", 1);
    // All permission bits are removed.
    ASSERT_TRUE(QFile::setPermissions(Path("Photos/Locked"), QFileDevice::Permissions()));
    const TRun run = RunCli({"make", Path("Photos"), Path("out/Show.swf")});
    // Permissions are restored before any check, so the temporary folder can still be removed when
    // a check fails.
    QFile::setPermissions(Path("Photos/Locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("Skipped " + Path("Photos/Locked") + ": cannot be read: ")) << run.Err.toStdString();
}

// Working copies keep a bounded start of the name, so every name the file system holds imports, and two long names
// with the same start stay apart.
TEST_F(CliMake, ImportsFilesWithTheLongestNamesTheSystemHolds)
{
    // In bytes: 251 + 4 = 255. "-second.png" is 11, so 240 + 11 = 251. Each é takes 2 bytes in
    // UTF-8, so 125 × 2 + 4 = 254.
    const QString longest = QString(251, 'a') + ".png";            // 255 bytes
    const QString sameStart = QString(240, 'a') + "-second.png";   // 251 bytes
    const QString accented = QString(125, QChar(0x00e9)) + ".png"; // 254 bytes
    for (const QString &name : {longest, sameStart, accented})
        Picture("Photos/" + name, 1);
    const QJsonObject made = ParsedJson(RunCli({"make", Path("Photos"), Path("out/Show.swf"), "--json"}));
    EXPECT_EQ(made["galleries"].toArray().at(0)["items"].toInt(), 3);
    EXPECT_EQ(made["publish"]["items"].toInt(), 3);
    ExpectPublishedGallery("Photos", 3);
    // Run again, the saved project is loaded, which makes the working copies anew.
    const QJsonObject again = ParsedJson(RunCli({"make", Path("Photos"), Path("out/Show.swf"), "--json"}));
    EXPECT_EQ(again["publish"]["items"].toInt(), 3);
}

// make publishes into a folder of its own: never into one that keeps a project's copies.
TEST_F(CliMake, RefusesAnOutputInsideAProjectsFolderOfCopies)
{
    Picture("Photos/a.png", 1);
    // A project inside Photos makes Photos/Trip its folder of copies.
    ASSERT_EQ(RunCli({"make", Path("Photos"), Path("out/Show.swf"), "--project", Path("Photos/Trip.kp")}).ExitCode, 0);
    ASSERT_TRUE(QFileInfo(Path("Photos/Trip")).isDir());
    const QStringList copies =
        QDir(Path("Photos/Trip")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // An output directly inside the folder of copies and one nested deeper are both refused.
    // Afterwards the copies must be unchanged, and no Photos/x.kp may have been written.
    for (const QString &output : {Path("Photos/Trip/x.swf"), Path("Photos/Trip/site/x.swf")}) {
        const TRun run = RunCli({"make", Path("Photos"), output});
        EXPECT_EQ(run.ExitCode, 1) << output.toStdString();
        EXPECT_TRUE(run.Err.contains("keeps a project's copies")) << run.Err.toStdString();
    }
    EXPECT_EQ(QDir(Path("Photos/Trip")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), copies);
    EXPECT_FALSE(QFileInfo::exists(Path("Photos/x.kp")));
}

// Run again on what did not change, make and a publish from a working folder of its own write no output file,
// so tools that copy the folder by file time send nothing.
TEST_F(CliMake, RunAgainOnUnchangedPicturesWritesNoOutputFile)
{
    Picture("Photos/a1.png", 1);
    Picture("Photos/a2.png", 2);
    Picture("Photos/Trip/t1.png", 3);
    const QStringList make = {"make", Path("Photos"), Path("out/Show.swf"), "--type",
                              "html", "--project",    Path("Show.kp")};
    const TRun first = RunCli(make);
    ASSERT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    // Records each output file's inode and modification time in ms. Rewriting a file in place
    // changes the time, and replacing it changes the inode.
    const auto stamps = [this] {
        std::map<QString, std::pair<quint64, qint64>> files;
        QDirIterator it(Path("out"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            // Zero-initialised, so a failed stat leaves the inode at 0 rather than garbage.
            struct stat status
            {
            };
            ::stat(QFile::encodeName(file.filePath()).constData(), &status);
            files[file.filePath()] = {quint64(status.st_ino), file.lastModified().toMSecsSinceEpoch()};
        }
        return files;
    };
    const struct
    {
        const char *Name;
        QStringList Arguments;
    } reruns[] = {
        {"make", make},
        {"publish", {"publish", Path("Show.kp"), Path("out/Show.swf"), "--type", "html"}},
    };
    // A make rerun and a publish rerun, each started from the same state and named in failures by
    // SCOPED_TRACE.
    for (const auto &rerun : reruns) {
        SCOPED_TRACE(rerun.Name);
        const auto before = stamps();
        // More than 10 files, so that an equal map proves something.
        ASSERT_GT(before.size(), 10u);
        const TRun again = RunCli(rerun.Arguments);
        ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
        // Equal maps mean the same files with the same inodes and times, so nothing was written.
        EXPECT_EQ(stamps(), before);
    }
}
