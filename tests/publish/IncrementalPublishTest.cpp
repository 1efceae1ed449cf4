#include "PublishFixture.h"
#include "publish/PublishManifest.h"
#include "support/FileHash.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <sys/stat.h>
#include <utime.h>

namespace {
// Every file below the folder but the manifest, with its bytes.
std::map<QString, QByteArray> Tree(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (relative != PublishManifestName)
            files[relative] = ReadTestFile(path);
    }
    return files;
}

// Every entry below the folder, files and folders, so a left-over folder shows too.
QStringList Entries(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// A file written anew gets a new inode; one that was kept has its old one.
std::map<QString, ino_t> Inodes(const QString &folder)
{
    std::map<QString, ino_t> inodes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info
        {
        };
        ::stat(QFile::encodeName(path).constData(), &info);
        inodes[QDir(folder).relativeFilePath(path)] = info.st_ino;
    }
    return inodes;
}

QStringList Rewritten(const std::map<QString, ino_t> &before, const std::map<QString, ino_t> &after,
                      const QString &prefix)
{
    QStringList files;
    for (const auto &[file, inode] : after)
        if (file.startsWith(prefix) && (!before.count(file) || before.at(file) != inode))
            files << file;
    return files;
}

void SetModified(const QString &file, time_t seconds)
{
    utimbuf times{seconds, seconds};
    ::utime(QFile::encodeName(file).constData(), &times);
}

// The same bytes at the same place, the size unchanged.
void ChangeByteInPlace(const QString &file)
{
    QByteArray bytes = ReadTestFile(file);
    bytes[bytes.size() - 10] = char(bytes[bytes.size() - 10] ^ 0x5a);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    out.write(bytes);
}

class IncrementalPublish : public PublishFixture
{
protected:
    TGalleryProj &Gallery(int photos)
    {
        TGalleryProj &gallery = AddGallery("g");
        for (int i = 1; i <= photos; ++i)
            AddPhoto(gallery, Photo(Source(QString("p%1.jpg").arg(i)), 400 + 10 * i, 300));
        return gallery;
    }

    // The publish of the project as it is now into a folder that never held one.
    QString FreshPublish()
    {
        const QString exportFile = Project.ExportFile;
        Project.ExportFile = FFresh.filePath(QString("%1/My_Gallery.swf").arg(++FFreshRuns));
        EXPECT_EQ(Publish(), "");
        Project.ExportFile = exportFile;
        return FFresh.filePath(QString::number(FFreshRuns));
    }

    // The republish into Out() equals a publish into an empty folder, manifest entries included.
    void ExpectSameAsFresh()
    {
        const QString fresh = FreshPublish();
        EXPECT_EQ(Tree(Out()), Tree(fresh));
        const auto republished = ReadPublishManifest(Out());
        const auto made = ReadPublishManifest(fresh);
        ASSERT_TRUE(republished && made);
        EXPECT_EQ(republished->Items.size(), made->Items.size());
        // keys may differ: a source the republish had to read stands for its content, not its time
        for (const auto &[place, item] : made->Items) {
            ASSERT_TRUE(republished->Items.count(place)) << place.toStdString();
            EXPECT_EQ(republished->Items.at(place).Files, item.Files);
        }
        ASSERT_EQ(republished->Files.size(), made->Files.size());
        for (const auto &[file, record] : made->Files) {
            ASSERT_TRUE(republished->Files.count(file)) << file.toStdString();
            EXPECT_EQ(republished->Files.at(file).Sha256, record.Sha256) << file.toStdString();
            EXPECT_EQ(republished->Files.at(file).Size, record.Size);
        }
    }

    QTemporaryDir FFresh;
    int FFreshRuns = 0;
};
} // namespace

