#include "media/BrowserVideo.h"
#include "MediaSuiteFixture.h"
#include "RotatedClips.h"
#include "media/VideoUtils.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
const QStringList Hevc = {"-c:v", "libx265", "-tag:v", "hvc1", "-c:a", "aac"};

// Clips as phones film them upright, at a phone's own size and at one whose picture rows are no whole number of
// vectors.
struct TTurnCase
{
    const char *File;
    QSize Stored;
    int Rotate;
};
const QList<TTurnCase> TurnCases = {
    {"phone-90.mov", {1920, 1080}, 90},
    {"phone-270.mov", {1920, 1080}, 270},
    {"narrow-90.mov", {640, 360}, 90},
};

QString Reference(const QString &clip)
{
    return clip + ".png";
}

// The first `share` of the file's bytes, as a copy that stopped half-way leaves it.
QString CutFile(const QString &file, const QString &cut, double share)
{
    QFile in(file);
    QFile out(cut);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return in.errorString() + out.errorString();
    const QByteArray bytes = in.readAll();
    return out.write(bytes.left(qsizetype(bytes.size() * share))) > 0 ? QString() : out.errorString();
}

// A Motion-JPEG AVI whose header and pictures say 16000 x 16000 pixels: a decoder that believes them allocates
// gigabytes.
QString HugeMotionJpeg(const QString &file)
{
    if (const QString error = RunFFmpeg(
            {"-f", "lavfi", "-i", "color=c=red:s=64x64:r=10:d=0.2", "-c:v", "mjpeg", "-pix_fmt", "yuvj420p", file});
        !error.isEmpty())
        return error;
    QFile avi(file);
    if (!avi.open(QIODevice::ReadWrite))
        return avi.errorString();
    QByteArray bytes = avi.readAll();
    const auto putSize = [&](qsizetype at, bool bigEndian16) {
        if (at < 0)
            return;
        if (bigEndian16) {
            const char side[2] = {char(16000 >> 8), char(16000 & 0xFF)};
            bytes.replace(at, 2, side, 2).replace(at + 2, 2, side, 2);
            return;
        }
        const QByteArray side = QByteArray::fromHex("803e0000"); // 16000, little-endian
        bytes.replace(at, 4, side).replace(at + 4, 4, side);
    };
    putSize(bytes.indexOf("avih") + 8 + 32, false);
    putSize(bytes.indexOf("strf") + 12, false);
    for (qsizetype at = bytes.indexOf("\xFF\xC0"); at >= 0; at = bytes.indexOf("\xFF\xC0", at + 2))
        putSize(at + 5, true);
    avi.seek(0);
    return avi.write(bytes) == bytes.size() ? QString() : avi.errorString();
}

struct TFormatCase
{
    const char *File;
    QStringList CodecArgs;
    bool BrowsersPlay;
};

