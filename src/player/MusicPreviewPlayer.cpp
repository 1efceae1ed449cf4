/*
 * Plays a music file for preview on a mixer of its own. Open starts a decoding thread through the
 * pump; the thread keeps about AheadMs of sound queued on the stream. A timer on the owner's
 * thread reports Position to OnPosition every ReportMs. Seek restarts decoding from the new point,
 * and Close stops the thread and drops queued sound.
 */
#include "MusicPreviewPlayer.h"

#include "AudioDecoder.h"
#include "PlayerFiles.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

namespace {
constexpr int AheadMs = 300;
constexpr int ReportMs = 100;
constexpr int64_t Second = 1'000'000;
} // namespace

// The stream is added to this player's own mixer, and the destructor removes it again.
TMusicPreviewPlayer::TMusicPreviewPlayer() : FStream(FMixer.AddStream())
{
    FPump.Watch(*FStream);
    FReports.setInterval(ReportMs);
    FReports.callOnTimeout([this] {
        if (OnPosition)
            OnPosition(Position());
    });
}

TMusicPreviewPlayer::~TMusicPreviewPlayer()
{
    // OnPosition is cleared first, so no report reaches the owner while the player is being torn
    // down.
    OnPosition = nullptr;
    Close();
    FMixer.RemoveStream(FStream);
}

void TMusicPreviewPlayer::Open(const QString &file, int64_t start)
{
    Close();
    // Fails with the sound library's error text when the mixer cannot open a device; the player is
    // then left closed.
    if (!FMixer.Open())
        throw Exception(QStringLiteral("There is no sound device: %1").arg(QString::fromUtf8(SDL_GetError())));
    FFile = file;
    try {
        StartDecoding(start);
    } catch (...) {
        // FFile is cleared on failure so IsOpen stays false, then the error is rethrown to the
        // caller.
        FFile.clear();
        throw;
    }
    FReports.start();
}

void TMusicPreviewPlayer::Close()
{
    FReports.stop();
    StopDecoding();
    // Unpausing here means the next Open does not start paused.
    FStream->SetPaused(false);
    FFile.clear();
}

void TMusicPreviewPlayer::SetPaused(bool paused)
{
    FStream->SetPaused(paused);
}

void TMusicPreviewPlayer::Seek(int64_t position)
{
    if (!IsOpen())
        return;
    StopDecoding();
    // The old decoder is stopped and its queued sound cleared before restarting, so nothing from
    // the old position is heard after the seek.
    StartDecoding(position);
}

void TMusicPreviewPlayer::SetVolume(int volume)
{
    // The volume is clamped to 0..128 and scaled to percent: 64 becomes 50.
    FStream->SetVolume(std::clamp(volume, 0, 128) * 100 / 128);
}

int64_t TMusicPreviewPlayer::Position() const
{
    // Sound heard is what was pushed minus what is still queued. Example: one second of frames
    // pushed with 300 ms queued gives start + 700000 µs. Early rounding can make it negative, so
    // it is floored at 0.
    const int64_t heard = FFramesPushed * Second / TAudioStream::SampleRate - int64_t(FStream->QueuedMs()) * 1000;
    return FStart + std::max<int64_t>(0, heard);
}

void TMusicPreviewPlayer::StartDecoding(int64_t start)
{
    // Opened here, so a file that cannot be played raises to the caller.
    auto reader = std::make_shared<TAudioDecoder>(LoosePlayerFiles()->OpenMedia(FFile), FFile, start);
    // FFramesPushed is atomic because the decoding thread adds to it while Position reads it on
    // the owner's thread.
    FStart = start;
    FFramesPushed = 0;
    FPump.Start([this, reader] {
        try {
            std::vector<int16_t> block;
            while (!FPump.StopRequested() && reader->Read(block)) {
                FStream->Push(block);
                // A block holds interleaved samples, so frames are samples divided by the channel
                // count.
                FFramesPushed += int64_t(block.size()) / TAudioStream::Channels;
                FPump.WaitForRoom(*FStream, AheadMs);
            }
        } catch (...) {
            LogError(QStringLiteral("Music preview: %1").arg(CurrentErrorText()));
        }
    });
}

void TMusicPreviewPlayer::StopDecoding()
{
    FPump.Stop();
    FStream->Clear();
}
