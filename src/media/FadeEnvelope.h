#pragma once

#include <cstdint>
#include <span>

// Interleaved signed 16-bit samples of one decoded block, with the time of its first frame on the source's time line.
struct TAudioBlock
{
    int16_t *Data = nullptr;
    int64_t ByteSize = 0;
    int64_t Time = 0; // microseconds
    int SampleRate = 0;
    int Channels = 0;
};

// Which halves of the envelope a track wants; a track's "Fade In" and "Fade Out" switch them.
struct TFadeSides
{
    bool In = true;
    bool Out = true;
};

inline constexpr int64_t FadeLength = 3'000'000; // microseconds, both windows
inline constexpr int UnityGain = 256;

// The gain in 256ths of a frame at `time` of a track cut from `begin` to `end` (all microseconds).
int FadeGain(int64_t time, int64_t begin, int64_t end, TFadeSides sides = {});

// Fades the block in over the first 3 seconds after begin and out over the last 3 seconds before end; a frame that
// lies in both windows takes the fade-in gain. Touches nothing outside the block.
void FadeEnvelope(const TAudioBlock &block, int64_t begin, int64_t end, TFadeSides sides = {});

// A track's Volume (0 to 100 percent) as a factor in 256ths.
constexpr int VolumeFactor(int volume)
{
    return volume * UnityGain / 100;
}

// Scales every sample by factor / 256, rounded, and clamped to 16 bits.
void ApplyGain(std::span<int16_t> samples, int factor);
