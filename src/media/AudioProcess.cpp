/*
 * Cuts a time range out of a music file and re-encodes it. TSourceReader decodes 16-bit blocks,
 * each tagged with the position of its first frame. Run keeps the part of each block inside the
 * cut, applies volume and fades, and feeds an encoder writing into a hidden temporary file beside
 * the target. The encoder is made at the first kept block, because only then are the rate and
 * layout known. On success the temporary file is renamed over the target, otherwise it is removed.
 * Progress is reported on each whole-percent change, and cancellation is checked once per block.
 */
#include "AudioProcess.h"

#include "AudioEncoderOutput.h"
#include "FFmpegLib.h"
#include "SampleConverter.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {
constexpr int64_t MicrosecondsPerSecond = 1'000'000;

// The source's sound decoded to interleaved 16-bit samples at its own rate and layout, block by block, each with
// the position of its first frame counted in frames from the start of the stream.
class TSourceReader
{
public:
    // Members are built in declaration order, so FInput is open before FStream is taken from it;
    // the decoder waits in an optional until the stream is known to exist.
    explicit TSourceReader(const QString &file) : FInput(file), FStream(FInput.FirstAudioStream()), FFrame(MakeFrame())
    {
        if (!FStream)
            throw EMediaError(QStringLiteral("The file holds no audio stream."));
        FDecoder.emplace(FInput, FStream);
    }

    // Microseconds; -1 when neither the stream nor the container states it.
    int64_t Length() const
    {
        if (FStream->duration != AV_NOPTS_VALUE && FStream->duration > 0)
            return av_rescale_q(FStream->duration, FStream->time_base, {1, int(MicrosecondsPerSecond)});
        return FInput.Duration();
    }

    int SampleRate() const { return FConverter.SampleRate(); }
    const AVChannelLayout &Layout() const { return FConverter.Layout(); }
    int Channels() const { return FConverter.Channels(); }

    // False at the end of the sound (or where the decoder gives up).
    bool Next(std::vector<int16_t> &samples, int64_t &firstFrame)
    {
        if (!FDecoder->DecodeNext(FFrame.get()))
            return false;
        // The converter takes its rate and layout from the first frame; a later frame that differs
        // would shift the frame positions, so it is refused.
        if (FConverter.IsSetUp() &&
            (FFrame->sample_rate != SampleRate() || FFrame->ch_layout.nb_channels != Channels()))
            throw EMediaError(QStringLiteral("The sound changes its rate or channels within the file."));
        // Only the first block's position comes from a timestamp; each later one adds the frames
        // converted before it.
        if (FNextFrame < 0)
            FNextFrame = FirstFramePosition();
        samples.clear();
        const int converted = FConverter.Append(FFrame.get(), samples);
        av_frame_unref(FFrame.get());
        // Blocks follow each other without gaps, so the cut is exact to the frame whatever the packets' stamps say.
        firstFrame = FNextFrame;
        FNextFrame += converted;
        return true;
    }

private:
    int64_t FirstFramePosition() const
    {
        int64_t stamp = FFrame->best_effort_timestamp;
        if (stamp == AV_NOPTS_VALUE)
            return 0;
        if (FStream->start_time != AV_NOPTS_VALUE)
            stamp -= FStream->start_time;
        // Relative to the stream's start and clamped at 0. With time base 1/90000, start 0 and a
        // stamp of 90000 at 44100 Hz, the result is frame 44100.
        return std::max<int64_t>(0, av_rescale_q(stamp, FStream->time_base, {1, FFrame->sample_rate}));
    }

    TMediaInput FInput;
    AVStream *FStream;
    std::optional<TMediaDecoder> FDecoder;
    TFramePtr FFrame;
    TSampleConverter FConverter;
    int64_t FNextFrame = -1;
};

void CheckTimes(const TAudioCut &cut)
{
    if (cut.BeginTime < 0)
        throw EConvertError(
            QStringLiteral("The begin time (%1 s) lies before the start of the music.").arg(cut.BeginTime));
    if (cut.EndTime <= cut.BeginTime)
        throw EConvertError(QStringLiteral("The end time (%1 s) does not lie after the begin time (%2 s).")
                                .arg(cut.EndTime)
                                .arg(cut.BeginTime));
}

QString BeyondTheEndText(int beginTime)
{
    return QStringLiteral("The begin time (%1 s) lies at or beyond the end of the music.").arg(beginTime);
}

// Beside the target, so the finished file replaces it in one step.
QString PartialTemplate(const QString &target)
{
    const QFileInfo info(target);
    // /music/a.mp3 gives /music/.a.mp3.XXXXXX.part, a hidden name in the same folder whose X's
    // QTemporaryFile replaces.
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX.part");
}

