/*
 * Runs the player against TEmbeddedPlayerFiles, which serves files through a table of offsets and
 * lengths into one program file. PackFolder builds such a file from a folder and returns its
 * table. The tests then delete the folder, so anything that loads must have come from the packed
 * bytes. Gallery pictures, an MP3 decoded by TAudioDecoder and a clip played by TVideoPlayback are
 * read this way. Two more tests check that paths outside the table, and entries reaching before or
 * beyond the file's bytes, throw instead of reading.
 */
#include "PlayerFixtures.h"
#include "TestFiles.h"
#include "player/AudioMixer.h"
#include "player/EmbeddedPlayerFiles.h"
#include "player/AudioDecoder.h"
#include "player/ImageCache.h"
#include "player/PlayerShowLoader.h"
#include "player/VideoPlayback.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A program file standing in for the EXE: bytes of its own, every file below `folder` one after another,
// then more bytes; the table names each file by its path below the folder.
QList<TEmbeddedFile> PackFolder(const QString &folder, const QString &program)
{
    QFile out(program);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    // The 1000 leading bytes make every offset non-zero, so a reader that ignored the offset would
    // read the wrong bytes.
    out.write(QByteArray(1000, 'P'));
    QList<TEmbeddedFile> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = ReadTestFile(path);
        // pos() is taken before the write, so each entry holds the offset and length of the bytes
        // that follow it; the first file packed gets offset 1000.
        files << TEmbeddedFile{QDir(folder).relativeFilePath(path), {out.pos(), bytes.size()}};
        out.write(bytes);
    }
    // Trailing bytes ensure that no packed file ends exactly at the end of the program file.
    out.write(QByteArray(500, 'T'));
    return files;
}

bool Shows(const QImage &picture, const QColor &color)
{
    // Sampling every fourth pixel in both directions finds a solid photo at a sixteenth of the
    // cost of a full scan.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            if (SameColor(picture.pixelColor(x, y), color))
                return true;
    return false;
}
} // namespace

// Nothing of the published folder is left but the program file: what shows came from its blobs.
TEST(PlayerEmbeddedFiles, ShowsThePackedGalleryWithoutItsFolder)
{
    QTemporaryDir root;
    PublishTwoPhotos(root.path(), Qt::darkGreen);
    const QString program = root.filePath("Show.exe");
    // Table names are relative to out, for example gallery.xml and the Trip pictures, and are
    // addressed as the program path plus that name.
    const auto files = std::make_shared<TEmbeddedPlayerFiles>(program, PackFolder(root.filePath("out"), program));
    ASSERT_TRUE(QDir(root.filePath("out")).removeRecursively());

    const TPlayerShow show = LoadPlayerShow(files->GalleryXml(), *files);
    ASSERT_EQ(show.Galleries.size(), 1);
    ASSERT_EQ(show.Galleries[0].Items.size(), 2);
    // The second item is checked to be addressed through the program path and the gallery's Trip
    // folder.
    EXPECT_TRUE(show.Galleries[0].Items[1].Source.startsWith(program + "/Trip/"));

    TGalleryPlayerWidget player;
    player.setOpensLinks(false);
    player.setFiles(files);
    QSignalSpy ready(&player, &TGalleryPlayerWidget::playerReady);
    QSignalSpy loaded(&player, &TGalleryPlayerWidget::galleryLoaded);
    player.resize(800, 600);
    player.show();
    ASSERT_TRUE(ready.wait(5000));
    player.loadGalleryXML(files->GalleryXml());
    ASSERT_TRUE(loaded.wait(20000));
    // Pausing keeps the show from moving on before the grab.
    player.pause();
    EXPECT_TRUE(Shows(player.grab().toImage(), Qt::darkGreen));
    EXPECT_FALSE(player.Pictures().HasFailed(show.Galleries[0].Items[0].Source));
}