// After each change, a republish into the folder of the earlier publish writes only the files of the items
// whose inputs changed, and the folder then equals a publish into an empty folder.
TEST_F(IncrementalPublish, RepublishEqualsAPublishIntoAnEmptyFolder)
{
    TGalleryProj &gallery = Gallery(4);
    AddVideo(gallery, Source("clip.flv"), "4:3");
    const struct
    {
        const char *Name;
        std::function<void()> Change;
        QStringList Rewritten; // files of g/res/ written anew
    } changes[] = {
        {"a title", [&] { gallery.Contents->Items(1)->Title = "New title"; }, {}},
        // made again; its thumbnails come out as the same bytes and stay
        {"a published file changed by someone else",
         [&] { WriteTestFile(Out("g/res/item_2.jpg"), "edited"); },
         {"g/res/item_2.jpg"}},
        {"two photos added",
         [&] {
             AddPhoto(gallery, Photo(Source("p5.jpg"), 500, 300));
             AddPhoto(gallery, Photo(Source("p6.jpg"), 510, 300));
         },
         {"g/res/item_6.jpg", "g/res/item_7.jpg", "g/res/thumb_6.jpg", "g/res/thumb_7.jpg", "g/res/tile_6.jpg",
          "g/res/tile_7.jpg"}},
        {"the last item removed", [&] { gallery.Contents->Delete(6); }, {}},
        // these items are made again from working copies the turn did not change here: the same bytes
        {"a turn", [&] { gallery.Contents->Items(2)->Rotation = 90; }, {}},
        {"the video's ratio", [&] { gallery.Contents->Items(4)->AspectRatio = "16:9"; }, {}},
        {"the first item removed",
         [&] { gallery.Contents->Delete(0); },
         {"g/res/item_1.jpg", "g/res/item_2.jpg", "g/res/item_3.jpg", "g/res/item_4.flv", "g/res/item_5.jpg",
          "g/res/thumb_1.jpg", "g/res/thumb_2.jpg", "g/res/thumb_3.jpg", "g/res/thumb_4.jpg", "g/res/thumb_5.jpg",
          "g/res/tile_1.jpg", "g/res/tile_2.jpg", "g/res/tile_3.jpg", "g/res/tile_5.jpg"}},
        // the thumbnails and the video come out as they were
        {"the photo quality",
         [&] { Project.Setting->PhotoQuality = 300; },
         {"g/res/item_1.jpg", "g/res/item_1_2x.jpg", "g/res/item_2.jpg", "g/res/item_2_2x.jpg", "g/res/item_3.jpg",
          "g/res/item_3_2x.jpg", "g/res/item_5.jpg", "g/res/item_5_2x.jpg"}},
        {"the template", [&] { gallery.Template->FileName = Install("template/Grid.swf"); }, {}},
    };
    ASSERT_EQ(Publish(), "");
    for (const auto &change : changes) {
        SCOPED_TRACE(change.Name);
        change.Change();
        const auto before = Inodes(Out());
        ASSERT_EQ(Publish(), "");
        const QStringList rewritten = Rewritten(before, Inodes(Out()), "g/res/");
        EXPECT_EQ(rewritten, change.Rewritten) << rewritten.join(' ').toStdString();
        ExpectSameAsFresh();
        EXPECT_EQ(Entries(Out()), Entries(FFresh.filePath(QString::number(FFreshRuns))));
    }
}

// The manifest lists every file the publish wrote, with its size and SHA-256, and nothing else.
TEST_F(IncrementalPublish, ManifestListsEveryPublishedFile)
{
    AddExampleTree();
    WriteTestFile(Out("notes.txt"), "mine");
    ASSERT_EQ(Publish(), "");
    const auto manifest = ReadPublishManifest(Out());
    ASSERT_TRUE(manifest);
    std::map<QString, QByteArray> files = Tree(Out());
    files.erase("notes.txt");
    ASSERT_EQ(manifest->Files.size(), files.size());
    for (const auto &[file, bytes] : files) {
        ASSERT_TRUE(manifest->Files.count(file)) << file.toStdString();
        EXPECT_EQ(manifest->Files.at(file).Size, bytes.size());
        EXPECT_EQ(manifest->Files.at(file).Sha256, Sha256OfBytes(bytes));
    }
    EXPECT_EQ(manifest->Files.at("gallery.xml").Sha256, Sha256OfFile(Out("gallery.xml")));
}

