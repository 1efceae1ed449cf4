/*
 * Plays 16-bit stereo sound on an SDL device of its own without a callback: Queue hands samples to
 * SDL_QueueAudio, and SDL plays them in order. Volume is applied as the samples are queued. The
 * pause state is remembered even without a device, so a device opened later starts in that state.
 */
#include "AudioOutput.h"

#include "support/ZelLog.h"

#include <algorithm>

TAudioOutput::~TAudioOutput()
{
    Close();
}

bool TAudioOutput::Open()
{
    if (FDevice)
        return true;
    if (!FSubsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (!FFailureLogged)
                LogError(QStringLiteral("Player: no sound: %1").arg(QString::fromUtf8(SDL_GetError())));
            FFailureLogged = true;
            return false;
        }
        FSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Channels;
    wanted.samples = 2048;
    FDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!FDevice) {
        if (!FFailureLogged)
            LogError(QStringLiteral("Player: no sound device: %1").arg(QString::fromUtf8(SDL_GetError())));
        FFailureLogged = true;
        return false;
    }
    // Applies a SetPaused made before the device was open.
    SDL_PauseAudioDevice(FDevice, FPaused ? 1 : 0);
    return true;
}

void TAudioOutput::Queue(const std::vector<int16_t> &samples, int volumePercent)
{
    if (!FDevice || samples.empty())
        return;
    // At 100 or more the samples are queued unchanged. Below 100 a scaled copy is queued, and a
    // negative volume counts as 0, which is silence.
    if (volumePercent >= 100) {
        SDL_QueueAudio(FDevice, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
        return;
    }
    std::vector<int16_t> scaled(samples.size());
    const int volume = std::max(0, volumePercent);
    std::transform(samples.begin(), samples.end(), scaled.begin(),
                   [volume](int16_t sample) { return int16_t(sample * volume / 100); });
    SDL_QueueAudio(FDevice, scaled.data(), Uint32(scaled.size() * sizeof(int16_t)));
}

int TAudioOutput::QueuedMs() const
{
    if (!FDevice)
        return 0;
    const Uint32 bytes = SDL_GetQueuedAudioSize(FDevice);
    // One second is 44100 * 2 * 2 = 176400 bytes, so 17640 queued bytes give 100 ms.
    return int(qint64(bytes) * 1000 / (SampleRate * Channels * qint64(sizeof(int16_t))));
}

void TAudioOutput::Clear()
{
    if (FDevice)
        SDL_ClearQueuedAudio(FDevice);
}

void TAudioOutput::SetPaused(bool paused)
{
    // Kept even without a device, for Open to apply later.
    FPaused = paused;
    if (FDevice)
        SDL_PauseAudioDevice(FDevice, paused ? 1 : 0);
}

void TAudioOutput::Close()
{
    if (FDevice) {
        SDL_CloseAudioDevice(FDevice);
        FDevice = 0;
    }
    if (FSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        FSubsystem = false;
    }
}
