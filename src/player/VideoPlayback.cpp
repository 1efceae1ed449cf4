/*
 * Plays a video through a background job. Start drops any earlier run and gives the new run shared
 * state of its own. The run's DecodeVideo reads packets, holds each frame until its wall-clock
 * time and stores it under a lock. It then adds a job result, whose handler emits frameReady.
 * Sound goes to a mixer stream held for the run. Pause, seek, volume and stop reach the decoder
 * through the shared pump and atomics, and the run's end returns through Finished, which tells a
 * failure, a natural end and a requested stop apart.
 */
#include "VideoPlayback.h"

#include "AudioMixer.h"
#include "media/FFmpegLib.h"
#include "media/SampleConverter.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"

#include <chrono>
#include <memory>
#include <optional>

namespace {
constexpr int WidestFrame = 1280;
constexpr int AudioAheadMs = 500;
using Clock = TDecodePump::Clock;

// The video's own stream in the player's mixer, for as long as the video plays.
struct TMixerStream
{
    // The stream is added when built and removed when destroyed, so leaving DecodeVideo by return
    // or by exception takes the video's sound out of the mixer.
    explicit TMixerStream(TAudioMixer &mixer) : Mixer(mixer), Stream(mixer.AddStream()) {}
    ~TMixerStream() { Mixer.RemoveStream(Stream); }
    TAudioMixer &Mixer;
    std::shared_ptr<TAudioStream> Stream;
};
// The decoding of one run; sound goes to the mixer only when the device was open as the run began.
void DecodeVideo(const TPlayerFiles &files, const QString &file, TAudioMixer &mixer, bool withSound,
                 TVideoPlayback::TShared &shared, TJobContext<int> &job);
} // namespace

TVideoPlayback::TVideoPlayback(TAudioMixer &mixer) : FMixer(mixer), FShared(std::make_shared<TShared>())
{
}

TVideoPlayback::~TVideoPlayback()
{
    Stop();
}

void TVideoPlayback::Start(const QString &file)
{
    Stop();
    FFile = file;
    // A fresh shared state per run: the old run's state dies with its job, so its late writes and
    // its pump cannot touch the new run.
    FShared = std::make_shared<TShared>();
    // Whether sound is decoded is settled here once; a device that opens later adds no sound to
    // this run.
    const bool withSound = FMixer.Open();
    FActive = true;
    FEnded = false;
    FJob = std::make_unique<TBackgroundJob<int>>(
        TBackgroundJob<int>::THandlers{[this](int) { emit frameReady(); }, {}, [this] { Finished(); }});
    // The lambda holds its own copies of the files and shared pointers, keeping both alive for the
    // run even if SetFiles or another Start replaces the members.
    FJob->Start([files = FFiles, file, withSound, shared = FShared, &mixer = FMixer](TJobContext<int> &job) {
        DecodeVideo(*files, file, mixer, withSound, *shared, job);
    });
}

void TVideoPlayback::Stop()
{
    // The pump is told to stop before the job is dropped, so a decoder waiting on the pump wakes
    // and the job's wait can end.
    FShared->Pump.RequestStop();
    FJob.reset(); // asks the run to stop, waits for it and drops what it had not handed over
    FActive = false;
    FEnded = false;
    FFile.clear();
}

void TVideoPlayback::Finished()
{
    // The run's end and what follows from it happen here, in one step on the GUI thread.
    FActive = false;
    // A failure is reported first; a run stopped on request reports nothing; only a run that
    // reached its end sets FEnded and emits stopped.
    const QString failure = FJob->Failure();
    if (!failure.isEmpty()) {
        emit failed(failure);
    } else if (!FJob->StopRequested()) {
        FEnded = true;
        // At a natural end the position is raised to the duration, so the bar shows the clip as
        // finished even when the last frame's time was earlier.
        FShared->PositionMs = qMax(FShared->PositionMs.load(), FShared->DurationMs.load());
        emit stopped();
    }
}

void TVideoPlayback::SetPaused(bool paused)
{
    FShared->Pump.SetPaused(paused);
}

