/*
 * Tests audio cutting. ConvertAudio takes a TAudioCut (source, target, begin and end in seconds,
 * volume percent, fade sides) and writes the cut, which is checked by decoding it with the ffmpeg
 * program or probing it with ffprobe. MakeFixtures builds the sources with ffmpeg, among them an
 * 80-s WAV whose every sample equals Level, so a decoded sample shows the gain in force at that
 * moment. FadeEnvelope and FadeGain are also tested on small buffers, with times in microseconds,
 * gains from 0 to 256, and samples scaled as (sample x gain + 128) >> 8.
 */
#include "media/AudioProcess.h"
#include "FFmpegTool.h"
#include "MediaSuiteFixture.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {
constexpr int Rate = 44100;
constexpr int16_t Level = 16000;

// A 16-bit stereo WAV of `seconds` whose every sample is `level`, so each sample of a cut shows its gain.
QByteArray ConstantWave(int seconds, int16_t level)
{
    // Stereo 16-bit makes 4 bytes per frame, so 80 s gives 80 x 44100 x 4 = 14,112,000 data bytes.
    const quint32 dataSize = quint32(seconds) * Rate * 4;
    QByteArray wave;
    const auto add32 = [&](quint32 value) { wave.append(reinterpret_cast<const char *>(&value), 4); };
    const auto add16 = [&](quint16 value) { wave.append(reinterpret_cast<const char *>(&value), 2); };
    wave.append("RIFF");
    // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus
    // the data.
    add32(36 + dataSize);
    wave.append("WAVEfmt ");
    add32(16);
    add16(1); // PCM
    add16(2);
    add32(Rate);
    // A byte rate of 44100 x 4 and a block align of 4 fit two 2-byte channels.
    add32(Rate * 4);
    add16(4);
    add16(16);
    wave.append("data");
    add32(dataSize);
    QByteArray samples(qsizetype(dataSize), Qt::Uninitialized);
    for (qsizetype i = 0; i < samples.size(); i += 2)
        qToLittleEndian<qint16>(level, samples.data() + i);
    return wave + samples;
}

