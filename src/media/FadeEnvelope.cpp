#include "FadeEnvelope.h"

#include <algorithm>

namespace {
// numerator / denominator rounded to the nearest integer, halves to even; both non-negative.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator)
{
    const int64_t quotient = numerator / denominator;
    const int64_t twiceRest = numerator % denominator * 2;
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

// Samples beyond the cut never reach the envelope; should one come, it is silenced rather than inverted.
int WindowGain(int64_t intoWindow)
{
    return static_cast<int>(RoundHalfEven(std::max<int64_t>(intoWindow, 0) * UnityGain, FadeLength));
}

int16_t Scaled(int16_t sample, int gain)
{
    // Right shift of a negative value is arithmetic since C++20.
    const int scaled = (sample * gain + 128) >> 8;
    return static_cast<int16_t>(std::clamp(scaled, -32768, 32767));
}
} // namespace

int FadeGain(int64_t time, int64_t begin, int64_t end, TFadeSides sides)
{
    if (sides.In && time - begin < FadeLength)
        return WindowGain(time - begin);
    if (sides.Out && time > end - FadeLength)
        return WindowGain(end - time);
    return UnityGain;
}

void FadeEnvelope(const TAudioBlock &block, int64_t begin, int64_t end, TFadeSides sides)
{
    if (block.Channels <= 0 || block.SampleRate <= 0)
        return;
    const int64_t frames = block.ByteSize / 2 / block.Channels;
    for (int64_t i = 0; i < frames; ++i) {
        const int64_t time = block.Time + i * 1'000'000 / block.SampleRate;
        const int gain = FadeGain(time, begin, end, sides);
        if (gain == UnityGain)
            continue;
        int16_t *frame = block.Data + i * block.Channels;
        for (int channel = 0; channel < block.Channels; ++channel)
            frame[channel] = Scaled(frame[channel], gain);
    }
}

void ApplyGain(std::span<int16_t> samples, int factor)
{
    if (factor == UnityGain)
        return;
    for (int16_t &sample : samples)
        sample = Scaled(sample, factor);
}
