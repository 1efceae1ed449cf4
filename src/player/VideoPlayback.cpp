#include "VideoPlayback.h"

#include "AudioMixer.h"
#include "FFmpegAudio.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"

#include <chrono>
#include <memory>
#include <thread>

extern "C" {
#include <libswscale/swscale.h>
}

namespace {
constexpr int WidestFrame = 1280;
constexpr int AudioAheadMs = 500;
using Clock = std::chrono::steady_clock;

// Frees FFmpeg objects when leaving the decode, whatever way it is left.
struct TVideoResources
{
    AVFormatContext *Format = nullptr;
    AVPacket *Packet = av_packet_alloc();
    AVFrame *Frame = av_frame_alloc();
    SwsContext *Scaler = nullptr;
    ~TVideoResources()
    {
        sws_freeContext(Scaler);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        avformat_close_input(&Format);
    }
};
// The video's own stream in the player's mixer, for as long as the video plays.
struct TMixerStream
{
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
    FShared = std::make_shared<TShared>();
    const bool withSound = FMixer.Open();
    FActive = true;
    FJob = std::make_unique<TBackgroundJob<int>>(
        TBackgroundJob<int>::THandlers{[this](int) { emit frameReady(); }, {}, [this] { Finished(); }});
    FJob->Start([files = FFiles, file, withSound, shared = FShared, &mixer = FMixer](TJobContext<int> &job) {
        DecodeVideo(*files, file, mixer, withSound, *shared, job);
    });
}

void TVideoPlayback::Stop()
{
    FJob.reset(); // asks the run to stop, waits for it and drops what it had not handed over
    FActive = false;
    FFile.clear();
}

void TVideoPlayback::Finished()
{
    // The run's end and what follows from it happen here, in one step on the GUI thread.
    FActive = false;
    const QString failure = FJob->Failure();
    if (!failure.isEmpty())
        emit failed(failure);
    else if (!FJob->StopRequested())
        emit stopped();
}

void TVideoPlayback::SetPaused(bool paused)
{
    FShared->Paused = paused;
}

void TVideoPlayback::Seek(qint64 positionMs)
{
    FShared->SeekTo = qMax<qint64>(0, positionMs);
    FShared->PositionMs = qMax<qint64>(0, positionMs);
}

QImage TVideoPlayback::Frame() const
{
    QMutexLocker lock(&FShared->FrameLock);
    return FShared->Frame;
}

namespace {
qint64 ToMs(int64_t value, AVRational timeBase)
{
    return av_rescale_q(value, timeBase, AVRational{1, 1000});
}

void DecodeVideo(const TPlayerFiles &files, const QString &file, TAudioMixer &mixer, bool withSound,
                 TVideoPlayback::TShared &shared, TJobContext<int> &job)
{
    TVideoResources media;
    media.Format = files.OpenMedia(file);
    TStreamDecoder video;
    if (!OpenStreamDecoder(media.Format, AVMEDIA_TYPE_VIDEO, video))
        throw EInOutError(QStringLiteral("%1: no playable picture").arg(file));
    if (media.Format->duration > 0)
        shared.DurationMs = media.Format->duration / 1000;
    TStreamDecoder audio;
    std::unique_ptr<TAudioConverter> converter;
    const TMixerStream held(mixer);
    TAudioStream *sound = held.Stream.get();
    if (withSound && OpenStreamDecoder(media.Format, AVMEDIA_TYPE_AUDIO, audio))
        converter = std::make_unique<TAudioConverter>(audio.Codec);

    const AVRational timeBase = media.Format->streams[video.Stream]->time_base;
    // The wall-clock time at which the video's time 0 would have been shown; moves on pause and seek.
    Clock::time_point start = Clock::now();
    qint64 skipUntilMs = -1; // after a seek, frames before the target are decoded but not shown
    std::vector<int16_t> samples;

    const auto waitWhilePaused = [&] {
        if (!shared.Paused)
            return;
        const Clock::time_point pausedAt = Clock::now();
        sound->SetPaused(true);
        while (shared.Paused && !job.StopRequested() && shared.SeekTo < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sound->SetPaused(false);
        start += Clock::now() - pausedAt;
    };
    const auto seekIfAsked = [&] {
        const qint64 target = shared.SeekTo.exchange(-1);
        if (target < 0)
            return;
        av_seek_frame(media.Format, video.Stream, av_rescale_q(target, AVRational{1, 1000}, timeBase),
                      AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(video.Codec);
        if (converter)
            avcodec_flush_buffers(audio.Codec);
        sound->Clear();
        skipUntilMs = target;
        start = Clock::now() - std::chrono::milliseconds(target);
    };
    const auto showFrame = [&](AVFrame *frame) {
        const int64_t pts = frame->best_effort_timestamp;
        const qint64 atMs = pts != AV_NOPTS_VALUE ? ToMs(pts, timeBase) : shared.PositionMs.load();
        if (skipUntilMs >= 0 && atMs < skipUntilMs)
            return;
        // The first frame at a sought time is shown at once, even while paused.
        const bool sought = skipUntilMs >= 0;
        skipUntilMs = -1;
        const int width = qMin(frame->width, WidestFrame);
        const int height = qMax(1, frame->height * width / qMax(1, frame->width));
        media.Scaler = sws_getCachedContext(media.Scaler, frame->width, frame->height, AVPixelFormat(frame->format),
                                            width, height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!media.Scaler)
            throw EConvertError(QStringLiteral("%1: the picture format cannot be shown").arg(file));
        QImage image(width, height, QImage::Format_RGB32);
        uint8_t *target[1] = {image.bits()};
        const int stride[1] = {int(image.bytesPerLine())};
        sws_scale(media.Scaler, frame->data, frame->linesize, 0, frame->height, target, stride);
        while (!sought) {
            waitWhilePaused();
            if (job.StopRequested() || shared.SeekTo >= 0)
                return; // a frame overtaken by a seek is not shown
            const auto due = start + std::chrono::milliseconds(atMs);
            if (Clock::now() >= due)
                break;
            std::this_thread::sleep_for(std::min<Clock::duration>(due - Clock::now(), std::chrono::milliseconds(10)));
        }
        {
            QMutexLocker lock(&shared.FrameLock);
            shared.Frame = image;
        }
        shared.PositionMs = atMs;
        job.AddResult(++shared.Frames);
    };
    const auto receive = [&](TStreamDecoder &decoder) {
        while (!job.StopRequested() && avcodec_receive_frame(decoder.Codec, media.Frame) == 0) {
            if (&decoder == &video) {
                showFrame(media.Frame);
            } else if (skipUntilMs < 0) {
                samples.clear();
                converter->Convert(media.Frame, samples);
                sound->SetVolume(shared.Volume);
                sound->Push(samples);
            }
            av_frame_unref(media.Frame);
        }
    };

    for (;;) {
        seekIfAsked();
        if (skipUntilMs < 0)
            waitWhilePaused();
        if (job.StopRequested() || av_read_frame(media.Format, media.Packet) < 0)
            break;
        if (media.Packet->stream_index == video.Stream) {
            if (avcodec_send_packet(video.Codec, media.Packet) >= 0)
                receive(video);
        } else if (converter && media.Packet->stream_index == audio.Stream) {
            if (avcodec_send_packet(audio.Codec, media.Packet) >= 0)
                receive(audio);
            while (!job.StopRequested() && shared.SeekTo < 0 && sound->QueuedMs() > AudioAheadMs * 4)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        av_packet_unref(media.Packet);
    }
    if (job.StopRequested())
        return;
    avcodec_send_packet(video.Codec, nullptr);
    receive(video);
    if (shared.Frames == 0)
        throw EInOutError(QStringLiteral("%1: no picture could be decoded").arg(file));
    while (!job.StopRequested() && sound->QueuedMs() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
} // namespace