// A source is read only when its size or time changed; from then on a touch that leaves its bytes as they
// were keeps its item.
TEST_F(IncrementalPublish, AnItemIsRewrittenWhenItsSourceBytesChanged)
{
    Gallery(2);
    Project.Setting->PhotoQuality = 0; // the user's photo itself is the item file
    ASSERT_EQ(Publish(), "");
    const QString photo = Source("p2.jpg");
    const time_t later = QFileInfo(photo).lastModified().toSecsSinceEpoch() + 100;
    const struct
    {
        const char *Name;
        std::function<void()> Change;
        QStringList Rewritten;
    } changes[] = {
        {"same size, other bytes, touched",
         [&] {
             ChangeByteInPlace(photo);
             SetModified(photo, later);
         },
         // made again; the thumbnails come out as they were
         {"g/res/item_2.jpg"}},
        {"touched only", [&] { SetModified(photo, later + 100); }, {}},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.Name);
        change.Change();
        const auto before = Inodes(Out());
        ASSERT_EQ(Publish(), "");
        const auto after = Inodes(Out());
        EXPECT_EQ(Rewritten(before, after, "g/res/"), change.Rewritten)
            << Rewritten(before, after, "g/res/").join(' ').toStdString();
        // the pages and the player are the same bytes, so their files stay too
        EXPECT_EQ(Rewritten(before, after, "res/player/"), QStringList());
        EXPECT_EQ(Rewritten(before, after, "index.html"), QStringList());
        EXPECT_EQ(ReadTestFile(Out("g/res/item_2.jpg")), ReadTestFile(photo));
    }
}

// The files of a removed item go; the user's files in the folder stay, also one that took the place of a
// published file.
TEST_F(IncrementalPublish, RemovedItemFilesGoAndTheUsersFilesStay)
{
    TGalleryProj &gallery = Gallery(3);
    AddGallery("h");
    AddPhoto(*Project.Galleries->Items(1), Photo(Source("h1.jpg"), 400, 300));
    ASSERT_EQ(Publish(), "");
    const std::map<QString, QByteArray> mine = {{"notes.txt", "notes"},
                                                {"g/res/mine.jpg", "my picture"},
                                                {"res/mine.css", "my style"},
                                                {"h/res/keep/mine.txt", "deep"},
                                                {"g/res/thumb_3.jpg", "my own thumb"}};
    for (const auto &[file, bytes] : mine)
        WriteTestFile(Out(file), bytes);
    gallery.Contents->Delete(2);
    Project.Galleries->Delete(1);
    ASSERT_EQ(Publish(), "");
    for (const auto &[file, bytes] : mine)
        EXPECT_EQ(ReadTestFile(Out(file)), bytes) << file.toStdString();
    EXPECT_FALSE(QFile::exists(Out("g/res/item_3.jpg")));
    EXPECT_FALSE(QFile::exists(Out("h/res/item_1.jpg")));
    EXPECT_FALSE(QFile::exists(Out("h/items.xml")));
    EXPECT_EQ(Entries(Out("h")), QStringList({"res", "res/keep", "res/keep/mine.txt"}));
    // the publish's own folders stay, empty or not
    EXPECT_TRUE(QFileInfo(Out("res/music")).isDir());
    EXPECT_TRUE(QFileInfo(Out("g/res")).isDir());
    const auto manifest = ReadPublishManifest(Out());
    ASSERT_TRUE(manifest);
    EXPECT_FALSE(manifest->Files.count("g/res/thumb_3.jpg"));
    EXPECT_FALSE(manifest->Files.count("notes.txt"));
}

