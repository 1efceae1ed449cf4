/*
 * Runs the media helpers against small files that MakeFixtures builds with the ffmpeg program
 * under the names given to Path. Every test then reads those files by name. The duration, size and
 * frame-grab tests rely on clip.mp4 being 640x360, 2.5 s long, and red, then blue, then green.
 * Damaged variants (truncated, empty, text, zeroed pictures, wrong extension, audio only) check
 * the fallback values and that a failed grab leaves its target untouched. Two tests open
 * TMediaInput against local servers that stall or trickle, and the rest check name, time and text
 * conversions with no media at all.
 */
#include "media/VideoUtils.h"
#include "FFmpegTool.h"
#include "MediaSuiteFixture.h"
#include "media/FFmpegLib.h"
#include "platform/LocalHttpServer.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTcpServer>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Media files made once for the suite with the ffmpeg program.
class VideoUtilsTest : public TMediaSuiteFixture<VideoUtilsTest>
{
public:
    // Returns an empty string on success or the first error text. All four ffmpeg runs happen
    // before any result is checked, so a failure in one still leaves the others' files written.
    static QString MakeFixtures()
    {
        // Each "-f lavfi" input is a generated source described by the filter text after "-i", so
        // no input media is needed.
        const QString lavfi = QStringLiteral("lavfi");
        // Frame 1 red, frame 2 blue, the rest green: 50 frames at 20 per second, 2.5 s.
        const QString clip =
            RunFFmpeg({"-f", lavfi, "-i", "color=c=red:s=640x360:r=20:d=0.05", "-f", lavfi, "-i",
                       "color=c=blue:s=640x360:r=20:d=0.05", "-f", lavfi, "-i", "color=c=green:s=640x360:r=20:d=2.4",
                       "-filter_complex", "[0:v][1:v][2:v]concat=n=3:v=1[v]", "-map", "[v]", "-pix_fmt", "yuv420p",
                       Path("clip.mp4")});
        // AAC audio in an MP4 with no video stream, so the size falls back to 4x3 and a grab fails
        // even though the file opens.
        const QString audio = RunFFmpeg({"-f", lavfi, "-i", "sine=d=1", "-c:a", "aac", Path("audio.mp4")});
        // A WAV with a stated duration of 1000 ms and no video stream.
        const QString wave = RunFFmpeg({"-f", lavfi, "-i", "sine=d=1", Path("tone.wav")});
        // A raw H.264 stream states no duration.
        const QString raw = RunFFmpeg(
            {"-f", lavfi, "-i", "testsrc=s=64x36:r=20:d=1", "-pix_fmt", "yuv420p", "-f", "h264", Path("raw.h264")});
        // The order clip, audio, wave, raw decides which error is reported when several fail.
        for (const QString &error : {clip, audio, wave, raw})
            if (!error.isEmpty())
                return error;

        // The whole clip is read back so the truncated and zeroed copies are made from exactly the
        // same bytes.
        QFile source(Path("clip.mp4"));
        if (!source.open(QIODevice::ReadOnly))
            return source.errorString();
        const QByteArray bytes = source.readAll();
        // Both copies hold the MP4 bytes unchanged: the .mov copy reads like the MP4, while the
        // .avi copy is refused by its extension alone (see GrabbableExtensions).
        for (const char *name : {"clip.mov", "clip.avi"})
            if (!QFile::copy(Path("clip.mp4"), Path(name)))
                return QStringLiteral("cannot copy %1").arg(name);
        // The index of an MP4 written by ffmpeg sits at its end, so the first half alone cannot be opened.
        WriteFile(Path("truncated.mp4"), bytes.left(bytes.size() / 2));
        // A zero-byte file.
        WriteFile(Path("empty.mp4"), {});
        // 5000 bytes of plain text (25 bytes repeated 200 times) that hold no media.
        WriteFile(Path("text.mp4"), QByteArray("this is not a video file\n").repeated(200));
        // The container and its sizes still read (640x360 in the size test), but no frame can be
        // decoded, so a grab fails.
        WriteFile(Path("undecodable.mp4"), WithPictureDataZeroed(bytes));
        // An empty string means every fixture was written.
        return {};
    }