void ReplaceTarget(QTemporaryFile &part, const QString &target)
{
    part.close();
    // QTemporaryFile creates its file for the owner only; the finished copy is opened up to owner
    // write and read for all.
    part.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The part lies in the target's folder, so the rename replaces the target in one step.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(target, QString::fromLocal8Bit(strerror(errno))));
    // Once renamed, the part's name is gone, so QTemporaryFile must not try to remove it.
    part.setAutoRemove(false);
}
} // namespace

TAudioProcess::TAudioProcess(TAudioCut cut, TProgress progress) : FCut(std::move(cut)), FProgress(std::move(progress))
{
}

QString TAudioProcess::EncoderFor(const QString &sourceFile)
{
    const QString extension = QFileInfo(sourceFile).suffix().toLower();
    if (extension == QLatin1String("mp3"))
        return QStringLiteral("libmp3lame");
    if (extension == QLatin1String("aac"))
        return avcodec_find_encoder_by_name("libfaac") ? QStringLiteral("libfaac") : QStringLiteral("aac");
    if (extension == QLatin1String("ac3"))
        return QStringLiteral("ac3");
    if (extension == QLatin1String("flac"))
        return QStringLiteral("flac");
    if (extension == QLatin1String("wma"))
        return QStringLiteral("wmav2");
    return {};
}

void TAudioProcess::Run()
{
    CheckTimes(FCut);
    LoadFFmpegLibraries();
    TSourceReader source(FCut.Source);
    // Microseconds for the length check and the fades; frame bounds are computed per block because
    // the rate is known only after decoding.
    const int64_t begin = FCut.BeginTime * MicrosecondsPerSecond;
    const int64_t end = FCut.EndTime * MicrosecondsPerSecond;
    // An unknown length (-1) skips this check; the loop then raises the same error when no block
    // is kept.
    if (const int64_t length = source.Length(); length >= 0 && begin >= length)
        throw EConvertError(BeyondTheEndText(FCut.BeginTime));

    QTemporaryFile part(PartialTemplate(FCut.Target));
    if (!part.open())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(FCut.Target, part.errorString()));
    const int volume = VolumeFactor(std::clamp(FCut.Volume, 0, 100));
    std::optional<TAudioEncoderOutput> output;
    std::vector<int16_t> samples;
    int64_t first = 0;
    int64_t done = 0;
    while (!FCancelled && source.Next(samples, first)) {
        const int rate = source.SampleRate();
        const int channels = source.Channels();
        // At 44100 Hz with BeginTime 10, beginFrame is 441000. A block at first 440000 holding
        // 2048 frames is kept from 441000 to 442048: 1048 frames, starting 1000 frames into the
        // block.
        const int64_t beginFrame = FCut.BeginTime * int64_t{rate};
        const int64_t endFrame = FCut.EndTime * int64_t{rate};
        const int64_t from = std::max(beginFrame, first);
        const int64_t to = std::min(endFrame, first + int64_t(samples.size()) / channels);
        if (from < to) {
            const std::span<int16_t> kept(samples.data() + (from - first) * channels, size_t(to - from) * channels);
            ApplyGain(kept, volume);
            // The block's start in microseconds places it against the cut's begin and end for the
            // fades.
            FadeEnvelope({kept.data(), int64_t(kept.size_bytes()), from * MicrosecondsPerSecond / rate, rate, channels},
                         begin, end, FCut.Fades);
            if (!output)
                output.emplace(FCut.Target, part.fileName(), EncoderFor(FCut.Source),
                               TAudioInputFormat{rate, source.Layout()});
            output->Write(kept);
            done += to - from;
            Report(done, endFrame - beginFrame);
        }
        // Once a block reaches the end frame, the rest of the source is not decoded.
        if (to >= endFrame)
            break;
    }
    if (FCancelled)
        throw EAbort(AudioCancelledText);
    // No block inside the cut means the begin lies beyond the decoded sound, even where the stated
    // length was unknown or longer.
    if (!output)
        throw EConvertError(BeyondTheEndText(FCut.BeginTime));
    output->Finish();
    output.reset();
    ReplaceTarget(part, FCut.Target);
    // Makes the last report 100, unless 100 was already reported.
    Report(1, 1);
}

void TAudioProcess::Report(int64_t framesDone, int64_t framesTotal)
{
    // 300000 of 441000 frames gives 68; a percentage equal to the last one is dropped, and the
    // total is at least 1.
    const int percent = int(std::min<int64_t>(100, framesDone * 100 / std::max<int64_t>(1, framesTotal)));
    if (percent == FLastPercent)
        return;
    FLastPercent = percent;
    if (FProgress)
        FProgress(*this, percent);
}

bool ConvertAudio(const TAudioCut &cut, QString &errorText, const TAudioProcess::TProgress &progress)
{
    try {
        TAudioProcess(cut, progress).Run();
        return true;
    } catch (...) {
        errorText = CurrentErrorText();
        return false;
    }
}