// The clips by codec and container; a name's extension never decides.
const QList<TFormatCase> FormatCases = {
    {"h264-aac.mp4", {"-c:v", "libx264", "-c:a", "aac"}, true},
    {"h264-silent.mp4", {"-c:v", "libx264", "-an"}, true},
    {"h264-mp3.mp4", {"-c:v", "libx264", "-c:a", "libmp3lame"}, true},
    {"vp9-opus.webm", {"-c:v", "libvpx-vp9", "-c:a", "libopus"}, true},
    {"vp8-vorbis.webm", {"-c:v", "libvpx", "-c:a", "libvorbis"}, true},
    {"hevc-aac.mov", {"-c:v", "libx265", "-tag:v", "hvc1", "-c:a", "aac"}, false},
    {"hevc-aac.mp4", {"-c:v", "libx265", "-c:a", "aac"}, false},
    {"h264-aac.mov", {"-c:v", "libx264", "-c:a", "aac"}, false},
    {"h264-10bit.mp4", {"-c:v", "libx264", "-pix_fmt", "yuv420p10le", "-c:a", "aac"}, false},
    {"h264-pcm.mov", {"-c:v", "libx264", "-c:a", "pcm_s16le"}, false},
    {"h264-aac.mkv", {"-c:v", "libx264", "-c:a", "aac"}, false},
    {"flv1-mp3.flv", {"-c:v", "flv1", "-c:a", "libmp3lame", "-ar", "44100"}, false},
    {"h264-aac.flv", {"-c:v", "libx264", "-c:a", "aac"}, false},
    {"mpeg4-mp3.avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, false},
    {"wmv2-wma.wmv", {"-c:v", "wmv2", "-c:a", "wmav2"}, false},
};

class BrowserVideoTest : public TMediaSuiteFixture<BrowserVideoTest>
{
public:
    static QString MakeFixtures()
    {
        for (const TFormatCase &format : FormatCases) {
            const QString error = RotatedClips::Make(Path(format.File), 0, format.CodecArgs, 0.5);
            if (!error.isEmpty())
                return error;
        }
        QFile text(Path("text.mov"));
        if (!text.open(QIODevice::WriteOnly) || text.write(QByteArray("not a video\n").repeated(100)) <= 0)
            return text.errorString();
        // A phone's HEVC clip filmed upright, long enough to stop half-way.
        for (const QString &error :
             {RotatedClips::Make(Path("portrait.mov"), 90, {"-c:v", "libx265", "-tag:v", "hvc1", "-c:a", "aac"}),
              RotatedClips::Reference(Path("portrait.mov"), Path("portrait-reference.png")),
              RotatedClips::Make(Path("long.avi"), 0, {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, 6.0)})
            if (!error.isEmpty())
                return error;
        for (const TTurnCase &clip : TurnCases)
            for (const QString &error :
                 {RotatedClips::Make(Path(clip.File), clip.Rotate, Hevc + QStringList{"-preset", "ultrafast"}, 1.0,
                                     clip.Stored),
                  RotatedClips::Reference(Path(clip.File), Reference(Path(clip.File)))})
                if (!error.isEmpty())
                    return error;
        return MakeDamagedFixtures();
    }

    // A clip cut at half its length, with its index first (as phones write) and at its end, a stream that
    // carries no times at all, pictures too large for any video, and a playlist that names another file.
    static QString MakeDamagedFixtures()
    {
        QFile playlist(Path("playlist.mov"));
        if (!playlist.open(QIODevice::WriteOnly) || playlist.write("ffconcat version 1.0\nfile 'h264-aac.mp4'\n") <= 0)
            return playlist.errorString();
        for (const QString &error :
             {RotatedClips::Make(Path("whole.mov"), 0, Hevc + QStringList{"-movflags", "+faststart"}, 2.0),
              CutFile(Path("whole.mov"), Path("cut.mov"), 0.5),
              RotatedClips::Make(Path("index-last.mov"), 0, Hevc, 2.0),
              CutFile(Path("index-last.mov"), Path("no-index.mov"), 0.5),
              RunFFmpeg({"-f", "lavfi", "-i", "testsrc=s=64x36:r=20:d=1", "-pix_fmt", "yuv420p", "-f", "h264",
                         Path("raw.h264")}),
              HugeMotionJpeg(Path("huge.avi"))})
            if (!error.isEmpty())
                return error;
        return {};
    }

    void SetUp() override
    {
        TMediaSuiteFixture::SetUp();
        ASSERT_TRUE(FOut.isValid());
    }

    QString Out(const QString &name) const { return FOut.filePath(name); }
    QStringList OutFiles() const { return QDir(FOut.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir FOut;
};
} // namespace

TEST_F(BrowserVideoTest, DecidesByCodecAndContainer)
{
    for (const TFormatCase &format : FormatCases) {
        const TVideoFormat probed = ProbeVideoFormat(Path(format.File));
        EXPECT_EQ(BrowsersPlay(probed), format.BrowsersPlay)
            << format.File << ": " << probed.Container.toStdString() << " [" << probed.Brand.toStdString() << "] "
            << probed.Video.toStdString() << " " << probed.PixelFormat.toStdString() << " "
            << probed.Audio.toStdString();
    }
    EXPECT_THROW(ProbeVideoFormat(Path("text.mov")), EInOutError);
}

TEST_F(BrowserVideoTest, ConvertsAPhoneClipUprightWithItsPoster)
{
    ConvertVideoForBrowsers(Path("portrait.mov"), Out("item_1.mp4"), Out("poster_1.jpg"));

    EXPECT_EQ(OutFiles(), QStringList({"item_1.mp4", "poster_1.jpg"}));
    const TVideoFormat format = ProbeVideoFormat(Out("item_1.mp4"));
    EXPECT_TRUE(BrowsersPlay(format)) << format.Video.toStdString() << " " << format.Audio.toStdString();
    EXPECT_EQ(format.Audio, "aac");
    // Written upright: the pictures themselves are portrait, with no turn left for the player.
    const QSize upright = RotatedClips::StoredSize.transposed();
    EXPECT_EQ(GetVideoSize(Out("item_1.mp4")), upright);
    ASSERT_TRUE(GrabVideoFrame(Out("item_1.mp4"), Out("frame.bmp"), 0));
    const QImage frame(Out("frame.bmp"));
    EXPECT_EQ(frame.size(), upright);
    const QString reference = RotatedClips::Colours(QImage(Path("portrait-reference.png")));
    EXPECT_EQ(RotatedClips::Colours(frame), reference);
    const QImage poster(Out("poster_1.jpg"));
    EXPECT_EQ(poster.size(), upright);
    EXPECT_EQ(RotatedClips::Colours(poster), reference);
    EXPECT_NEAR(GetMediaDuration(Out("item_1.mp4")), GetMediaDuration(Path("portrait.mov")), 150);

    // The index comes first, so browsers start playing before the whole file is loaded.
    QFile file(Out("item_1.mp4"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat"));
}

TEST_F(BrowserVideoTest, ReportsProgressAndStopsLeavingNoFile)
{
    std::vector<double> seen;
    ConvertVideoForBrowsers(Path("long.avi"), Out("item_1.mp4"), Out("poster_1.jpg"),
                            {[&](double done) { seen.push_back(done); }, {}});
    ASSERT_GE(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.back(), 0.9);
    EXPECT_LE(seen.back(), 1.0);

    // A stop half-way leaves the earlier conversion as it was and no part of the new one.
    QFile::rename(Out("item_1.mp4"), Out("earlier.mp4"));
    QFile::remove(Out("poster_1.jpg"));
    double reached = 0;
    const TConversionEvents stopHalfWay{[&](double done) { reached = done; }, [&] { return reached >= 0.5; }};
    EXPECT_THROW(ConvertVideoForBrowsers(Path("long.avi"), Out("item_1.mp4"), Out("poster_1.jpg"), stopHalfWay),
                 EAbort);
    EXPECT_LT(reached, 0.9);
    EXPECT_EQ(OutFiles(), QStringList({"earlier.mp4"}));
}

TEST_F(BrowserVideoTest, AnUnreadableClipFailsNamingItAndLeavesNoFile)
{
    try {
        ConvertVideoForBrowsers(Path("text.mov"), Out("item_1.mp4"), Out("poster_1.jpg"));
        FAIL() << "converted a text file";
    } catch (const EInOutError &error) {
        EXPECT_TRUE(error.Message().contains("text.mov")) << error.Message().toStdString();
    }
    EXPECT_EQ(OutFiles(), QStringList());
}

// Quarter-turned phone clips at a phone's size come out upright, poster and all, and readable by everyone as
// the other published files are.
TEST_F(BrowserVideoTest, ConvertsQuarterTurnedPhoneClipsUpright)
{
    const mode_t previousMask = umask(022);
    for (const TTurnCase &clip : TurnCases) {
        SCOPED_TRACE(clip.File);
        const QString media = Out(QString(clip.File) + ".mp4");
        const QString poster = Out(QString(clip.File) + ".jpg");
        ConvertVideoForBrowsers(Path(clip.File), media, poster);
        const QSize upright = clip.Stored.transposed();
        EXPECT_EQ(GetVideoSize(media), upright);
        const QImage posterImage(poster);
        EXPECT_EQ(posterImage.size(), upright);
        EXPECT_EQ(RotatedClips::Colours(posterImage), RotatedClips::Colours(QImage(Reference(Path(clip.File)))));
        EXPECT_EQ(QFileInfo(media).permissions(), QFileInfo(poster).permissions());
        struct stat status
        {
        };
        ASSERT_EQ(stat(QFile::encodeName(media).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0644u);
    }
    umask(previousMask);
}

// A source that cannot be read to its end, or is no video of its own, fails naming itself and leaves nothing.
TEST_F(BrowserVideoTest, DamagedSourcesFailNamingThemselves)
{
    const struct
    {
        const char *File;
        const char *Reason;
    } cases[] = {
        {"cut.mov", "not copied whole"},
        {"no-index.mov", ""},
        {"playlist.mov", ""},
        {"huge.avi", "16000 x 16000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        try {
            ConvertVideoForBrowsers(Path(c.File), Out("item_1.mp4"), Out("poster_1.jpg"));
            ADD_FAILURE() << "converted";
        } catch (const EInOutError &error) {
            EXPECT_TRUE(error.Message().contains(Path(c.File))) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(c.Reason)) << error.Message().toStdString();
        }
        EXPECT_EQ(OutFiles(), QStringList());
    }
    EXPECT_THROW(ProbeVideoFormat(Path("playlist.mov")), EInOutError);
}

// A stream without times is timed from 0 by its frame rate.
TEST_F(BrowserVideoTest, AStreamWithoutTimesStartsAtZero)
{
    ConvertVideoForBrowsers(Path("raw.h264"), Out("item_1.mp4"), Out("poster_1.jpg"));
    EXPECT_NEAR(GetMediaDuration(Out("item_1.mp4")), 1000, 150);
    EXPECT_EQ(GetVideoSize(Out("item_1.mp4")), QSize(64, 36));
}

// Conversions that run side by side keep their encoders to the threads they are given.
TEST_F(BrowserVideoTest, TheEncoderKeepsToItsThreads)
{
    TConversionEvents events;
    events.EncoderThreads = 1;
    ConvertVideoForBrowsers(Path("h264-aac.mkv"), Out("item_1.mp4"), Out("poster_1.jpg"), events);
    QFile file(Out("item_1.mp4"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The encoder states its settings in the stream.
    EXPECT_TRUE(file.readAll().contains(" threads=1 "));
}