TEST(PlayerEmbeddedFiles, VideoAndMusicPlayFromTheirBlobs)
{
    QTemporaryDir root;
    const QString media = root.filePath("media");
    QDir().mkpath(media);
    MakeClip(media, "clip.mp4");
    MakeTone(media, "tone.mp3");
    const QString program = root.filePath("Show.exe");
    const auto files = std::make_shared<TEmbeddedPlayerFiles>(program, PackFolder(media, program));
    ASSERT_TRUE(QDir(media).removeRecursively());

    // The tone is decoded straight from its blob; a 440 Hz sine must contain samples well above
    // 1000 in magnitude.
    TAudioDecoder tone(files->OpenMedia(program + "/tone.mp3"), "tone.mp3");
    std::vector<int16_t> samples;
    ASSERT_TRUE(tone.Read(samples));
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t sample) { return std::abs(sample) > 1000; }));

    TAudioMixer mixer;
    TVideoPlayback video(mixer);
    video.SetFiles(files);
    QSignalSpy ended(&video, &TVideoPlayback::stopped);
    QSignalSpy failed(&video, &TVideoPlayback::failed);
    video.Start(program + "/clip.mp4");
    // When the clip fails, the first failure message is printed to explain the timeout.
    ASSERT_TRUE(ended.wait(10000)) << (failed.isEmpty() ? "" : failed[0][0].toString().toStdString());
    EXPECT_GT(video.FramesShown(), 5);
    // The clip was made at 160 x 120, so a frame of that size shows the packed clip was decoded.
    EXPECT_EQ(video.Frame().size(), QSize(160, 120));
}

// A name in the gallery's own files never opens anything but a file of the table, even where the disk
// holds a file of that name.
TEST(PlayerEmbeddedFiles, OnlyFilesOfTheTableAreOpened)
{
    QTemporaryDir root;
    const QString beside = MakeTone(root.path(), "beside.mp3");
    const QString program = root.filePath("Show.exe");
    const qint64 size = QFileInfo(beside).size();
    // The single entry tone.mp3 spans the whole program file, which is then written as a copy of
    // beside.mp3, so the entry itself is readable.
    const TEmbeddedPlayerFiles files(program, {{"tone.mp3", {0, size}}});
    WriteTestFile(program, ReadTestFile(beside));
    ASSERT_TRUE(files.Exists(program + "/tone.mp3"));
    // Each path is a real file on disk or a route to one: an escape through "..", the program
    // itself, a name missing from the table, an FFmpeg subfile URL, a file URL and a bare table
    // name. None of them may be opened.
    const QStringList outside = {program + "/../beside.mp3",
                                 beside,
                                 program + "/beside.mp3",
                                 program,
                                 program + "/",
                                 QString("subfile,,start,0,end,%1,,:file:%2").arg(size).arg(beside),
                                 "file:" + beside,
                                 "tone.mp3"};
    for (const QString &path : outside) {
        EXPECT_FALSE(files.Exists(path)) << path.toStdString();
        EXPECT_THROW(files.Open(path), EInOutError) << path.toStdString();
        EXPECT_THROW(files.OpenMedia(path), EInOutError) << path.toStdString();
    }
}

TEST(PlayerEmbeddedFiles, AFileRecordedPastTheEndFailsCleanly)
{
    QTemporaryDir root;
    const QString program = root.filePath("Show.exe");
    WriteTestFile(program, "<corvane/>");
    const TEmbeddedPlayerFiles files(
        program,
        {{"gallery.xml", {0, 10}}, {"cut.xml", {5, 6}}, {"far.mp3", {1LL << 40, 100}}, {"negative.png", {-4, 8}}});
    pugi::xml_document doc;
    EXPECT_NO_THROW(files.LoadXml(doc, files.GalleryXml(), pugi::parse_default));
    for (const char *name : {"cut.xml", "far.mp3", "negative.png"}) {
        const QString path = program + "/" + name;
        EXPECT_THROW(files.Open(path), EInOutError) << name;
        EXPECT_THROW(files.OpenMedia(path), EInOutError) << name;
        // Through LoadXml, each of these surfaces as an XML error rather than an I/O error.
        EXPECT_THROW(files.LoadXml(doc, path, pugi::parse_default), EXmlError) << name;
    }
}