// The decoded samples of a file, read back by the ffmpeg program as 16-bit stereo at its own rate.
std::vector<int16_t> DecodedSamples(const QString &file)
{
    QByteArray raw;
    const QString error =
        RunTool(QStringLiteral("ffmpeg"),
                {"-loglevel", "error", "-i", file, "-f", "s16le", "-acodec", "pcm_s16le", "-ac", "2", "-"}, &raw);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // At two bytes per sample, a trailing odd byte is dropped.
    std::vector<int16_t> samples(size_t(raw.size()) / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
    return samples;
}

// One "key=value" fact of the file's first audio stream or container, as ffprobe reports it.
QString Probe(const QString &file, const QString &entry)
{
    QByteArray out;
    const QString error = RunTool(
        QStringLiteral("ffprobe"),
        {"-v", "error", "-select_streams", "a:0", "-show_entries", entry, "-of", "default=nw=1:nk=1", file}, &out);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return QString::fromUtf8(out).trimmed();
}

// Volume is a percent, and fades default to a value-initialised TFadeSides.
TAudioCut Cut(const QString &source, const QString &target, int begin, int end, int volume = 100, TFadeSides fades = {})
{
    TAudioCut cut;
    cut.Source = source;
    cut.Target = target;
    cut.BeginTime = begin;
    cut.EndTime = end;
    cut.Volume = volume;
    cut.Fades = fades;
    return cut;
}

class AudioProcessTest : public TMediaSuiteFixture<AudioProcessTest>
{
public:
    // Builds the shared source files under Path(). It returns the first ffmpeg error text, or an
    // empty string once every file is made.
    static QString MakeFixtures()
    {
        WriteTestFile(Path("constant.wav"), ConstantWave(80, Level));
        // Each named format gets an 8-s 440 Hz stereo sine.
        for (const char *extension : {"mp3", "aac", "ac3", "flac", "wma", "ogg"})
            if (QString error = RunFFmpeg(
                    {"-f", "lavfi", "-i", "sine=f=440:d=8", "-ac", "2", Path(QStringLiteral("sine.") + extension)});
                !error.isEmpty())
                return error;
        if (QString error = RunFFmpeg({"-f", "lavfi", "-i", "sine=f=440:d=20", "-ac", "2", Path("long.mp3")});
            !error.isEmpty())
            return error;
        const QByteArray mp3 = ReadTestFile(Path("long.mp3"));
        // Half of the 20-s MP3's bytes holds about its first 10 s and ends mid-stream.
        WriteTestFile(Path("truncated.mp3"), mp3.left(mp3.size() / 2));
        // Only the 44-byte header is kept, which still claims 80 s of data.
        WriteTestFile(Path("header-only.wav"), ConstantWave(80, Level).left(44));
        // Plain text of 5,400 bytes under an .mp3 name.
        WriteTestFile(Path("text.mp3"), QByteArray("this is not music\n").repeated(300));
        return {};
    }

    // Cuts the constant source into a WAV and returns the decoded cut.
    std::vector<int16_t> CutConstant(int begin, int end, int volume = 100, TFadeSides fades = {})
    {
        // Every call targets the same cut.wav in FOut.
        const TAudioCut cut = Cut(Path("constant.wav"), FOut.filePath("cut.wav"), begin, end, volume, fades);
        QString error;
        EXPECT_TRUE(ConvertAudio(cut, error)) << error.toStdString();
        return DecodedSamples(cut.Target);
    }

    QTemporaryDir FOut;
};

// The left sample of the frame at `seconds` into the cut.
int16_t At(const std::vector<int16_t> &samples, double seconds)
{
    // Samples are interleaved, so frame n's left sample is at index 2n. A -1 stands for a time
    // past the decoded end.
    const size_t frame = size_t(seconds * Rate);
    return frame * 2 < samples.size() ? samples[frame * 2] : int16_t(-1);
}
} // namespace

TEST_F(AudioProcessTest, EnvelopeOfATenToSeventySecondCut)
{
    const std::vector<int16_t> samples = CutConstant(10, 70);
    // 60 s of stereo at 44.1 kHz is 60 x 44100 x 2 = 5,292,000 samples, so the length is exact to
    // the sample.
    ASSERT_EQ(samples.size(), size_t(60) * Rate * 2);
    EXPECT_EQ(At(samples, 0), 0);
    // Halfway through the 3-s fade-in the gain is 128: 16000 x 128 / 256 = 8000.
    EXPECT_EQ(At(samples, 1.5), Level * 128 / 256);
    // Full level runs from the end of the fade-in at 3 s until the fade-out begins at 57 s, 3 s
    // before the end.
    for (const double seconds : {3.0, 3.5, 30.0, 56.9, 57.0})
        EXPECT_EQ(At(samples, seconds), Level) << seconds;
    EXPECT_EQ(At(samples, 58.5), Level * 128 / 256);
    // Both channels of the final frame are silent.
    EXPECT_EQ(samples[samples.size() - 2], 0);
    EXPECT_EQ(samples[samples.size() - 1], 0);
    // Rising and falling without a step back.
    for (size_t frame = 1; frame < size_t(3 * Rate); ++frame)
        ASSERT_GE(samples[frame * 2], samples[frame * 2 - 2]) << frame;
}

TEST_F(AudioProcessTest, FadeFlagsSwitchTheirHalfOfTheEnvelope)
{
    // Each case turns one fade off. With the fade-in off, the first sample keeps the full Level;
    // with the fade-out off, the last sample does.
    struct Case
    {
        bool In, Out;
        int16_t Start, End;
    } cases[] = {{false, true, Level, 0}, {true, false, 0, Level}, {false, false, Level, Level}};
    for (const Case &c : cases) {
        const std::vector<int16_t> samples = CutConstant(10, 20, 100, {c.In, c.Out});
        ASSERT_EQ(samples.size(), size_t(10) * Rate * 2);
        EXPECT_EQ(samples.front(), c.Start) << c.In << c.Out;
        EXPECT_EQ(samples.back(), c.End) << c.In << c.Out;
    }
}

