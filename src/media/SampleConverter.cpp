/*
 * Wraps an FFmpeg resampler that turns decoded sound frames into interleaved 16-bit samples.
 * Append builds the resampler from the first frame it is given. The input side uses that frame's
 * layout, format and rate. The output side uses either the fixed rate and channels from the
 * constructor or, for the default converter, a copy of the source's own. Later frames, and the
 * final flush with nullptr, go through that same resampler.
 */
#include "SampleConverter.h"

#include <algorithm>

namespace {
// A frame that does not say which channels it holds gets the usual layout for their number (stereo for none).
void FrameLayout(const AVFrame &frame, AVChannelLayout &layout)
{
    const int channels = frame.ch_layout.nb_channels > 0 ? frame.ch_layout.nb_channels : 2;
    // Only a layout that names its channels is copied; a failed copy is raised with FFmpeg's text.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame.ch_layout.nb_channels <= 0)
        av_channel_layout_default(&layout, channels);
    else if (const int copied = av_channel_layout_copy(&layout, &frame.ch_layout); copied < 0)
        throw EMediaError(FFmpegErrorText(copied));
}
} // namespace

// Turning FKeepsSource off makes SetUp keep this rate and this layout instead of copying the
// source's.
TSampleConverter::TSampleConverter(int sampleRate, int channels) : FSampleRate(sampleRate), FKeepsSource(false)
{
    av_channel_layout_default(&FLayout.Value, channels);
}

void TSampleConverter::SetUp(const AVFrame &frame)
{
    TChannelLayout source;
    FrameLayout(frame, source.Value);
    if (FKeepsSource) {
        FSampleRate = frame.sample_rate;
        // The default layout is released before the source's layout is copied over it.
        av_channel_layout_uninit(&FLayout.Value);
        if (const int copied = av_channel_layout_copy(&FLayout.Value, &source.Value); copied < 0)
            throw EMediaError(FFmpegErrorText(copied));
    }
    FResampler = MakeResampler({source.Value, static_cast<AVSampleFormat>(frame.format), frame.sample_rate},
                               {FLayout.Value, AV_SAMPLE_FMT_S16, FSampleRate});
}

int TSampleConverter::Append(const AVFrame *frame, std::vector<int16_t> &out)
{
    if (frame && !FResampler)
        SetUp(*frame);
    // A flush before any frame has nothing to drain and gives 0.
    if (!FResampler)
        return 0;
    const int inputFrames = frame ? frame->nb_samples : 0;
    // This is an upper bound on the output frames for this input plus whatever is still buffered,
    // so out is grown by that much and then shrunk to what swr_convert made.
    const int room = swr_get_out_samples(FResampler.get(), inputFrames);
    if (room < 0)
        throw EMediaError(FFmpegErrorText(room));
    if (room == 0)
        return 0;
    const size_t start = out.size();
    const size_t channels = size_t(Channels());
    out.resize(start + size_t(room) * channels);
    uint8_t *target = reinterpret_cast<uint8_t *>(out.data() + start);
    const int made = swr_convert(FResampler.get(), &target, room,
                                 frame ? const_cast<const uint8_t **>(frame->extended_data) : nullptr, inputFrames);
    // On an error, out goes back to its old size before the error is raised.
    out.resize(start + size_t(std::max(0, made)) * channels);
    if (made < 0)
        throw EMediaError(FFmpegErrorText(made));
    return made;
}
