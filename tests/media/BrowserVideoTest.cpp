#include "media/BrowserVideo.h"
#include "MediaSuiteFixture.h"
#include "RotatedClips.h"
#include "media/VideoUtils.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {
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