// Begin 0, end 4: frames up to 3 s take the fade-in gain, the rest the fade-out gain.
TEST_F(AudioProcessTest, ShortTrackPrefersTheFadeIn)
{
    const std::vector<int16_t> samples = CutConstant(0, 4);
    ASSERT_EQ(samples.size(), size_t(4) * Rate * 2);
    // Rounded as FadeEnvelope does: (16000 x 213 + 128) >> 8 = 13313 and (16000 x 43 + 128) >> 8 =
    // 2688.
    const auto gained = [](int gain) { return int16_t((Level * gain + 128) >> 8); };
    EXPECT_EQ(At(samples, 2.5), gained(213)); // 2.5 / 3 x 256 = 213.3; the fade-out would give 128
    EXPECT_EQ(At(samples, 3.5), gained(43));  // 0.5 / 3 x 256 = 42.7
}

TEST_F(AudioProcessTest, VolumeScalesEverySample)
{
    struct Case
    {
        int Volume;
        int16_t Middle;
    } cases[] = {{100, Level}, {50, Level / 2}, {0, 0}, {80, int16_t((Level * 204 + 128) >> 8)}};
    for (const Case &c : cases) {
        const std::vector<int16_t> samples = CutConstant(10, 20, c.Volume);
        EXPECT_EQ(At(samples, 5), c.Middle) << c.Volume;
    }
    // VolumeFactor maps a percent onto the 0..256 gain scale.
    EXPECT_EQ(VolumeFactor(50), 128);
    EXPECT_EQ(VolumeFactor(100), 256);
}

TEST(FadeEnvelope, BlockReachingIntoTheFadeOutTouchesOnlyItsOwnFrames)
{
    // A track from 0 to 10 s at 10 frames per second, mono: the block covers 6.5 s .. 8.4 s.
    std::vector<int16_t> buffer(40, 1000);
    // The block holds 20 mono samples, 40 bytes, starting 6.5 s in at 10 frames per second. It
    // points 10 samples into the 40-sample buffer, so a write outside it would show.
    const TAudioBlock block{buffer.data() + 10, 20 * 2, 6'500'000, 10, 1};
    // The track runs from 0 to 10 s, so the fade-out starts at 7 s and frame 5 of the block, at
    // 7.0 s, still has gain 256.
    FadeEnvelope(block, 0, 10'000'000);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(buffer[i], 1000) << "before the block";
        EXPECT_EQ(buffer[30 + i], 1000) << "after the block";
    }
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(buffer[10 + i], 1000) << "up to 7 s the gain is 256, frame " << i;
    EXPECT_EQ(buffer[16], (1000 * 247 + 128) >> 8); // 7.1 s: 2.9 / 3 x 256 = 247.5
    EXPECT_EQ(buffer[29], (1000 * 137 + 128) >> 8); // 8.4 s: 1.6 / 3 x 256 = 136.5
}

TEST(FadeEnvelope, GainsAreRoundedAndSamplesClamped)
{
    // Gain is 0 at the start, 128 halfway through the 3-s fade-in, 256 once it ends, and 128
    // halfway through the fade-out.
    EXPECT_EQ(FadeGain(0, 0, 60'000'000), 0);
    EXPECT_EQ(FadeGain(1'500'000, 0, 60'000'000), 128);
    EXPECT_EQ(FadeGain(3'000'000, 0, 60'000'000), 256);
    EXPECT_EQ(FadeGain(58'500'000, 0, 60'000'000), 128);
    EXPECT_EQ(FadeGain(61'000'000, 0, 60'000'000), 0); // beyond the end: silent, never inverted
    std::vector<int16_t> samples{-32768, 32767, -1, 1, -129};
    // Five samples near 1.5 s at 1,000,000 per second all take gain 128. -32768 gives -16384,
    // 32767 gives (4194176 + 128) >> 8 = 16384, -1 rounds to 0, 1 stays 1, and -129 gives -64.
    FadeEnvelope({samples.data(), 10, 1'500'000, 1'000'000, 1}, 0, 60'000'000);
    EXPECT_EQ(samples, (std::vector<int16_t>{-16384, 16384, 0, 1, -64}));
}