    // Keeps the container and its index intact but blanks every coded picture.
    static QByteArray WithPictureDataZeroed(QByteArray bytes)
    {
        // The box starts 4 bytes before its "mdat" type tag, because its 32-bit size field comes
        // first.
        const qsizetype box = bytes.indexOf("mdat") - 4;
        const auto header = reinterpret_cast<const uchar *>(bytes.constData() + box);
        // Builds the big-endian 32-bit size. The first byte is widened to qsizetype so that
        // shifting a high byte by 24 cannot overflow int; bytes 00 01 00 08 give 65544.
        const qsizetype size = (qsizetype{header[0]} << 24) | (header[1] << 16) | (header[2] << 8) | header[3];
        // Skips the 8-byte box header (size and type) and zeroes the payload up to the box end, so
        // offsets held in the index stay valid.
        std::fill(bytes.begin() + box + 8, bytes.begin() + box + size, '\0');
        return bytes;
    }

    // Reports nothing and writes nothing when the file cannot be opened. Later comparisons then
    // catch the difference.
    static void WriteFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // Gives an empty array when the file cannot be opened, so a check against expected contents
    // fails instead of stopping the test.
    static QByteArray ReadFile(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Durations are in milliseconds. Anything that cannot be opened, or states no duration, gives 0;
// raw.h264 decodes but still gives 0. missing.mp4 is never written.
TEST_F(VideoUtilsTest, DurationInMillisecondsOrZero)
{
    const struct
    {
        const char *File;
        int32_t Duration;
    } cases[] = {{"clip.mp4", 2500}, {"clip.mov", 2500}, {"tone.wav", 1000},   {"raw.h264", 0},
                 {"empty.mp4", 0},   {"text.mp4", 0},    {"truncated.mp4", 0}, {"missing.mp4", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(GetMediaDuration(Path(c.File)), c.Duration) << c.File;
}

// The ratio text is the unreduced width and height (640:360, not a reduced form). Without a
// readable video stream the size is 4x3 and the ratio text is empty. The zeroed-picture file still
// reports its size because only picture data was blanked.
TEST_F(VideoUtilsTest, SizeAndRatioOfFirstVideoStream)
{
    const struct
    {
        const char *File;
        QSize Size;
        const char *Ratio;
    } cases[] = {{"clip.mp4", {640, 360}, "640:360"}, {"clip.mov", {640, 360}, "640:360"},
                 {"raw.h264", {64, 36}, "64:36"},     {"undecodable.mp4", {640, 360}, "640:360"},
                 {"audio.mp4", {4, 3}, ""},           {"tone.wav", {4, 3}, ""},
                 {"empty.mp4", {4, 3}, ""},           {"text.mp4", {4, 3}, ""},
                 {"truncated.mp4", {4, 3}, ""},       {"missing.mp4", {4, 3}, ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(GetVideoSize(Path(c.File)), c.Size) << c.File;
        EXPECT_EQ(GetVideoRatioText(Path(c.File)), QString::fromLatin1(c.Ratio)) << c.File;
    }
}

// Skip n yields frame n+1, so skip 0 is red and skip 1 blue, and leaving the argument out behaves
// like skip 1. The tolerance of 60 per channel allows for the colour change of the yuv420p
// encoding.
TEST_F(VideoUtilsTest, GrabSavesTheFrameAfterTheSkippedOnesAsBmpOfTheVideoSize)
{
    // The first frame is red, the second blue, the rest green. Skip -1 leaves the argument out.
    struct Case
    {
        int Skip;
        QColor Expected;
    } cases[] = {{-1, QColor(0, 0, 255)}, {0, QColor(255, 0, 0)}, {1, QColor(0, 0, 255)}, {2, QColor(0, 128, 0)}};
    for (const Case &c : cases) {
        // One target per case, so an earlier grab's file cannot satisfy a later check.
        const QString target = Path(QStringLiteral("grab%1.bmp").arg(c.Skip));
        ASSERT_TRUE(c.Skip < 0 ? GrabVideoFrame(Path("clip.mp4"), target)
                               : GrabVideoFrame(Path("clip.mp4"), target, c.Skip))
            << c.Skip;

        QImageReader reader(target);
        // The reader names the format it detects, so the file written must be a BMP whatever else
        // could carry the name.
        EXPECT_EQ(reader.format(), "bmp");
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(640, 360));
        // The centre pixel keeps clear of any edge effects of scaling or encoding.
        const QColor centre = image.pixelColor(320, 180);
        // Pointers to the QColor member functions let one loop compare all three channels.
        for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
            const int expected = (c.Expected.*channel)();
            EXPECT_NEAR((centre.*channel)(), expected, 60) << "skip " << c.Skip;
        }
    }
}

// Covers each failure kind: wrong extension, no video, empty, not media, cut off, absent, and
// undecodable pictures. The last check looks for any file named after a target with an extra
// suffix, such as a temporary one written beside it.
TEST_F(VideoUtilsTest, FailedGrabWritesNothingAndKeepsAnOldTarget)
{
    const char *files[] = {"clip.avi",      "audio.mp4",   "empty.mp4",      "text.mp4",
                           "truncated.mp4", "missing.mp4", "undecodable.mp4"};
    const QString target = Path("old.bmp");
    for (const char *file : files) {
        // Rewritten each round so every failure is checked against the same old contents.
        WriteFile(target, "previous");
        EXPECT_FALSE(GrabVideoFrame(Path(file), target)) << file;
        EXPECT_EQ(ReadFile(target), "previous") << file;
    }
    EXPECT_EQ(QDir(Folder->path()).entryList({"*.bmp.*"}, QDir::Files), QStringList()) << "temporary file left behind";
}

// Of the three failures, only the file that does not exist reaches the log. The .avi name and the
// audio-only file fail without a log line.
TEST_F(VideoUtilsTest, GrabLogsOnlyFilesThatCannotBeOpened)
{
    const QString logFolder = Path("Log");
    // Logging is stopped before log1.txt is read back, so the grabs are the only entries under
    // test.
    TZelLog::Start(logFolder);
    GrabVideoFrame(Path("clip.avi"), Path("a.bmp"));
    GrabVideoFrame(Path("audio.mp4"), Path("b.bmp"));
    GrabVideoFrame(Path("missing.mp4"), Path("c.bmp"));
    TZelLog::Stop();

    // Log lines end with CR LF, and empty pieces are skipped so a trailing separator adds no line.
    const QStringList lines =
        QString::fromUtf8(ReadFile(QDir(logFolder).filePath("log1.txt"))).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith("  [Error]: ***File load error: No such file or directory"))
        << lines[0].toStdString();
}

// A name with a protocol prefix is taken whole as a local path that does not exist, so the
// fallbacks 4x3 and 0 come back instead of the clip's values.
TEST_F(VideoUtilsTest, LocalNamesAreNeverReadAsOtherProtocols)
{
    // Without the file protocol forced, FFmpeg would read the clip through its "concat" protocol.
    const QString name = QStringLiteral("concat:") + Path("clip.mp4");
    EXPECT_EQ(GetVideoSize(name), QSize(4, 3));
    EXPECT_EQ(GetMediaDuration(name), 0);
}

// The 300 ms argument bounds how long a read may stall. The server accepts the connection but
// never replies, so the open must throw EMediaError.
TEST(VideoInputTest, SilentServerIsGivenUp)
{
    LoadFFmpegLibraries();
    // The listening socket completes connections but never answers: the read stalls.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(server.serverPort());
    // The temporary TMediaInput is constructed only for its open, which is expected to throw.
    EXPECT_THROW(TMediaInput(address, std::chrono::milliseconds(300)), EMediaError);
}

// The second limit (1 s) ends the open, because steady bytes keep the 30 s stall limit from ever
// running out.
TEST(VideoInputTest, TricklingServerIsGivenUpAtTheDeadline)
{
    LoadFFmpegLibraries();
    TLocalHttpServer server; // one byte every 100 ms: the stall time-out alone would never end the read
    // The open runs on another thread so this thread can keep processing Qt events, which the
    // local server created on this thread needs in order to send its bytes.
    auto opened = std::async(std::launch::async, [&] {
        TMediaInput(server.Url("/trickle.mp4"), std::chrono::seconds(30), std::chrono::seconds(1));
    });
    while (opened.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // get rethrows the exception raised inside the asynchronous open.
    EXPECT_THROW(opened.get(), EMediaError);
}

// The extension is compared without regard to case and must be the final suffix. A bare "mp4"
// without a dot, a trailing ".bak" and a web address ending in a query are all refused.
TEST(VideoUtilsFileKindTest, GrabbableExtensions)
{
    const struct
    {
        const char *Name;
        bool Grabbable;
    } cases[] = {{"a.flv", true},  {"a.F4V", true}, {"/x/y.Mp4", true},   {"http://h/v.mp4", true},
                 {"a.MOV", true},  {"a.ts", true},  {"a.MPG", true},      {"a.mpeg", true},
                 {"a.avi", false}, {"mp4", false},  {"a.mp4.bak", false}, {"http://h/v.mp4?x", false}};
    for (const auto &c : cases)
        EXPECT_EQ(IsFrameGrabbable(c.Name), c.Grabbable) << c.Name;
}

// 3723004000 µs is 1 h 2 min 3 s 4 ms. 999999 µs shows 999 ms because part milliseconds are
// dropped, and 59999999 µs shows 59 s for the same reason. 90000000000 µs is 25 h, so hours do not
// wrap at 24.
TEST(VideoTimeTextTest, FormatMediaTime)
{
    const struct
    {
        int64_t Microseconds;
        bool WithMilliseconds;
        const char *Text;
    } cases[] = {{3723004000, true, "01:02:03.004"}, {3723004000, false, "01:02:03"},  {0, true, "00:00:00.000"},
                 {999999, true, "00:00:00.999"},     {90000000000, false, "25:00:00"}, {59999999, false, "00:00:59"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatMediaTime(c.Microseconds, c.WithMilliseconds), QString::fromLatin1(c.Text)) << c.Microseconds;
}

// 360001 s is 100 h 0 min 1 s, so the hours field widens past two digits.
TEST(VideoTimeTextTest, FormatSeconds)
{
    const struct
    {
        int Seconds;
        const char *Text;
    } cases[] = {{59, "00:00:59"}, {0, "00:00:00"}, {3723, "01:02:03"}, {360001, "100:00:01"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatSeconds(c.Seconds), QString::fromLatin1(c.Text)) << c.Seconds;
}

// A leading colon and a doubled colon are tolerated (both give 3723), but a trailing colon, fewer
// than three parts, non-digits, or hours too many to fit the int result (99999999 × 3600) throw
// EConvertError.
TEST(VideoTimeTextTest, ParseHMS)
{
    const struct
    {
        const char *Text;
        int Seconds;
    } cases[] = {{"01:02:03", 3723}, {"00:00:59", 59}, {"1::2:3", 3723}, {":1:2:3", 3723}, {"100:00:01", 360001}};
    for (const auto &c : cases)
        EXPECT_EQ(ParseHMS(c.Text), c.Seconds) << c.Text;
    for (const char *text : {"", "01:02", "1:2:", "a:b:c", "1:2:x", "99999999:0:0"})
        EXPECT_THROW(ParseHMS(text), EConvertError) << text;
}

// Formatting and parsing invert each other, including the last second of a day (86399) and a
// 100-hour value.
TEST(VideoTimeTextTest, FormattedTimesReadBack)
{
    for (const int seconds : {0, 59, 3723, 86399, 360001})
        EXPECT_EQ(ParseHMS(FormatSeconds(seconds)), seconds);
}
} // namespace
