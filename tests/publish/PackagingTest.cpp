/*
 * Tests the single-file outputs: an EXE and a screensaver that carry the gallery merged into a
 * player program, and ZIP archives made by an external archiver. The fixture writes short
 * recognizable byte strings as the installed programs, so each output's head and tail can be
 * located by length. TEmbeddedGallery reads a packed file back. Its Project, Layout, Files and
 * Extract methods let the tests compare the blob order, the trailing length tables and the
 * extracted files with a loose publish. Other tests cover damaged packages, cancelling during the
 * archive or merge, and missing programs. A failed publish must leave the output folder as it was.
 */
#include "publish/Packaging.h"
#include "FileSizeLimit.h"
#include "HeifTestFiles.h"
#include "PublishFixture.h"
#include "publish/EmbeddedGallery.h"
#include "publish/FileMerger.h"
#include "publish/LayoutError.h"
#include "publish/PublishManifest.h"

#include <QBuffer>
#include <QDirIterator>
#include <QRegularExpression>
#include <QtEndian>
#include <csignal>
#include <map>

namespace {
// What only the outputs played in a browser hold: the page, the player and the pictures screens choose from.
bool BrowserOnly(const QString &file)
{
    // The file name and the full relative path are checked separately. Tile and "_2x." pictures
    // can sit in any folder, while the page, the player and the manifest have fixed paths.
    const QString name = QFileInfo(file).fileName();
    return file == "index.html" || file.startsWith("res/player/") || file == PublishManifestName ||
           name.startsWith("tile_") || name.contains("_2x.");
}

QByteArray WithoutBrowserPictures(QByteArray xml)
{
    // The backreference \1 makes the closing tag match the opening name. Both
    // "<tileWidth>256</tileWidth>" and "<width/>" are removed whole, while nested elements, whose
    // content contains '<', are left alone.
    static const QRegularExpression named(
        "<(width|height|sharpSource|sharpWidth|tileSource|tileWidth)\\s*(/>|>[^<]*</\\1>)");
    return QString::fromUtf8(xml).remove(named).toUtf8();
}

const QByteArray PlayerBytes = "ZELPLAYER-PROGRAM";
const QByteArray HostBytes = "SCREENSAVER-HOST";
const QByteArray ProjectorBytes = "PROJECTOR";

quint32 LengthAt(const QByteArray &data, qsizetype offset)
{
    // The four bytes at offset are read as a little-endian unsigned length, so the caller must
    // make sure offset + 4 is within data.
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    // Hidden files are listed too, so a leftover manifest or staging file shows up in the
    // comparisons.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The single-file types by the extension of their file.
const std::pair<QString, QString> SingleFileTypes[] = {
    {ExportTypeEXE, ".exe"}, {ExportTypeSCR, ".scr"}, {ExportTypeNames[2], ".zip"}};

// Everything in a folder, hidden entries and folders too.
QStringList EntriesBelow(const QString &folder)
{
    QStringList entries;
    // Directories, hidden entries and system entries are all included, so an empty folder left
    // behind by a failed or cancelled publish also makes a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

bool IsRunning(pid_t process)
{
    // Signal 0 sends nothing; kill succeeds only while a process with this id exists and may be
    // signalled.
    return ::kill(process, 0) == 0;
}

class Packaging : public PublishFixture
{
protected:
    void SetUp() override
    {
        PublishFixture::SetUp();
        InstallPrograms();
    }

    void InstallPrograms()
    {
        // The marker strings are written as the programs, so a package's head can be recognized
        // and its length is known exactly.
        WriteTestFile(Install(InstallationFiles::PlayerProgram), PlayerBytes);
        WriteTestFile(Install(InstallationFiles::ScreensaverProgram), HostBytes);
        WriteTestFile(Install(InstallationFiles::ProjectorProgram), ProjectorBytes);
    }

    TGalleryProj &GalleryOfTwoPhotos()
    {
        TGalleryProj &gallery = AddGallery("gallery_1");
        AddPhoto(gallery, Photo(Source("one.png"), 1000, 750));
        AddPhoto(gallery, Photo(Source("two.png"), 1000, 750));
        return gallery;
    }

    std::string PublishAs(const QString &type, TPackagingMessage message = {})
    {
        // The false second field and the hooks are passed to Publish as given. An empty string
        // returned means the publish succeeded.
        return Publish({type, false}, {}, PackagingHooks(std::move(message)));
    }

    // The archiver: a script standing in for the real one.
    void InstallArchiverScript(const QByteArray &body)
    {
        const QString file = Install(InstallationFiles::ArchiverProgram);
        WriteTestFile(file, "#!/bin/sh\n" + body);
        // Owner read, write and execute are set so the script can run.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void InstallRealArchiver()
    {
        QFile::remove(Install(InstallationFiles::ArchiverProgram));
        // The real archiver is copied from the build's installation folder, replacing any script a
        // test installed.
        ASSERT_TRUE(QFile::copy(PICTAVO_DIST_DIR "/" + InstallationFiles::ArchiverProgram,
                                Install(InstallationFiles::ArchiverProgram)));
    }
};
} // namespace

TEST_F(Packaging, OneGalleryExeHoldsTheBlobsInOrderThenTheTrailingParts)
{
    GalleryOfTwoPhotos();
    ASSERT_EQ(PublishAs(ExportTypeEXE), "");
    const QString exe = Out("My_Gallery.exe");
    EXPECT_EQ(FilesBelow(Out()), QStringList{"My_Gallery.exe"});
    const QByteArray data = ReadTestFile(exe);
    // The package begins with the player program byte for byte.
    ASSERT_TRUE(data.startsWith(PlayerBytes));

    TEmbeddedGallery packed(exe, TEmbeddedGallery::TKind::Exe);
    const TKPProject &project = packed.Project();
    const TGalleryProj &gallery = *project.Galleries->Items(0);
    const TContentProj &one = *gallery.Contents->Items(0);
    const TContentProj &two = *gallery.Contents->Items(1);
    const TGalleryProj &published = *Project.Galleries->Items(0);
    const QList<const TStreamInfo *> order = {project.Preloader->StreamInfo.get(),
                                              project.Preloader->StreamInfo_XML.get(),
                                              gallery.Template->StreamInfo.get(),
                                              gallery.Template->StreamInfo_XML.get(),
                                              gallery.StreamInfo_Thumb.get(),
                                              gallery.StreamInfo_XML.get(),
                                              one.StreamInfo.get(),
                                              one.StreamInfo_Thumb.get(),
                                              two.StreamInfo.get(),
                                              two.StreamInfo_Thumb.get()};
    // The blobs start right after the player. Each must begin where the one before it ended, in
    // the order listed, and none may be empty.
    qint64 next = PlayerBytes.size();
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->Position, next) << "blob " << i;
        EXPECT_GT(order[i]->Size, 0u) << "blob " << i;
        next = order[i]->Position + order[i]->Size;
    }
    const TMergedLayout &layout = packed.Layout();
    // The projector tail starts immediately after the last blob.
    EXPECT_EQ(layout.ProjectorTail.Offset, next);
    // the user's media are merged as they are, not the converted copies of the output
    const auto blob = [&](const TStreamInfo &info) { return data.mid(info.Position, info.Size); };
    // The preloader is merged from its installed file, "Cirle.swf".
    EXPECT_EQ(blob(*project.Preloader->StreamInfo), ReadTestFile(Install("res/preloader/Cirle.swf")));
    EXPECT_EQ(blob(*one.StreamInfo), ReadTestFile(published.Contents->Items(0)->ModifiedFile));
    EXPECT_EQ(blob(*two.StreamInfo_Thumb), ReadTestFile(published.Contents->Items(1)->Thumb));
    EXPECT_EQ(data.mid(layout.ProjectorTail.Offset, layout.ProjectorTail.Size).left(ProjectorBytes.size()),
              ProjectorBytes);
    EXPECT_TRUE(data.mid(layout.GalleryXml.Offset, layout.GalleryXml.Size).contains("<galleries"));
    // the last four bytes are the length of the project text in front of them
    const quint32 textLength = LengthAt(data, data.size() - 4);
    EXPECT_EQ(textLength, layout.ProjectText.Size);
    EXPECT_TRUE(data.mid(data.size() - 4 - textLength, textLength).contains("<corvane"));
    // The temporary project file written in the working folder is gone once the publish ends.
    EXPECT_FALSE(QFileInfo::exists(Work("tmpproject.kpw")));
}

TEST_F(Packaging, MovieMusicIsMergedOnlyWithUseSWFMusic)
{
    for (const bool useMusic : {false, true}) {
        // Both collections are cleared each round so that only this round's gallery and music are
        // published.
        Project.Galleries->Clear();
        Project.Musics->Clear();
        GalleryOfTwoPhotos();
        TAudioProj &music = *Project.Musics->Add();
        music.FileName = Source("song.mp3");
        WriteTestFile(music.FileName, "ID3-music-bytes");
        Project.Setting->UseSWFMusic = useMusic;
        ASSERT_EQ(PublishAs(ExportTypeEXE), "");
        TEmbeddedGallery packed(Out("My_Gallery.exe"), TEmbeddedGallery::TKind::Exe);
        const TStreamInfo &info = *packed.Project().Musics->Items(0)->StreamInfo;
        // The 15 bytes of "ID3-music-bytes" are merged only when UseSWFMusic is set. Otherwise the
        // stream is recorded with size 0 and the bytes are absent from the file.
        EXPECT_EQ(info.Size, useMusic ? 15u : 0u) << useMusic;
        EXPECT_EQ(ReadTestFile(Out("My_Gallery.exe")).contains("ID3-music-bytes"), useMusic);
    }
}

TEST_F(Packaging, WebItemMergesNoMediaAndKeepsItsStreamInfo)
{
    TGalleryProj &gallery = AddGallery("gallery_1");
    TContentProj &web = AddWebPhoto(gallery, "http://example.org/sea.jpg");
    // These values are set before publishing, and the expectations show the web item's recorded
    // stream passes through unchanged while its thumbnail is still merged.
    web.StreamInfo->Position = 4321;
    web.StreamInfo->Size = 99;
    ASSERT_EQ(PublishAs(ExportTypeEXE), "");
    TEmbeddedGallery packed(Out("My_Gallery.exe"), TEmbeddedGallery::TKind::Exe);
    const TContentProj &item = *packed.Project().Galleries->Items(0)->Contents->Items(0);
    EXPECT_EQ(item.StreamInfo->Position, 4321u);
    EXPECT_EQ(item.StreamInfo->Size, 99u);
    EXPECT_GT(item.StreamInfo_Thumb->Size, 0u);
}

TEST_F(Packaging, ScreensaverEndsWithTheHostAndExeLengths)
{
    GalleryOfTwoPhotos();
    ASSERT_EQ(PublishAs(ExportTypeSCR), "");
    EXPECT_EQ(FilesBelow(Out()), QStringList{"My_Gallery.scr"});
    const QByteArray data = ReadTestFile(Out("My_Gallery.scr"));
    ASSERT_TRUE(data.startsWith(HostBytes));
    // the checksum of the two lengths stands in front of them
    EXPECT_EQ(LengthAt(data, data.size() - 8), HostBytes.size());
    EXPECT_EQ(LengthAt(data, data.size() - 4), data.size() - 12 - HostBytes.size());
    // the EXE inside plays as it would alone
    TEmbeddedGallery packed(Out("My_Gallery.scr"), TEmbeddedGallery::TKind::Screensaver);
    EXPECT_EQ(packed.Project().Galleries->Count(), 1);
    // The EXE inside is readable on its own terms: one gallery, and the first packed file holds
    // the gallery list.
    EXPECT_TRUE(packed.Read(packed.Files().first()).contains("<galleries"));
}

// The two lengths of a screensaver changed so that they still add up: the checksum of the table, and in a
// file from before the checksum the places of the packed files, show the damage.
TEST_F(Packaging, ScreensaverWithShiftedLengthsFailsWithALayoutError)
{
    GalleryOfTwoPhotos();
    ASSERT_EQ(PublishAs(ExportTypeSCR), "");
    const QByteArray checked = ReadTestFile(Out("My_Gallery.scr"));
    const qint64 host = HostBytes.size();
    // The EXE is cut out by the length recorded in the last four bytes, starting right after the
    // host.
    const QByteArray exe = checked.mid(host, LengthAt(checked, checked.size() - 4));
    const auto lengths = [](qint64 hostSize, qint64 exeSize) {
        QByteArray table(8, 0);
        qToLittleEndian<quint32>(quint32(hostSize), table.data());
        qToLittleEndian<quint32>(quint32(exeSize), table.data() + 4);
        return table;
    };
    // The older layout has just the two lengths, with no checksum in front of them.
    const QByteArray older = HostBytes + exe + lengths(host, exe.size());
    WriteTestFile(Out("older.scr"), older);
    EXPECT_EQ(TEmbeddedGallery(Out("older.scr"), TEmbeddedGallery::TKind::Screensaver).Files().size(),
              TEmbeddedGallery(Out("My_Gallery.scr"), TEmbeddedGallery::TKind::Screensaver).Files().size());

    for (const int shift : {-5, -1, 1, 5}) {
        // Moving bytes from one length to the other keeps the sum, so the total size still matches
        // and only the checksum (or, in the older layout, the packed files' positions) can show
        // the damage.
        const QByteArray table = lengths(host + shift, exe.size() - shift);
        // chopped(8) replaces only the two lengths. In the newer layout the checksum stays and now
        // disagrees.
        for (const QByteArray &damaged : {checked.chopped(8) + table, older.chopped(8) + table}) {
            WriteTestFile(Out("damaged.scr"), damaged);
            try {
                TEmbeddedGallery(Out("damaged.scr"), TEmbeddedGallery::TKind::Screensaver);
                ADD_FAILURE() << "shift " << shift << " read as a gallery";
            } catch (const ELayoutError &error) {
                EXPECT_TRUE(error.Message().contains("damaged")) << qPrintable(error.Message());
            }
        }
    }
}

TEST_F(Packaging, ProjectorTailOfA1000ByteMovie)
{
    WriteTestFile(Source("movie.swf"), QByteArray(1000, 'M'));
    QDir().mkpath(Out());
    ASSERT_TRUE(BuildProjectorTail(Install(InstallationFiles::ProjectorProgram), Source("movie.swf"), Out("tail.exe")));
    const QByteArray tail = ReadTestFile(Out("tail.exe"));
    // The projector tail is the 9-byte program, then the 1000-byte movie, then an 8-byte trailer:
    // 1017 bytes in all. The trailer is compared whole below.
    EXPECT_EQ(tail.size(), ProjectorBytes.size() + 1000 + 8);
    EXPECT_TRUE(tail.startsWith(ProjectorBytes));
    EXPECT_EQ(tail.right(8), QByteArray::fromHex("563412FAE8030000"));
}

TEST_F(Packaging, SingleFileOutputsKeepWhatWasInTheOutputFolder)
{
    GalleryOfTwoPhotos();
    InstallRealArchiver();
    // the user's own files, some under the names of the gallery's folder and of the publish's own files
    const std::map<QString, QByteArray> mine = {{"gallery_1/photo.jpg", "my photo"},
                                                {"gallery_1/work/trip.kp", "my project"},
                                                {"res/mine/keep.txt", "keep"},
                                                {"res/loading.xml", "my loading"},
                                                {"gallery.xml", "my gallery list"},
                                                {"My_Gallery.swf", "an older movie"},
                                                {"other.txt", "other"}};
    for (const auto &[type, extension] : SingleFileTypes) {
        SCOPED_TRACE(type.toStdString());
        QDir(Out()).removeRecursively();
        for (const auto &[file, data] : mine)
            WriteTestFile(Out(file), data);
        const QStringList before = EntriesBelow(Out());
        ASSERT_EQ(PublishAs(type), "");
        // The only new entry allowed is the package itself.
        QStringList expected = before + QStringList{"My_Gallery" + extension};
        expected.sort();
        EXPECT_EQ(EntriesBelow(Out()), expected);
        for (const auto &[file, data] : mine)
            EXPECT_EQ(ReadTestFile(Out(file)), data) << file.toStdString();
    }
}

TEST_F(Packaging, FailedSingleFileOutputLeavesThePreviousOne)
{
    GalleryOfTwoPhotos();
    InstallRealArchiver();
    for (const auto &[type, extension] : SingleFileTypes) {
        SCOPED_TRACE(type.toStdString());
        QDir(Out()).removeRecursively();
        ASSERT_EQ(PublishAs(type), "");
        const QString packaged = Out("My_Gallery" + extension);
        const QByteArray previous = ReadTestFile(packaged);
        const QStringList before = EntriesBelow(Out());
        std::string failure;
        {
            // every loose file still fits, the whole package does not
            const TFileSizeLimit limit(rlim_t(previous.size() - 1));
            // The limit is lifted when the block ends, so the later reads are not affected by it.
            failure = PublishAs(type);
        }
        EXPECT_NE(failure, "");
        // The previous package must be left unchanged and no staging entries may remain.
        EXPECT_EQ(ReadTestFile(packaged), previous);
        EXPECT_EQ(EntriesBelow(Out()), before);
    }
}

TEST_F(Packaging, MissingProgramFailsNamingItAndKeepsThePreviousOutput)
{
    GalleryOfTwoPhotos();
    // EXE needs the player. The screensaver needs both the player and the host, and the two
    // archive types need the archiver.
    const std::pair<QString, QString> programs[] = {{ExportTypeEXE, InstallationFiles::PlayerProgram},
                                                    {ExportTypeSCR, InstallationFiles::PlayerProgram},
                                                    {ExportTypeSCR, InstallationFiles::ScreensaverProgram},
                                                    {ExportTypeNames[2], InstallationFiles::ArchiverProgram},
                                                    {ExportTypeNames[4], InstallationFiles::ArchiverProgram}};
    for (const auto &[type, program] : programs) {
        SCOPED_TRACE((type + " " + program).toStdString());
        // Every program is reinstalled each round, because the previous round removed one of them.
        InstallPrograms();
        InstallRealArchiver();
        QDir(Out()).removeRecursively();
        const QString extension = type == ExportTypeEXE ? ".exe" : type == ExportTypeSCR ? ".scr" : ".zip";
        WriteTestFile(Out("My_Gallery" + extension), "the previous output");
        QFile::remove(Install(program));
        const std::string failure = PublishAs(type);
        // The failure names the missing file in double quotes.
        EXPECT_NE(failure.find('"' + program.toStdString() + "\" is missing"), std::string::npos) << failure;
        EXPECT_EQ(EntriesBelow(Out()), QStringList{"My_Gallery" + extension});
        EXPECT_EQ(ReadTestFile(Out("My_Gallery" + extension)), "the previous output");
    }
}

TEST_F(Packaging, CancelEndsTheArchiver)
{
    GalleryOfTwoPhotos();
    const QString pidFile = Work("archiver.pid");
    // exec replaces the shell, so the recorded pid is the one of the sleeping process that the
    // cancel must end.
    InstallArchiverScript("echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n");
    TExportEvents events;
    // The stop request fires once the pid file has content, that is, once the archiver is running.
    events.StopRequested = [&] { return QFileInfo(pidFile).size() > 0; };
    EXPECT_EQ(Publish({ExportTypeNames[2], false}, events, PackagingHooks()), "Operation was cancelled.");
    const pid_t archiver = ReadTestFile(pidFile).trimmed().toInt();
    ASSERT_GT(archiver, 0);
    // The archiver process must be gone by the time Publish returns.
    EXPECT_FALSE(IsRunning(archiver));
    EXPECT_EQ(EntriesBelow(Out()), QStringList{});
}

// A cancel during the merge of a large gallery ends it at once, for both programs, and leaves nothing.
TEST_F(Packaging, CancelEndsTheMerge)
{
    TGalleryProj &gallery = GalleryOfTwoPhotos();
    // a phone video is far larger than one piece of the copy
    WriteTestFile(Source("clip.mp4"), QByteArray(24 << 20, 'v'));
    TContentProj &video = *gallery.Contents->Add();
    video.FileName = Source("clip.mp4");
    video.FileType = "video";
    video.Thumb = Photo(Work("gallery_1/res/clip.png"), 160, 120);
    for (const auto &[type, extension] : {std::pair{ExportTypeEXE, ".exe"}, std::pair{ExportTypeSCR, ".scr"}}) {
        SCOPED_TRACE(type.toStdString());
        // the merge has begun once the copy of the player program holds more than the program
        qint64 largest = 0;
        TExportEvents events;
        events.StopRequested = [&] {
            // The whole output tree is searched, hidden staging folders included, because the
            // screensaver also builds its EXE there first.
            QDirIterator it(Out(), {"My_Gallery.exe"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                largest = std::max(largest, QFileInfo(it.next()).size());
            return largest > PlayerBytes.size();
        };
        EXPECT_EQ(Publish({type, false}, events, PackagingHooks()), "Operation was cancelled.");
        // The copy was cancelled partway: it had grown past the player, but never reached the size
        // of the video alone.
        EXPECT_GT(largest, PlayerBytes.size());
        EXPECT_LT(largest, 24 << 20);
        EXPECT_EQ(EntriesBelow(Out()), QStringList{});
    }
}

TEST_F(Packaging, ArchiveLeavesOnlyTheZip)
{
    GalleryOfTwoPhotos();
    InstallRealArchiver();
    WriteTestFile(Out("before.txt"), "there before");
    ASSERT_EQ(PublishAs(ExportTypeNames[2]), "");
    // The archive type leaves only the zip plus the file that was there before.
    EXPECT_EQ(FilesBelow(Out()), (QStringList{"My_Gallery.zip", "before.txt"}));
    EXPECT_GT(QFileInfo(Out("My_Gallery.zip")).size(), 1000);
}

TEST_F(Packaging, FailingArchiverFailsThePublishAndKeepsThePreviousZip)
{
    GalleryOfTwoPhotos();
    const std::pair<QByteArray, const char *> archivers[] = {
        {"echo 'No space left on device' >&2\nexit 3\n", "No space left on device"},
        {"exit 0\n", "wrote no archive"},
    };
    WriteTestFile(Out("My_Gallery.zip"), "the previous archive");
    for (const auto &[script, reason] : archivers) {
        InstallArchiverScript(script);
        const std::string failure = PublishAs(ExportTypeNames[4]);
        EXPECT_NE(failure.find("could not be made"), std::string::npos) << failure;
        EXPECT_NE(failure.find(reason), std::string::npos) << failure;
        EXPECT_EQ(EntriesBelow(Out()), QStringList{"My_Gallery.zip"});
        EXPECT_EQ(ReadTestFile(Out("My_Gallery.zip")), "the previous archive");
    }
}

TEST_F(Packaging, ExtractedExeMatchesTheLoosePublish)
{
    TGalleryProj &gallery = GalleryOfTwoPhotos();
    TAudioProj &music = *gallery.Musics->Add();
    music.FileName = Source("song.mp3");
    WriteTestFile(music.FileName, "ID3-gallery-music");
    Project.Setting->UseGalleryMusic = true;
    const QString loose = Out("loose/My_Gallery.swf");
    Project.ExportFile = loose;
    ASSERT_EQ(PublishAs(ExportTypeSWF), "");
    Project.ExportFile = Out("packed/My_Gallery.swf");
    ASSERT_EQ(PublishAs(ExportTypeEXE), "");
    TEmbeddedGallery packed(Out("packed/My_Gallery.exe"), TEmbeddedGallery::TKind::Exe);
    packed.Extract(Out("extracted"));

    QStringList expected = FilesBelow(Out("loose"));
    // The browser-only files are dropped from the loose list before comparing, since they are not
    // packed.
    expected.removeIf(BrowserOnly);
    ASSERT_EQ(FilesBelow(Out("extracted")), expected);
    for (const QString &file : expected) {
        const QByteArray original = ReadTestFile(Out("loose/") + file);
        // PNGs are compared by size only, and items.xml with the browser picture elements removed.
        // Every other file must match byte for byte.
        if (file.endsWith(".png"))
            EXPECT_EQ(QImage(Out("extracted/") + file).size(), QImage(Out("loose/") + file).size()) << qPrintable(file);
        else if (file.endsWith("items.xml"))
            EXPECT_EQ(WithoutBrowserPictures(ReadTestFile(Out("extracted/") + file)), WithoutBrowserPictures(original));
        else
            EXPECT_EQ(ReadTestFile(Out("extracted/") + file), original) << qPrintable(file);
    }
}

// Everything the loose publish holds for the player is packed under the same name: decorations, music, the
// items' files and a web picture's thumbnail.
TEST_F(Packaging, ExtractedExampleTreeHoldsEveryFileOfTheLoosePublish)
{
    AddExampleTree();
    Project.Setting->UseGalleryMusic = true;
    Project.ExportFile = Out("loose/My_Gallery.swf");
    ASSERT_EQ(PublishAs(ExportTypeSWF), "");
    QStringList expected = FilesBelow(Out("loose"));
    expected.removeIf(BrowserOnly);
    // The web picture's thumbnail must be among the loose files for this test to prove that it is
    // packed.
    ASSERT_TRUE(expected.contains("gallery_1/res/thumb_3.jpg"));
    const TContentProj &web = *Project.Galleries->Items(0)->Contents->Items(2);

    for (const auto &[type, kind] : {std::pair{ExportTypeEXE, TEmbeddedGallery::TKind::Exe},
                                     std::pair{ExportTypeSCR, TEmbeddedGallery::TKind::Screensaver}}) {
        const QString folder = Out(type + "/");
        Project.ExportFile = folder + "My_Gallery.swf";
        ASSERT_EQ(PublishAs(type), "");
        // The package is the only file in its folder.
        const QString packedFile = FilesBelow(folder).value(0);
        TEmbeddedGallery packed(folder + packedFile, kind);
        packed.Extract(folder + "extracted");
        const QString extracted = folder + "extracted/";
        // The joined strings are compared so a mismatch prints both whole lists.
        ASSERT_EQ(FilesBelow(extracted).join(' ').toStdString(), expected.join(' ').toStdString()) << qPrintable(type);
        for (const QString &file : expected) {
            if (file.endsWith(".jpg") || file.endsWith(".png"))
                EXPECT_FALSE(QImage(extracted + file).isNull()) << qPrintable(file);
            else
                EXPECT_EQ(WithoutBrowserPictures(ReadTestFile(extracted + file)),
                          WithoutBrowserPictures(ReadTestFile(Out("loose/") + file)))
                    << qPrintable(file);
        }
        EXPECT_EQ(ReadTestFile(extracted + "gallery_1/res/thumb_3.jpg"), ReadTestFile(web.Thumb));
        // the web picture plays from its address: its downloaded copy stays out
        EXPECT_FALSE(ReadTestFile(folder + packedFile).contains(ReadTestFile(web.ModifiedFile)));
    }
}

// The packed project names its files as the packed gallery does: no folder of the publishing machine (the
// user's photos, the working folder, the installation) goes out, and the publishing project keeps its own.
TEST_F(Packaging, PackedProjectNamesNoFolderOfThePublisher)
{
    AddExampleTree();
    ASSERT_EQ(PublishAs(ExportTypeEXE), "");
    // The parent of the output folder is the common root of the test's source, working and output
    // paths, so finding it anywhere in the package would mean a machine path leaked.
    const QByteArray root = QDir::cleanPath(Out("..")).toUtf8();
    EXPECT_FALSE(ReadTestFile(Out("My_Gallery.exe")).contains(root));

    TEmbeddedGallery packed(Out("My_Gallery.exe"), TEmbeddedGallery::TKind::Exe);
    const TKPProject &project = packed.Project();
    const TGalleryProj &gallery = *project.Galleries->Items(0);
    const TContentProj &photo = *gallery.Contents->Items(0);
    const TContentProj &video = *gallery.Contents->Items(1);
    const TContentProj &web = *gallery.Contents->Items(2);
    const std::pair<QString, const char *> names[] = {
        {project.ExportFile, "My_Gallery.swf"},
        {project.Preloader->fileName, "res/loading.swf"},
        {project.Background->FileName, "res/backgroundfile.jpg"},
        {project.Logo->FileName, "res/logo.png"},
        {project.Musics->Items(0)->FileName, "res/music/swf_music_1.mp3"},
        {gallery.Thumb, "gallery_1/gallery_thumb.png"},
        {gallery.Template->FileName, "res/template/Carousel.swf"},
        {gallery.Background->FileName, "res/gallery_1_backgroundfile.jpg"},
        {gallery.Musics->Items(0)->FileName, "res/music/gallery_1_1.mp3"},
        {photo.FileName, "gallery_1/res/item_1.jpg"},
        {photo.ModifiedFile, ""},
        {photo.Thumb, "gallery_1/res/thumb_1.jpg"},
        {video.FileName, "gallery_1/res/item_2.flv"},
        {video.Thumb, "gallery_1/res/thumb_2.jpg"},
        {web.FileName, "http://example.org/pics/web.jpg"},
        {web.ModifiedFile, ""},
        {web.Thumb, "gallery_1/res/thumb_3.jpg"},
        {project.Galleries->Items(1)->Contents->Items(0)->FileName, "gallery_2/res/item_1.png"},
    };
    for (const auto &[packedName, expected] : names)
        EXPECT_EQ(packedName.toStdString(), expected);
    // The publishing project keeps its own paths, and its project file name stays empty.
    EXPECT_EQ(Project.Background->FileName, Source("sky.jpg"));
    EXPECT_EQ(Project.ProjectFileName, "");
}

TEST_F(Packaging, CutOrDamagedExeFailsWithALayoutError)
{
    GalleryOfTwoPhotos();
    ASSERT_EQ(PublishAs(ExportTypeEXE), "");
    const QByteArray whole = ReadTestFile(Out("My_Gallery.exe"));
    QByteArray huge = whole;
    qToLittleEndian<quint32>(0xFFFFFFF0u, huge.data() + huge.size() - 4);
    QByteArray shifted = whole;
    qToLittleEndian<quint32>(LengthAt(whole, whole.size() - 4) - 1, shifted.data() + shifted.size() - 4);
    // The damaged inputs are: empty; too short for a length; cut in half; cut by one or five
    // bytes; a length far past the file; a length one short; and the bare player.
    const QList<QByteArray> damaged = {QByteArray(),     whole.left(3),    whole.left(whole.size() / 2),
                                       whole.chopped(1), whole.chopped(5), huge,
                                       shifted,          PlayerBytes};
    for (int i = 0; i < damaged.size(); ++i) {
        WriteTestFile(Out("damaged.exe"), damaged[i]);
        EXPECT_THROW(TEmbeddedGallery(Out("damaged.exe"), TEmbeddedGallery::TKind::Exe), EInOutError) << i;
        // Both kinds must reject every damaged input with EInOutError.
        EXPECT_THROW(TEmbeddedGallery(Out("damaged.exe"), TEmbeddedGallery::TKind::Screensaver), EInOutError) << i;
    }
}

TEST_F(Packaging, BlobRecordedOutsideThePackedGalleryFailsCleanly)
{
    GalleryOfTwoPhotos();
    ASSERT_EQ(PublishAs(ExportTypeEXE), "");
    const QByteArray whole = ReadTestFile(Out("My_Gallery.exe"));
    qint64 position = 0;
    {
        TEmbeddedGallery packed(Out("My_Gallery.exe"), TEmbeddedGallery::TKind::Exe);
        position = packed.Project().Galleries->Items(0)->Contents->Items(1)->StreamInfo->Position;
    }
    const quint32 textLength = LengthAt(whole, whole.size() - 4);
    QByteArray text = whole.mid(whole.size() - 4 - textLength, textLength);
    const QByteArray recorded = "<Position>" + QByteArray::number(position) + "</Position>";
    // The recorded position must occur exactly once, so the replace below changes only that blob.
    ASSERT_EQ(text.count(recorded), 1);
    // The first position lies far past any file. The second lies inside the file but only 10 bytes
    // before its end, so the blob runs out past the data.
    for (const QByteArray &damage : {QByteArray("4000000000"), QByteArray::number(whole.size() - 10)}) {
        const QByteArray damagedText = QByteArray(text).replace(recorded, "<Position>" + damage + "</Position>");
        QByteArray length(4, 0);
        // The trailing length is rewritten to the edited text's size, so the package still parses
        // and only the bad position is left to be caught.
        qToLittleEndian<quint32>(quint32(damagedText.size()), length.data());
        WriteTestFile(Out("damaged.exe"), whole.left(whole.size() - 4 - textLength) + damagedText + length);
        EXPECT_THROW(TEmbeddedGallery(Out("damaged.exe"), TEmbeddedGallery::TKind::Exe), ELayoutError)
            << damage.toStdString();
    }
}

TEST_F(Packaging, LengthsPast4GBAreRefused)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // One past LayoutSizeLimit is refused, while the limit itself is written as four bytes.
    EXPECT_THROW(WriteLength(buffer, LayoutSizeLimit + 1), ELayoutError);
    WriteLength(buffer, LayoutSizeLimit);
    EXPECT_EQ(buffer.data(), QByteArray::fromHex("FFFFFFFF"));
}

// The player programs hold each picture as it is published at the photo quality, not the working copy; at
// "Original size" that is the user's file. A HEIC picture whose working copy is gone is written from the user's
// file.
TEST_F(Packaging, PackedPicturesFollowThePhotoQuality)
{
    const struct
    {
        int Quality;
        bool WorkingCopyGone;
        QString Heic; // the packed name of item 2, the HEIC picture
        QSize Size;   // of item 1; item 2 is upright, the other way round
    } cases[] = {
        {0, false, "item_2.heic", {1600, 1200}},
        {1200, false, "item_2.jpg", {1200, 900}},
        {1200, true, "item_2.jpg", {1200, 900}},
    };
    TGalleryProj &gallery = AddGallery("gallery_1");
    const QString big = Photo(Source("big.jpg"), 1600, 1200);
    AddPhoto(gallery, big);
    const QString heic = Source("phone.heic");
    HeifTest::WritePhoneHeic(heic, HeifTest::RedLeftBlueRight({1600, 1200}));
    const TContentProj &phone = AddPhoto(gallery, heic);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Quality << " " << c.WorkingCopyGone);
        Project.Setting->PhotoQuality = c.Quality;
        if (c.WorkingCopyGone)
            QFile::remove(phone.ModifiedFile);
        for (const auto &[type, kind] : {std::pair{ExportTypeEXE, TEmbeddedGallery::TKind::Exe},
                                         std::pair{ExportTypeSCR, TEmbeddedGallery::TKind::Screensaver}}) {
            SCOPED_TRACE(type.toStdString());
            QDir(Out()).removeRecursively();
            const QString folder = Out(type + "/");
            Project.ExportFile = folder + "My_Gallery.swf";
            ASSERT_EQ(PublishAs(type), "");
            TEmbeddedGallery(folder + FilesBelow(folder).value(0), kind).Extract(folder + "extracted");
            const QString res = folder + "extracted/gallery_1/res/";
            EXPECT_EQ(GetImageSize(res + "item_1.jpg"), c.Size);
            // The HEIC picture is upright, so its expected size is the transposed one: 900×1200 at
            // quality 1200.
            EXPECT_EQ(GetImageSize(res + c.Heic), c.Size.transposed());
            if (c.Quality == 0) {
                // At original size the packed bytes are the user's files exactly.
                EXPECT_EQ(ReadTestFile(res + "item_1.jpg"), ReadTestFile(big));
                EXPECT_EQ(ReadTestFile(res + c.Heic), ReadTestFile(heic));
            }
        }
    }
}
