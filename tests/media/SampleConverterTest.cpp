#include "media/SampleConverter.h"
#include "FFmpegTool.h"
#include "media/FFmpegLib.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {
constexpr int ToneHz = 1000;

struct TDecoded
{
    std::vector<int16_t> Samples;
    int Rate = 0;
    int Channels = 0;
};

TDecoded DecodeAll(const QString &file, TSampleConverter &converter)
{
    TMediaInput input(file);
    TMediaDecoder decoder(input, input.FirstAudioStream());
    const TFramePtr frame = MakeFrame();
    TDecoded decoded;
    while (decoder.DecodeNext(frame.get())) {
        converter.Append(frame.get(), decoded.Samples);
        av_frame_unref(frame.get());
    }
    converter.Append(nullptr, decoded.Samples);
    decoded.Rate = converter.SampleRate();
    decoded.Channels = converter.Channels();
    return decoded;
}

// Rising zero crossings of one channel per second: the tone's pitch, which a wrong rate would move.
double Pitch(const TDecoded &sound, int channel)
{
    int rises = 0;
    int16_t last = 0;
    const size_t frames = sound.Samples.size() / size_t(sound.Channels);
    for (size_t i = 0; i < frames; ++i) {
        const int16_t sample = sound.Samples[i * size_t(sound.Channels) + size_t(channel)];
        rises += last < 0 && sample >= 0 ? 1 : 0;
        last = sample;
    }
    return rises * double(sound.Rate) / double(frames);
}
} // namespace

// Sources of other rates, channel counts and sample formats (packed 16-bit, planar float, 32-bit) come out
// as interleaved 16-bit samples of the asked rate and channels, at the same pitch and length.
TEST(SampleConverter, ConvertsGeneratedFilesToTheAskedRateAndChannels)
{
    struct TCase
    {
        const char *Name;
        int Rate;
        int Channels;
        QStringList Codec;
    };
    const TCase cases[] = {{"mono22k.wav", 22050, 1, {}},
                           {"stereo48k.mp3", 48000, 2, {"-c:a", "libmp3lame"}},
                           {"mono32k.flac", 32000, 1, {"-sample_fmt", "s32"}},
                           {"stereo44k-float.wav", 44100, 2, {"-c:a", "pcm_f32le"}}};
    QTemporaryDir folder;
    for (const TCase &source : cases) {
        SCOPED_TRACE(source.Name);
        const QString file = folder.filePath(source.Name);
        ASSERT_EQ(
            RunFFmpeg(
                QStringList{"-f", "lavfi", "-i",
                            QStringLiteral("sine=frequency=%1:duration=1:sample_rate=%2").arg(ToneHz).arg(source.Rate),
                            "-ac", QString::number(source.Channels)} +
                source.Codec + QStringList{file}),
            QString());

        TSampleConverter mixer(44100, 2);
        const TDecoded heard = DecodeAll(file, mixer);
        EXPECT_EQ(heard.Rate, 44100);
        ASSERT_EQ(heard.Channels, 2);
        // The encoder's padding may add a frame of sound at the edges.
        EXPECT_NEAR(double(heard.Samples.size()) / 2, 44100, 44100 * 0.06);
        EXPECT_NEAR(Pitch(heard, 0), ToneHz, ToneHz * 0.01);
        EXPECT_NEAR(Pitch(heard, 1), ToneHz, ToneHz * 0.01);
        // The tone is at an eighth of full scale; a mono source reaches both sides 3 dB lower.
        EXPECT_TRUE(std::any_of(heard.Samples.begin(), heard.Samples.end(), [](int16_t s) { return s > 2000; }));

        TSampleConverter own;
        const TDecoded kept = DecodeAll(file, own);
        EXPECT_EQ(kept.Rate, source.Rate);
        EXPECT_EQ(kept.Channels, source.Channels);
        EXPECT_NEAR(double(kept.Samples.size()) / source.Channels, source.Rate, source.Rate * 0.06);
        EXPECT_NEAR(Pitch(kept, 0), ToneHz, ToneHz * 0.01);
    }
}