// A republish that is cancelled or fails leaves the earlier publish as it was, file for file, with its
// manifest; a file another program puts into the folder meanwhile stays.
TEST_F(IncrementalPublish, AnUnfinishedRepublishLeavesTheEarlierPublish)
{
    TGalleryProj &gallery = Gallery(10);
    ASSERT_EQ(Publish(), "");
    const std::map<QString, QByteArray> earlier = Tree(Out());
    const auto inodes = Inodes(Out());
    const QByteArray manifest = ReadTestFile(Out(PublishManifestName));

    int steps = 0;
    const std::vector<TUnfinishedRun> runs =
        UnfinishedRuns(steps, [this] { WriteTestFile(Out("g/res/dropped.txt"), "other program"); });
    Project.Setting->PhotoQuality = 300;
    std::unique_ptr<TSerialNode> tenth = gallery.Contents->Extract(9);
    AddPhoto(gallery, Photo(Source("new.jpg"), 640, 480));
    for (const auto &run : runs) {
        SCOPED_TRACE(run.Name);
        steps = 0;
        QFile::remove(Out("g/res/dropped.txt"));
        EXPECT_EQ(Publish({}, run.Events, run.Hooks), run.Failure);
        std::map<QString, QByteArray> now = Tree(Out());
        if (now.erase("g/res/dropped.txt")) {
            EXPECT_EQ(ReadTestFile(Out("g/res/dropped.txt")), "other program");
        }
        EXPECT_EQ(now, earlier);
        auto after = Inodes(Out());
        after.erase("g/res/dropped.txt");
        EXPECT_EQ(Rewritten(inodes, after, ""), QStringList());
        EXPECT_EQ(ReadTestFile(Out(PublishManifestName)), manifest);
        EXPECT_EQ(QDir(Out()).entryList({".pictavo-publish-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }
    // the earlier publish still serves as one: back at its settings, nothing is made again
    Project.Setting->PhotoQuality = 800;
    gallery.Contents->Delete(9);
    gallery.Contents->Insert(9, std::unique_ptr<TContentProj>(static_cast<TContentProj *>(tenth.release())));
    QFile::remove(Out("g/res/dropped.txt"));
    ASSERT_EQ(Publish(), "");
    EXPECT_EQ(Rewritten(inodes, Inodes(Out()), "g/res/"), QStringList());
}

// A manifest that cannot be read, names another project or names files outside the folder is not used:
// every item is made again and nothing it lists is removed.
TEST_F(IncrementalPublish, AForeignOrDamagedManifestRemovesNothing)
{
    Gallery(2);
    ASSERT_EQ(Publish(), "");
    const QByteArray ours = ReadTestFile(Out(PublishManifestName));
    const QByteArray notes = "my notes";
    const QString outside = Source("outside.txt");
    const auto listing = [&](const QString &project, const QString &file, const QByteArray &bytes) {
        TPublishManifest manifest = *TPublishManifest::FromJson(ours);
        manifest.Project = project;
        manifest.Files[file] = {bytes.size(), Sha256OfBytes(bytes), 0};
        return manifest.ToJson();
    };
    const QString project = TPublishManifest::FromJson(ours)->Project;
    QByteArray climbing = listing(project, "zz", "outside").replace("\"zz\"", "\"../src/outside.txt\"");
    const struct
    {
        const char *Name;
        QByteArray Manifest;
    } cases[] = {
        {"damaged", ours.left(ours.size() / 2)},
        {"another project", listing("/elsewhere/Other.kp", "notes.txt", notes)},
        {"a path outside the folder", climbing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteTestFile(Out("notes.txt"), notes);
        WriteTestFile(outside, "outside");
        WriteTestFile(Out(PublishManifestName), c.Manifest);
        const auto before = Inodes(Out());
        ASSERT_EQ(Publish(), "");
        EXPECT_EQ(ReadTestFile(Out("notes.txt")), notes);
        EXPECT_EQ(ReadTestFile(outside), "outside");
        // the items are made again, as the same bytes, which stay where they are
        EXPECT_EQ(Rewritten(before, Inodes(Out()), "g/res/"), QStringList());
        QFile::remove(Out("notes.txt"));
        ExpectSameAsFresh();
    }
}

// A file where the publish needs a folder fails the run before any file is moved into the output folder.
TEST_F(IncrementalPublish, AFileInTheWayFailsThePublishBeforeAnythingMoves)
{
    AddPhoto(AddGallery("z"), Photo(Source("p.jpg"), 400, 300));
    WriteTestFile(Out("z"), "mine");
    const std::string failure = Publish();
    EXPECT_NE(failure.find("a file has that name"), std::string::npos) << failure;
    EXPECT_EQ(Entries(Out()), QStringList{"z"});
    EXPECT_EQ(ReadTestFile(Out("z")), "mine");
}

namespace {
QStringList ChangedBytes(const std::map<QString, QByteArray> &before, const std::map<QString, QByteArray> &after)
{
    QStringList files;
    for (const auto &[file, bytes] : after)
        if (!before.count(file) || before.at(file) != bytes)
            files << file;
    return files;
}

// As a new load of the project makes them: the same bytes in new files, at a later time.
void MakeFilesAnew(const QString &folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = ReadTestFile(path);
        const time_t later = QFileInfo(path).lastModified().toSecsSinceEpoch() + 1000;
        QFile::remove(path);
        WriteTestFile(path, bytes);
        SetModified(path, later);
    }
}
} // namespace

// Whatever changed, a republish writes exactly the files whose bytes changed, so tools that copy by file
// time send only those; unchanged inputs, also from a working folder made anew, write nothing at all.
TEST_F(IncrementalPublish, OnlyFilesWhoseBytesChangedAreWritten)
{
    AddExampleTree();
    TGalleryProj &first = *Project.Galleries->Items(0);
    const struct
    {
        const char *Name;
        std::function<void()> Change;
        bool WritesNothing;
    } changes[] = {
        {"nothing", [] {}, true},
        {"the working folder made anew", [&] { MakeFilesAnew(Work()); }, true},
        {"a title", [&] { first.Contents->Items(0)->Title = "At the beach"; }, false},
        {"the background's picture", [&] { Photo(Source("sky.jpg"), 800, 600); }, false},
        {"a music file", [&] { WriteTestFile(Source("song.mp3"), "ID3-another-song"); }, false},
    };
    ASSERT_EQ(Publish(), "");
    for (const auto &change : changes) {
        SCOPED_TRACE(change.Name);
        change.Change();
        const auto bytes = FileContentsBelow(Out());
        const auto inodes = Inodes(Out());
        ASSERT_EQ(Publish(), "");
        const QStringList changed = ChangedBytes(bytes, FileContentsBelow(Out()));
        EXPECT_EQ(Rewritten(inodes, Inodes(Out()), ""), changed);
        if (change.WritesNothing)
            EXPECT_EQ(changed, QStringList());
        else
            EXPECT_TRUE(changed.contains(PublishManifestName)) << changed.join(' ').toStdString();
    }
}

// The folder is often served to everyone: its manifest names neither the project, nor the sources, nor the
// working folder, and still serves the next publish.
TEST_F(IncrementalPublish, TheManifestNamesNoPathOfThePublishingMachine)
{
    AddExampleTree();
    Project.ProjectFileName = Source("Holiday.kp");
    ASSERT_EQ(Publish(), "");
    const QByteArray manifest = ReadTestFile(Out(PublishManifestName));
    ASSERT_FALSE(manifest.isEmpty());
    const QString root = QDir::cleanPath(Source("") + "/..");
    for (const QString &revealing : {root, Work(), Source(""), QString("Holiday"), QString("beach.jpg"),
                                     QString("sky.jpg"), QString("song.mp3"), QString("brand.png")})
        EXPECT_FALSE(manifest.contains(revealing.toUtf8())) << revealing.toStdString();
    // a source touched but unchanged is known again by its identity
    SetModified(Source("beach.jpg"), QFileInfo(Source("beach.jpg")).lastModified().toSecsSinceEpoch() + 100);
    const auto inodes = Inodes(Out());
    ASSERT_EQ(Publish(), "");
    EXPECT_EQ(Rewritten(inodes, Inodes(Out()), "gallery_1/"), QStringList());
    EXPECT_FALSE(ReadTestFile(Out(PublishManifestName)).contains(root.toUtf8()));
}

// A folder published before the manifest hid its paths: the republish takes that manifest, rewrites no file
// whose bytes stay, removes what it no longer has and leaves a manifest without paths.
TEST_F(IncrementalPublish, AManifestThatNamedPathsStillServesTheRepublish)
{
    TGalleryProj &gallery = Gallery(3);
    Project.ProjectFileName = Source("Holiday.kp");
    ASSERT_EQ(Publish(), "");
    QJsonObject older = QJsonDocument::fromJson(ReadTestFile(Out(PublishManifestName))).object();
    older["format"] = 1;
    older["project"] = Source("Holiday.kp");
    QJsonObject sources;
    for (int i = 1; i <= 3; ++i) {
        const QString photo = Source(QString("p%1.jpg").arg(i));
        sources[photo] = QJsonObject{{"size", QFileInfo(photo).size()},
                                     {"modified", QFileInfo(photo).lastModified().toMSecsSinceEpoch()},
                                     {"hash", QString::fromLatin1(Sha256OfFile(photo))}};
    }
    older["sources"] = sources;
    // made by the item files' earlier rules
    QJsonObject items = older["items"].toObject();
    for (const QString &place : items.keys()) {
        QJsonObject item = items[place].toObject();
        item["key"] = QString(64, '0');
        items[place] = item;
    }
    older["items"] = items;
    WriteTestFile(Out(PublishManifestName), QJsonDocument(older).toJson());
    gallery.Contents->Delete(2);
    const auto bytes = FileContentsBelow(Out());
    const auto inodes = Inodes(Out());
    ASSERT_EQ(Publish(), "");
    const QStringList rewritten = Rewritten(inodes, Inodes(Out()), "");
    EXPECT_EQ(rewritten, ChangedBytes(bytes, FileContentsBelow(Out())));
    EXPECT_FALSE(rewritten.contains("g/res/item_1.jpg")) << rewritten.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(Out("g/res/item_3.jpg")));
    const QByteArray manifest = ReadTestFile(Out(PublishManifestName));
    EXPECT_FALSE(manifest.contains(Source("").toUtf8()));
    ExpectSameAsFresh();
}
