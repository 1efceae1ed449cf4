#include "VideoPlayback.h"

#include "AudioMixer.h"
#include "FFmpegAudio.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"

#include <chrono>
#include <memory>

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
} // namespace

TVideoPlayback::~TVideoPlayback()
{
    Stop();
}

void TVideoPlayback::Start(const QString &file)
{
    Stop();
    FFile = file;
    FFrames = 0;
    {
        QMutexLocker lock(&FFrameLock);
        FFrame = QImage();
    }
    FMixer.Open();
    FStop = false;
    FActive = true;
    FThread = std::thread(&TVideoPlayback::Run, this, file);
}

void TVideoPlayback::Stop()
{
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    FActive = false;
    FFile.clear();
}

QImage TVideoPlayback::Frame() const
{
    QMutexLocker lock(&FFrameLock);
    return FFrame;
}

void TVideoPlayback::Run(QString file)
{
    try {
        Decode(file);
        FActive = false;
        if (!FStop)
            emit stopped();
    } catch (...) {
        FActive = false;
        emit failed(CurrentErrorText());
    }
}

void TVideoPlayback::Decode(const QString &file)
{
    TVideoResources media;
    media.Format = OpenMediaFile(file);
    TStreamDecoder video;
    if (!OpenStreamDecoder(media.Format, AVMEDIA_TYPE_VIDEO, video))
        throw EInOutError(QStringLiteral("%1: no playable picture").arg(file));
    TStreamDecoder audio;
    std::unique_ptr<TAudioConverter> converter;
    const TMixerStream held(FMixer);
    TAudioStream *sound = held.Stream.get();
    if (FMixer.IsOpen() && OpenStreamDecoder(media.Format, AVMEDIA_TYPE_AUDIO, audio))
        converter = std::make_unique<TAudioConverter>(audio.Codec);

    const AVRational timeBase = media.Format->streams[video.Stream]->time_base;
    const Clock::time_point start = Clock::now();
    std::vector<int16_t> samples;

    auto showFrame = [&](AVFrame *frame) {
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
        const int64_t pts = frame->best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE) {
            const auto due = start + std::chrono::microseconds(av_rescale_q(pts, timeBase, AVRational{1, 1000000}));
            while (!FStop && Clock::now() < due)
                std::this_thread::sleep_for(
                    std::min<Clock::duration>(due - Clock::now(), std::chrono::milliseconds(10)));
        }
        {
            QMutexLocker lock(&FFrameLock);
            FFrame = image;
        }
        ++FFrames;
        emit frameReady();
    };
    auto receive = [&](TStreamDecoder &decoder) {
        while (!FStop && avcodec_receive_frame(decoder.Codec, media.Frame) == 0) {
            if (&decoder == &video) {
                showFrame(media.Frame);
            } else {
                samples.clear();
                converter->Convert(media.Frame, samples);
                sound->SetVolume(FVolume);
                sound->Push(samples);
            }
            av_frame_unref(media.Frame);
        }
    };

    while (!FStop && av_read_frame(media.Format, media.Packet) >= 0) {
        if (media.Packet->stream_index == video.Stream) {
            if (avcodec_send_packet(video.Codec, media.Packet) >= 0)
                receive(video);
        } else if (converter && media.Packet->stream_index == audio.Stream) {
            if (avcodec_send_packet(audio.Codec, media.Packet) >= 0)
                receive(audio);
            while (!FStop && sound->QueuedMs() > AudioAheadMs * 4)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        av_packet_unref(media.Packet);
    }
    if (FStop)
        return;
    avcodec_send_packet(video.Codec, nullptr);
    receive(video);
    if (FFrames == 0)
        throw EInOutError(QStringLiteral("%1: no picture could be decoded").arg(file));
    while (!FStop && sound->QueuedMs() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
