#pragma once

#include <SDL2/SDL.h>
#include <cstdint>
#include <vector>

// One sound device of its own (SDL), fed with 16-bit stereo samples at 44.1 kHz. Every player opens its
// own, so the movie music, the gallery music and a video's sound never share one.
class TAudioOutput
{
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    TAudioOutput() = default;
    ~TAudioOutput();
    TAudioOutput(const TAudioOutput &) = delete;
    TAudioOutput &operator=(const TAudioOutput &) = delete;

    // Opens the device on first use; false (and logged once) when there is no sound device.
    bool Open();
    bool IsOpen() const { return FDevice != 0; }
    // Queues samples at the given volume (percent); the device starts playing unless paused.
    void Queue(const std::vector<int16_t> &samples, int volumePercent);
    // Milliseconds of sound queued and not yet played.
    int QueuedMs() const;
    void Clear();
    void SetPaused(bool paused);
    void Close();

private:
    SDL_AudioDeviceID FDevice = 0;
    bool FSubsystem = false;
    bool FPaused = false;
    bool FFailureLogged = false;
};
