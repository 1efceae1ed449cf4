/*
 * Plays a list of music files through one stream of a shared mixer. Play starts the pump's thread
 * on Run, which decodes each file in turn, pushes its blocks to the stream and waits after each
 * one, so decoding stays a little ahead of the sound. Stop ends the thread before clearing the
 * stream. The finished count and the active flag are atomic because Run changes them while the
 * owner reads them.
 */
#include "AudioPlayer.h"

#include "AudioDecoder.h"
#include "support/ErrorText.h"
#include "support/ZelLog.h"

namespace {
// Milliseconds of sound kept queued ahead, handed to WaitForRoom after each block.
constexpr int AheadMs = 400;
} // namespace

TAudioPlayer::TAudioPlayer(TAudioMixer &mixer) : FMixer(mixer), FStream(mixer.AddStream())
{
    FPump.Watch(*FStream);
}

TAudioPlayer::~TAudioPlayer()
{
    Stop();
    // Stop runs first, so no thread still pushes into the stream once the mixer lets it go.
    FMixer.RemoveStream(FStream);
}

void TAudioPlayer::Play(const QStringList &files, bool loop)
{
    // The earlier list's thread is ended before the counters and the file list are reset.
    Stop();
    FFiles = files;
    FFinished = 0;
    // When the mixer has no device, Files still holds the list but IsActive stays false.
    if (files.isEmpty() || !FMixer.Open())
        return;
    FActive = true;
    // Source and files are captured by value, so a later SetSource or Play does not change the
    // running list.
    FPump.Start([this, source = FSource, files, loop] { Run(source, files, loop); });
}

void TAudioPlayer::Stop()
{
    FPump.Stop();
    // The stream is cleared only after the pump has stopped, so no block pushed afterwards
    // survives.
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
        while (!FPump.StopRequested() && decoder.Read(block)) {
            FStream->Push(block);
            played = true;
            FPump.WaitForRoom(*FStream, AheadMs);
        }
        // A file cut short by Stop is not counted as finished.
        if (!FPump.StopRequested())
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
            if (FPump.StopRequested())
                break;
            // PlayFile is called before the || so that it runs even once anyPlayed is true.
            anyPlayed = PlayFile(*source, file) || anyPlayed;
        }
        // A list none of whose files plays is not tried again and again.
        if (FPump.StopRequested() || !loop || !anyPlayed)
            break;
    }
    FPump.WaitForRoom(*FStream, 0); // the end of the list is heard
    FActive = false;
}
