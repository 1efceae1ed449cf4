#pragma once

#include "FFmpegLib.h"

#include <cstdint>
#include <vector>

// Turns decoded sound frames into interleaved signed 16-bit samples, of a given rate and channel count or of the
// source's own. The resampler is set up from the first frame.
class TSampleConverter
{
public:
    // Keeps the source's rate and channels.
    TSampleConverter() = default;
    TSampleConverter(int sampleRate, int channels);

    // Appends the frame's samples to `out`, or with nullptr what the resampler still holds; returns the frames
    // appended. Raises EMediaError with FFmpeg's text.
    int Append(const AVFrame *frame, std::vector<int16_t> &out);

    bool IsSetUp() const { return FResampler != nullptr; }
    // Of the output; valid once set up.
    int SampleRate() const { return FSampleRate; }
    const AVChannelLayout &Layout() const { return FLayout.Value; }
    int Channels() const { return FLayout.Value.nb_channels; }

private:
    void SetUp(const AVFrame &frame);

    TSwrContextPtr FResampler;
    TChannelLayout FLayout;
    int FSampleRate = 0;
    bool FKeepsSource = true;
};
