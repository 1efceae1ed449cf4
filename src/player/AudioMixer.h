#pragma once

#include <SDL2/SDL.h>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// One source of sound of a player (movie music, gallery music, a video's sound): 16-bit stereo samples
// at 44.1 kHz waiting to be mixed, with its own volume and pause.
class TAudioStream
{
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    void Push(const std::vector<int16_t> &samples);
    // Milliseconds of sound waiting.
    int QueuedMs() const;
    void Clear();
    void SetPaused(bool paused);
    bool IsPaused() const;
    void SetVolume(int percent);
    // Adds up to `count` waiting samples into `sum` (nothing while paused).
    void MixInto(int32_t *sum, int count);
    // Called on the device's thread, outside the stream's lock, whenever MixInto has taken samples.
    void SetOnTaken(std::function<void()> onTaken);

private:
    mutable std::mutex FLock;
    std::deque<int16_t> FSamples;
    std::function<void()> FOnTaken;
    bool FPaused = false;
    int FVolume = 100;
};

// The one sound device of a player (SDL_OpenAudioDevice), mixing its streams.
class TAudioMixer
{
public:
    TAudioMixer() = default;
    ~TAudioMixer();
    TAudioMixer(const TAudioMixer &) = delete;
    TAudioMixer &operator=(const TAudioMixer &) = delete;

    // Opens the device on first use; false (logged once) when there is no sound device to be had.
    bool Open();
    bool IsOpen() const { return FDevice != 0; }
    std::shared_ptr<TAudioStream> AddStream();
    void RemoveStream(const std::shared_ptr<TAudioStream> &stream);

private:
    static void Fill(void *mixer, Uint8 *bytes, int length);
    void Close();

    std::mutex FLock;
    std::vector<std::shared_ptr<TAudioStream>> FStreams;
    std::vector<int32_t> FSum;
    SDL_AudioDeviceID FDevice = 0;
    bool FSubsystem = false;
    bool FFailureLogged = false;
};
