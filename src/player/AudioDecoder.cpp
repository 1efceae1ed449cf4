/*
 * Decodes the best audio stream of a media input, frame by frame, into 16-bit stereo samples at
 * the stream rate, through TSampleConverter. Each Read decodes until a block has samples or the
 * file ends, and samples lying before the start position are cut from the block.
 */
#include "AudioDecoder.h"

#include "AudioMixer.h"
#include "support/Exceptions.h"

#include <algorithm>

namespace {
// Microseconds per second: the start and the frame times are compared in microseconds.
constexpr int64_t Second = 1'000'000;
} // namespace

TAudioDecoder::TAudioDecoder(std::unique_ptr<TMediaInput> input, const QString &name, int64_t start)
    : FInput(std::move(input)), FConverter(TAudioStream::SampleRate, TAudioStream::Channels), FFrame(MakeFrame()),
      FStart(start)
{
    const AVStream *stream = FInput->BestStream(AVMEDIA_TYPE_AUDIO);
    try {
        if (stream)
            FDecoder.emplace(*FInput, stream);
    } catch (const EMediaError &) {
        // A decoder that cannot be built counts as no stream, so both cases raise the same
        // EInOutError.
        stream = nullptr;
    }
    if (!stream)
        throw EInOutError(QStringLiteral("%1: no playable sound").arg(name));
    FTimeBase = stream->time_base;
    // Landing a little early is put right by dropping what lies before the start.
    if (start > 0)
        FInput->SeekBefore(start);
}

bool TAudioDecoder::Read(std::vector<int16_t> &out)
{
    out.clear();
    // A frame whose sound lies wholly before the start leaves `out` empty, so the loop decodes the
    // next frame.
    while (out.empty() && !FEnded) {
        if (!FDecoder->DecodeNext(FFrame.get())) {
            // What the resampler still holds ends the file.
            FConverter.Append(nullptr, out);
            FEnded = true;
            break;
        }
        FConverter.Append(FFrame.get(), out);
        DropBeforeStart(out);
        // Releases the frame's buffers before DecodeNext fills it again.
        av_frame_unref(FFrame.get());
    }
    return !out.empty();
}

void TAudioDecoder::DropBeforeStart(std::vector<int16_t> &out) const
{
    const int64_t stamp = FFrame->best_effort_timestamp;
    if (FStart <= 0 || stamp == AV_NOPTS_VALUE)
        return;
    const int64_t time = av_rescale_q(stamp, FTimeBase, AVRational{1, int(Second)});
    if (time >= FStart)
        return;
    // A frame at 9.9 s with a start of 10 s gives 0.1 s * 44100 = 4410 frames, so 8820 samples are
    // dropped, never more than the block holds.
    const int64_t frames = (FStart - time) * TAudioStream::SampleRate / Second;
    const size_t drop = std::min(out.size(), size_t(frames) * TAudioStream::Channels);
    out.erase(out.begin(), out.begin() + qsizetype(drop));
}