void TVideoPlayback::Seek(qint64 positionMs)
{
    // SeekTo is taken by the decoder, while PositionMs moves now so the bar jumps before a frame
    // at the target arrives; clamping to 0 also keeps -1 free to mean no seek.
    FShared->SeekTo = qMax<qint64>(0, positionMs);
    FShared->PositionMs = qMax<qint64>(0, positionMs);
    // Waking the pump lets a decoder waiting on it notice the seek.
    FShared->Pump.Wake();
}

QImage TVideoPlayback::Frame() const
{
    // The frame is copied out under the same lock the decoder holds while replacing it.
    QMutexLocker lock(&FShared->FrameLock);
    return FShared->Frame;
}

namespace {
qint64 ToMs(int64_t value, AVRational timeBase)
{
    // A timestamp in the stream's time base becomes milliseconds, e.g. 90000 in 1/90000 gives
    // 1000.
    return av_rescale_q(value, timeBase, AVRational{1, 1000});
}

// The stream's decoder, or none when it cannot be decoded.
std::optional<TMediaDecoder> OpenDecoder(TMediaInput &input, const AVStream *stream)
{
    std::optional<TMediaDecoder> decoder;
    try {
        // No stream, or a constructor throwing EMediaError, leaves no decoder: audio then plays
        // silent, while the caller fails the run when video has none.
        if (stream)
            decoder.emplace(input, stream);
    } catch (const EMediaError &) {
        decoder.reset();
    }
    return decoder;
}

void DecodeVideo(const TPlayerFiles &files, const QString &file, TAudioMixer &mixer, bool withSound,
                 TVideoPlayback::TShared &shared, TJobContext<int> &job)
{
    TDecodePump &pump = shared.Pump;
    const std::unique_ptr<TMediaInput> input = files.OpenMedia(file);
    const AVStream *videoStream = input->BestStream(AVMEDIA_TYPE_VIDEO);
    std::optional<TMediaDecoder> video = OpenDecoder(*input, videoStream);
    if (!video)
        throw EInOutError(QStringLiteral("%1: no playable picture").arg(file));
    if (input->Duration() > 0)
        shared.DurationMs = input->Duration() / 1000;
    const TMixerStream held(mixer);
    TAudioStream *sound = held.Stream.get();
    pump.Watch(*sound);
    std::optional<TMediaDecoder> audio =
        withSound ? OpenDecoder(*input, input->BestStream(AVMEDIA_TYPE_AUDIO)) : std::nullopt;
    TSampleConverter converter(TAudioStream::SampleRate, TAudioStream::Channels);
    const TFramePtr frame = MakeFrame();
    const TPacketPtr packet = MakePacket();
    TSwsContextPtr scaler;

    const AVRational timeBase = videoStream->time_base;
    const int quarterTurns = DisplayQuarterTurns(videoStream);
    // The wall-clock time at which the video's time 0 would have been shown; moves on pause and seek.
    Clock::time_point start = Clock::now();
    qint64 skipUntilMs = -1; // after a seek, frames before the target are decoded but not shown
    std::vector<int16_t> samples;
    const auto stopped = [&] { return pump.StopRequested() || job.StopRequested(); };
    const auto seekAsked = [&] { return shared.SeekTo >= 0; };

    const auto waitWhilePaused = [&] {
        if (!pump.IsPaused())
            return;
        const Clock::time_point pausedAt = Clock::now();
        sound->SetPaused(true);
        pump.WaitUntil([&] { return !pump.IsPaused() || seekAsked(); });
        sound->SetPaused(false);
        // Moving start on by the pause's length keeps later frames at their distance from the
        // resume, e.g. a 3 s pause delays every due time by 3 s.
        start += Clock::now() - pausedAt;
    };
    const auto seekIfAsked = [&] {
        // Exchange reads and clears the request in one step, so a seek asked meanwhile stays for
        // the next pass instead of being lost.
        const qint64 target = shared.SeekTo.exchange(-1);
        if (target < 0)
            return;
        input->SeekBefore(target * 1000, videoStream);
        video->Flush();
        if (audio)
            audio->Flush();
        sound->Clear();
        skipUntilMs = target;
        // Backdating start by the target makes the target due now, e.g. for 40000 ms start lies 40
        // s in the past.
        start = Clock::now() - std::chrono::milliseconds(target);
    };
    const auto showFrame = [&](const AVFrame *picture) {
        const int64_t pts = picture->best_effort_timestamp;
        // A frame without a timestamp takes the last position, which is already past, so it is due
        // at once.
        const qint64 atMs = pts != AV_NOPTS_VALUE ? ToMs(pts, timeBase) : shared.PositionMs.load();
        if (skipUntilMs >= 0 && atMs < skipUntilMs)
            return;
        // The first frame at a sought time is shown at once, even while paused.
        const bool sought = skipUntilMs >= 0;
        skipUntilMs = -1;
        const int width = qMin(picture->width, WidestFrame);
        // Frames wider than WidestFrame are scaled down keeping proportions, e.g. 1920x1080
        // becomes 1280x720; the qMax calls keep a zero size from dividing by zero.
        const int height = qMax(1, picture->height * width / qMax(1, picture->width));
        // The cached context is freed by the call itself when it cannot be kept.
        scaler.reset(sws_getCachedContext(scaler.release(), picture->width, picture->height,
                                          AVPixelFormat(picture->format), width, height, AV_PIX_FMT_RGB32, SWS_BILINEAR,
                                          nullptr, nullptr, nullptr));
        if (!scaler)
            throw EConvertError(QStringLiteral("%1: the picture format cannot be shown").arg(file));
        QImage image = ScaledFrame(scaler.get(), picture, {width, height}, QImage::Format_RGB32);
        if (image.isNull())
            throw EConvertError(QStringLiteral("%1: a picture of the video cannot be shown").arg(file));
        image = TurnedClockwise(image, quarterTurns);
        // After each wait pause, stop and seek are checked again; a wait ends early on pause or
        // seek so a frame is neither shown late nor after it is overtaken.
        while (!sought) {
            waitWhilePaused();
            if (stopped() || seekAsked())
                return; // a frame overtaken by a seek is not shown
            const auto due = start + std::chrono::milliseconds(atMs);
            if (Clock::now() >= due)
                break;
            pump.WaitUntil(due, [&] { return pump.IsPaused() || seekAsked(); });
        }
        {
            QMutexLocker lock(&shared.FrameLock);
            shared.Frame = image;
        }
        shared.PositionMs = atMs;
        // Each shown frame is counted and the count is added as a job result, which emits
        // frameReady.
        job.AddResult(++shared.Frames);
    };
    const auto receive = [&](TMediaDecoder &decoder) {
        while (!stopped() && decoder.Receive(frame.get())) {
            // Frames are routed by which decoder gave them; audio is dropped while a seek still
            // skips towards its target, so the sound does not start ahead of the picture.
            if (&decoder == &*video) {
                showFrame(frame.get());
            } else if (skipUntilMs < 0) {
                samples.clear();
                converter.Append(frame.get(), samples);
                // The volume is read for each audio frame, so SetVolume takes effect on the next
                // one.
                sound->SetVolume(shared.Volume);
                sound->Push(samples);
            }
            av_frame_unref(frame.get());
        }
    };

    for (;;) {
        seekIfAsked();
        // While a seek still skips to its target, pause is not waited on, so the sought frame is
        // reached and shown even when paused.
        if (skipUntilMs < 0)
            waitWhilePaused();
        if (stopped() || !input->ReadPacket(packet.get()))
            break;
        if (packet->stream_index == video->StreamIndex()) {
            if (video->Send(packet.get()))
                receive(*video);
        } else if (audio && packet->stream_index == audio->StreamIndex()) {
            if (audio->Send(packet.get()))
                receive(*audio);
            // After each audio packet, reading waits while more than four times AudioAheadMs (2 s)
            // of sound is queued, so decoding does not run far ahead of playback; a seek ends the
            // wait.
            pump.WaitUntil([&] { return seekAsked() || sound->QueuedMs() <= AudioAheadMs * 4; });
        }
        av_packet_unref(packet.get());
    }
    // A stopped run returns quietly, with no draining and no empty-video error.
    if (stopped())
        return;
    // A null packet tells the decoder the input has ended, so its buffered frames come out in the
    // drain that follows.
    video->Send(nullptr);
    receive(*video);
    // A file whose video gave no frame at all fails the run instead of ending as if it had played.
    if (shared.Frames == 0)
        throw EInOutError(QStringLiteral("%1: no picture could be decoded").arg(file));
    pump.WaitForRoom(*sound, 0); // the end of the sound is heard
}
} // namespace
