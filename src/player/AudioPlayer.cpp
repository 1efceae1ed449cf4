#include "AudioPlayer.h"

#include "FFmpegAudio.h"
#include "support/ErrorText.h"
#include "support/ZelLog.h"

#include <chrono>

namespace {
constexpr int AheadMs = 400;
constexpr auto Nap = std::chrono::milliseconds(10);
} // namespace

TAudioPlayer::TAudioPlayer(TAudioMixer &mixer) : FMixer(mixer), FStream(mixer.AddStream())
{
}

TAudioPlayer::~TAudioPlayer()
{
    Stop();
    FMixer.RemoveStream(FStream);
}

void TAudioPlayer::Play(const QStringList &files, bool loop)
{
    Stop();
    FFiles = files;
    FFinished = 0;
    if (files.isEmpty() || !FMixer.Open())
        return;
    FStop = false;
    FActive = true;
    FThread = std::thread(&TAudioPlayer::Run, this, FSource, files, loop);
}

void TAudioPlayer::Stop()
{
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    FStream->Clear();
    FActive = false;
    FFiles.clear();
}

void TAudioPlayer::SetPaused(bool paused)
{
    FPaused = paused;
    FStream->SetPaused(paused);
}

bool TAudioPlayer::PlayFile(const TPlayerFiles &source, const QString &file)
{
    bool played = false;
    try {
        TAudioDecoder decoder(source.OpenMedia(file), file);
        std::vector<int16_t> block;
        while (!FStop && decoder.Read(block)) {
            FStream->Push(block);
            played = true;
            while (!FStop && FStream->QueuedMs() > AheadMs)
                std::this_thread::sleep_for(Nap);
        }
        if (!FStop)
            ++FFinished;
    } catch (...) {
        LogError(QStringLiteral("Player: music cannot be played: %1").arg(CurrentErrorText()));
    }
    return played;
}

void TAudioPlayer::Run(std::shared_ptr<const TPlayerFiles> source, QStringList files, bool loop)
{
    for (;;) {
        bool anyPlayed = false;
        for (const QString &file : files) {
            if (FStop)
                break;
            anyPlayed = PlayFile(*source, file) || anyPlayed;
        }
        // A list none of whose files plays is not tried again and again.
        if (FStop || !loop || !anyPlayed)
            break;
    }
    while (!FStop && FStream->QueuedMs() > 0)
        std::this_thread::sleep_for(Nap);
    FActive = false;
}
