#pragma once

#include "media/FFmpegLib.h"
#include "media/SampleConverter.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Reads one music file as the mixer's sound, block by block, from a position on.
class TAudioDecoder
{
public:
    // Takes over an opened input; raises EInOutError naming `name` when it has no playable sound. Sound before
    // `start` (microseconds from the start of the file) is not read.
    TAudioDecoder(std::unique_ptr<TMediaInput> input, const QString &name, int64_t start = 0);

    // The next block of samples; false at the end of the file.
    bool Read(std::vector<int16_t> &out);

private:
    // `out` holds the sound of the frame just decoded.
    void DropBeforeStart(std::vector<int16_t> &out) const;

    std::unique_ptr<TMediaInput> FInput;
    std::optional<TMediaDecoder> FDecoder;
    TSampleConverter FConverter;
    TFramePtr FFrame;
    AVRational FTimeBase{};
    const int64_t FStart;
    bool FEnded = false;
};
