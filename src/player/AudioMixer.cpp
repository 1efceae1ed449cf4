/*
 * Mixes the sound of several streams on one SDL device. Each stream queues samples under its own
 * lock. On the device's thread, Fill holds the mixer's lock, zeroes a 32-bit sum, lets every
 * stream add its waiting samples at its own volume, and then clamps the sum into 16-bit output.
 * The mixer's lock is always taken before a stream's lock. Open initialises the audio subsystem
 * once and opens the device, and the destructor closes both.
 */
#include "AudioMixer.h"

#include "support/ZelLog.h"

#include <algorithm>

void TAudioStream::Push(const std::vector<int16_t> &samples)
{
    std::lock_guard lock(FLock);
    FSamples.insert(FSamples.end(), samples.begin(), samples.end());
}

int TAudioStream::QueuedMs() const
{
    std::lock_guard lock(FLock);
    // 8820 waiting samples give 8820 * 1000 / (44100 * 2) = 100 ms.
    return int(qint64(FSamples.size()) * 1000 / (SampleRate * Channels));
}

void TAudioStream::Clear()
{
    std::lock_guard lock(FLock);
    FSamples.clear();
}

void TAudioStream::SetPaused(bool paused)
{
    std::lock_guard lock(FLock);
    FPaused = paused;
}

bool TAudioStream::IsPaused() const
{
    std::lock_guard lock(FLock);
    return FPaused;
}

void TAudioStream::SetVolume(int percent)
{
    std::lock_guard lock(FLock);
    FVolume = std::clamp(percent, 0, 100);
}

void TAudioStream::MixInto(int32_t *sum, int count)
{
    std::function<void()> onTaken;
    {
        std::lock_guard lock(FLock);
        if (FPaused)
            return;
        // When fewer samples wait than `count`, the rest of the sum is left as it is, so this
        // stream adds silence there.
        const int taken = std::min(count, int(FSamples.size()));
        for (int i = 0; i < taken; ++i)
            sum[i] += FSamples[size_t(i)] * FVolume / 100;
        FSamples.erase(FSamples.begin(), FSamples.begin() + taken);
        // The listener fires only when samples were taken, not while paused or when the queue is
        // empty.
        if (taken > 0)
            onTaken = FOnTaken;
    }
    // Outside the lock: the listener may wait for a lock under which the stream is read.
    if (onTaken)
        onTaken();
}

void TAudioStream::SetOnTaken(std::function<void()> onTaken)
{
    std::lock_guard lock(FLock);
    FOnTaken = std::move(onTaken);
}

TAudioMixer::~TAudioMixer()
{
    Close();
}

bool TAudioMixer::Open()
{
    if (FDevice)
        return true;
    if (!FSubsystem) {
        // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads, and the program
        // would no longer end on them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // Either failure sets the flag, so repeated calls to Open log only the first failure.
            if (!FFailureLogged)
                LogError(QStringLiteral("Player: no sound: %1").arg(QString::fromUtf8(SDL_GetError())));
            FFailureLogged = true;
            return false;
        }
        FSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = TAudioStream::SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = TAudioStream::Channels;
    // 2048 frames per callback, which is 4096 samples across the two channels.
    wanted.samples = 2048;
    wanted.callback = &TAudioMixer::Fill;
    wanted.userdata = this;
    FDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!FDevice) {
        if (!FFailureLogged)
            LogError(QStringLiteral("Player: no sound device: %1").arg(QString::fromUtf8(SDL_GetError())));
        FFailureLogged = true;
        return false;
    }
    // An SDL device opens paused, and Fill is not called until it is unpaused.
    SDL_PauseAudioDevice(FDevice, 0);
    return true;
}

void TAudioMixer::Close()
{
    if (FDevice) {
        // The device is closed before the subsystem it was opened on is quit.
        SDL_CloseAudioDevice(FDevice);
        FDevice = 0;
    }
    if (FSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        FSubsystem = false;
    }
}

std::shared_ptr<TAudioStream> TAudioMixer::AddStream()
{
    auto stream = std::make_shared<TAudioStream>();
    std::lock_guard lock(FLock);
    FStreams.push_back(stream);
    return stream;
}

void TAudioMixer::RemoveStream(const std::shared_ptr<TAudioStream> &stream)
{
    std::lock_guard lock(FLock);
    // Fill holds the same lock, so once this returns the stream is no longer mixed.
    FStreams.erase(std::remove(FStreams.begin(), FStreams.end(), stream), FStreams.end());
}

void TAudioMixer::Fill(void *mixer, Uint8 *bytes, int length)
{
    auto *self = static_cast<TAudioMixer *>(mixer);
    // `length` is in bytes: 8192 bytes are 4096 samples.
    const int count = length / int(sizeof(int16_t));
    std::lock_guard lock(self->FLock);
    self->FSum.assign(size_t(count), 0);
    for (const auto &stream : self->FStreams)
        stream->MixInto(self->FSum.data(), count);
    auto *out = reinterpret_cast<int16_t *>(bytes);
    for (int i = 0; i < count; ++i)
        out[i] = int16_t(std::clamp<int32_t>(self->FSum[size_t(i)], INT16_MIN, INT16_MAX));
}