TEST(AudioProcess, EncoderFollowsTheSourceExtension)
{
    struct Case
    {
        const char *File, *Encoder;
    } cases[] = {{"a.mp3", "libmp3lame"}, {"B.MP3", "libmp3lame"}, {"c.aac", "aac"}, {"d.ac3", "ac3"},
                 {"e.flac", "flac"},      {"f.wma", "wmav2"},      {"g.wav", ""},    {"h", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(TAudioProcess::EncoderFor(c.File), QString::fromLatin1(c.Encoder)) << c.File;
}

// Each format of the table, and one the table does not name, comes out in its own format and of the cut's length.
TEST_F(AudioProcessTest, EachFormatIsCutIntoItself)
{
    struct Case
    {
        const char *Extension, *Codec;
    } cases[] = {{"mp3", "mp3"}, {"aac", "aac"}, {"ac3", "ac3"}, {"flac", "flac"}, {"wma", "wmav2"}, {"ogg", "vorbis"}};
    for (const Case &c : cases) {
        const QString target = FOut.filePath(QStringLiteral("cut.") + c.Extension);
        QString error;
        ASSERT_TRUE(ConvertAudio(Cut(Path(QStringLiteral("sine.") + c.Extension), target, 2, 6), error))
            << c.Extension << ": " << error.toStdString();
        EXPECT_EQ(Probe(target, "stream=codec_name"), QLatin1String(c.Codec)) << c.Extension;
        // Length is measured from the decoded samples: count / 2 channels / 44100, and a 2..6 cut
        // should give 4 s.
        const double seconds = double(DecodedSamples(target).size()) / 2 / Rate;
        EXPECT_NEAR(seconds, 4.0, 0.06) << c.Extension;
    }
}

TEST_F(AudioProcessTest, CutOfAnMp3LastsEndMinusBegin)
{
    const QString target = FOut.filePath("cut.mp3");
    QString error;
    ASSERT_TRUE(ConvertAudio(Cut(Path("long.mp3"), target, 5, 17, 80), error)) << error.toStdString();
    // Both the container duration ffprobe reports and the decoded length must be 17 - 5 = 12 s.
    EXPECT_NEAR(Probe(target, "format=duration").toDouble(), 12.0, 0.06);
    EXPECT_NEAR(double(DecodedSamples(target).size()) / 2 / Rate, 12.0, 0.03);
}

TEST_F(AudioProcessTest, RefusedCutsLeaveNoTarget)
{
    // Reason is a fragment the error must contain, and an empty one accepts any non-empty message.
    // A begin at or after the end is refused, and so is a begin at or past the source's length: 80
    // s for constant.wav, nothing for the header-only WAV, and about 10 s for truncated.mp3.
    struct Case
    {
        const char *Source;
        int Begin, End;
        const char *Reason;
    } cases[] = {
        {"constant.wav", 30, 30, "does not lie after"},
        {"constant.wav", 40, 20, "does not lie after"},
        {"constant.wav", 80, 90, "beyond the end"},
        {"constant.wav", 200, 210, "beyond the end"},
        {"header-only.wav", 1, 5, "beyond the end"},
        {"truncated.mp3", 15, 18, "beyond the end"},
        {"text.mp3", 0, 5, ""},
        {"missing.mp3", 0, 5, ""},
    };
    for (const Case &c : cases) {
        const QString target = FOut.filePath("cut.mp3");
        QString error;
        EXPECT_FALSE(ConvertAudio(Cut(Path(c.Source), target, c.Begin, c.End), error)) << c.Source << c.Begin;
        EXPECT_FALSE(error.isEmpty()) << c.Source;
        EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
        // QDir::Hidden also lists hidden files, so no partial or temporary file may remain either.
        EXPECT_EQ(QDir(FOut.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.Source;
    }
}

TEST_F(AudioProcessTest, TruncatedSourceIsCutAsFarAsItGoes)
{
    const QString target = FOut.filePath("cut.mp3");
    QString error;
    ASSERT_TRUE(ConvertAudio(Cut(Path("truncated.mp3"), target, 2, 8), error)) << error.toStdString();
    // The truncated file still holds about its first 10 s, so a 2..8 cut comes out a full 6 s.
    EXPECT_NEAR(double(DecodedSamples(target).size()) / 2 / Rate, 6.0, 0.06);
}

// A cancelled or failed cut keeps the previous edited copy and leaves no part file beside it.
TEST_F(AudioProcessTest, CancelFromTheCallbackKeepsThePreviousCopy)
{
    const QString target = FOut.filePath("cut.wav");
    WriteTestFile(target, "previous copy");
    QString error;
    std::vector<int> reports;
    const bool converted =
        ConvertAudio(Cut(Path("constant.wav"), target, 10, 70), error, [&](TAudioProcess &process, int percent) {
            reports.push_back(percent);
            // Cancel is called from inside the progress callback once 20% is reported.
            if (percent >= 20)
                process.Cancel();
        });
    EXPECT_FALSE(converted);
    EXPECT_EQ(error, AudioCancelledText);
    ASSERT_FALSE(reports.empty());
    // A last report below 30 shows the cut stopped soon after the cancel instead of running on.
    EXPECT_LT(reports.back(), 30);
    EXPECT_EQ(ReadTestFile(target), "previous copy");
    // The earlier target is the only file left, with its old contents.
    EXPECT_EQ(QDir(FOut.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cut.wav"});
}

TEST_F(AudioProcessTest, ProgressRisesToOneHundred)
{
    std::vector<int> reports;
    QString error;
    ASSERT_TRUE(ConvertAudio(Cut(Path("long.mp3"), FOut.filePath("cut.mp3"), 0, 10), error,
                             [&](TAudioProcess &, int percent) { reports.push_back(percent); }));
    // Expects at least ten reports, never decreasing, and ending at exactly 100.
    ASSERT_GE(reports.size(), 10u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 100);
}

// Two tracks encoded at once on two threads come out as each does alone.
TEST_F(AudioProcessTest, TwoCutsAtOnceOnTwoThreads)
{
    const auto cut = [&](const QString &name, int volume) {
        QString error;
        const bool converted = ConvertAudio(Cut(Path("constant.wav"), FOut.filePath(name), 1, 9, volume), error);
        return converted ? QString() : error;
    };
    // std::launch::async runs each cut on its own thread at the same time.
    auto first = std::async(std::launch::async, cut, QStringLiteral("a.wav"), 100);
    auto second = std::async(std::launch::async, cut, QStringLiteral("b.wav"), 50);
    EXPECT_EQ(first.get(), QString());
    EXPECT_EQ(second.get(), QString());
    const std::vector<int16_t> a = DecodedSamples(FOut.filePath("a.wav"));
    const std::vector<int16_t> b = DecodedSamples(FOut.filePath("b.wav"));
    ASSERT_EQ(a.size(), b.size());
    // At 4 s into the 8-s cut both files are past the fade-in and before the fade-out at 5 s, so
    // only volume shows: 16000 and 8000.
    EXPECT_EQ(At(a, 4), Level);
    EXPECT_EQ(At(b, 4), Level / 2);
}
