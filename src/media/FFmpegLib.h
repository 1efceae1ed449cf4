#pragma once

// A thin C++ layer over the FFmpeg libraries: the process-wide start-up, owning handles that free
// themselves, and the few steps the media helpers and the player need (open, find a stream, decode, seek,
// convert pictures, set up a resampler).

#include "support/Exceptions.h"

#include <QImage>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// The FFmpeg libraries could not be started; the message is the reason.
class EFFmpegLoadError : public Exception
{
    using Exception::Exception;
};

// A media file or address could not be opened or decoded; the message is FFmpeg's error text.
class EMediaError : public Exception
{
    using Exception::Exception;
};

// The most pixels a video picture may have (8K and some); a decoder refuses larger ones before it allocates them.
inline constexpr int64_t MaxVideoPixels = int64_t(8192) * 8192;

// Starts the libraries once per process (thread-safe); a failed start is tried again by the next call.
// Raises EFFmpegLoadError.
void LoadFFmpegLibraries();

QString FFmpegErrorText(int errorCode);

// Web addresses are read by FFmpeg itself; a connection that does not answer or stalls for this long is given up.
inline constexpr std::chrono::milliseconds NetworkTimeout{15000};
// A server that sends a byte now and then never stalls, so each probe or grab of an address also ends by this.
inline constexpr std::chrono::milliseconds NetworkDeadline{60000};

struct TFormatContextDeleter
{
    void operator()(AVFormatContext *context) const;
};
struct TCodecContextDeleter
{
    void operator()(AVCodecContext *context) const;
};
struct TFrameDeleter
{
    void operator()(AVFrame *frame) const;
};
struct TPacketDeleter
{
    void operator()(AVPacket *packet) const;
};
struct TSwsContextDeleter
{
    void operator()(SwsContext *context) const;
};
struct TSwrContextDeleter
{
    void operator()(SwrContext *context) const;
};

using TFormatContextPtr = std::unique_ptr<AVFormatContext, TFormatContextDeleter>;
using TCodecContextPtr = std::unique_ptr<AVCodecContext, TCodecContextDeleter>;
using TFramePtr = std::unique_ptr<AVFrame, TFrameDeleter>;
using TPacketPtr = std::unique_ptr<AVPacket, TPacketDeleter>;
using TSwsContextPtr = std::unique_ptr<SwsContext, TSwsContextDeleter>;
using TSwrContextPtr = std::unique_ptr<SwrContext, TSwrContextDeleter>;

// A channel layout of its own (a custom one holds an allocated map).
struct TChannelLayout
{
    TChannelLayout() = default;
    ~TChannelLayout() { av_channel_layout_uninit(&Value); }
    TChannelLayout(const TChannelLayout &) = delete;
    TChannelLayout &operator=(const TChannelLayout &) = delete;

    AVChannelLayout Value{};
};

// One side of a resampler.
struct TAudioFormat
{
    const AVChannelLayout &Layout;
    AVSampleFormat SampleFormat;
    int SampleRate;
};

// Converts sound from one layout, sample format and rate to another. Raises EMediaError with FFmpeg's text.
TSwrContextPtr MakeResampler(const TAudioFormat &from, const TAudioFormat &to);

TFramePtr MakeFrame();
TPacketPtr MakePacket();

// One opened demuxer on a local file or a web address; closed when the object goes.
class TMediaInput
{
public:
    // Raises EMediaError with FFmpeg's text when the file cannot be opened or its streams not read. An address
    // is given up when it stalls for `timeout`, and every read of it once `deadline` has passed since opening.
    explicit TMediaInput(const QString &fileOrAddress, std::chrono::milliseconds timeout = NetworkTimeout,
                         std::chrono::milliseconds deadline = NetworkDeadline);
    // The `size` bytes of the local `file` from `offset`, read as one media file.
    TMediaInput(const QString &file, int64_t offset, int64_t size);
    TMediaInput(const TMediaInput &) = delete;
    TMediaInput &operator=(const TMediaInput &) = delete;

    AVFormatContext *Context() const { return FContext.get(); }
    // The container's duration in microseconds; -1 when the container does not state it.
    int64_t Duration() const;
    // The first stream that carries moving pictures (cover pictures do not count); nullptr when there is none.
    AVStream *FirstVideoStream() const;
    // The first sound stream; nullptr when there is none.
    AVStream *FirstAudioStream() const;
    // FFmpeg's choice among the streams of that kind that it can decode; nullptr when there is none.
    AVStream *BestStream(AVMediaType kind) const;
    // The next packet of any stream; false at the end of the input or on a read error.
    bool ReadPacket(AVPacket *packet);
    // FFmpeg's code for the read error that ended ReadPacket; 0 while reading and at the end of the input.
    int ReadError() const { return FReadError; }
    // Moves to the key frame at or before `microseconds`, counted in the time of `stream`, or of the input
    // for nullptr. False when the input cannot seek there.
    bool SeekBefore(int64_t microseconds, const AVStream *stream = nullptr);

private:
    struct TWatch
    {
        std::chrono::steady_clock::time_point Deadline;
        std::chrono::steady_clock::time_point End; // the overall deadline of an address; never moves
        std::chrono::milliseconds Timeout;
        int64_t BytesSeen = -1;
        AVFormatContext *Context = nullptr;
    };
    static int Interrupted(void *watch);
    void RestartWatch();
    // Takes `options`.
    void Open(const QByteArray &name, AVDictionary *options, std::chrono::milliseconds timeout,
              std::chrono::steady_clock::time_point end);

    std::unique_ptr<TWatch> FWatch;
    TFormatContextPtr FContext;
    int FReadError = 0;
};

// A decoder for one video or audio stream of an opened input.
class TMediaDecoder
{
public:
    // Raises EMediaError when the stream's codec is unknown or cannot be opened.
    TMediaDecoder(TMediaInput &input, const AVStream *stream);

    const AVCodecContext *Context() const { return FContext.get(); }
    int StreamIndex() const { return FStreamIndex; }

    // Decodes the stream's next frame into frame, reading the input itself; false when the input ends or the
    // decoder fails first.
    bool DecodeNext(AVFrame *frame);

    // For a caller that reads the packets of several streams itself: hands over a packet of this stream
    // (nullptr: the end of the stream), false when the decoder does not take it; then takes the decoded frames.
    bool Send(const AVPacket *packet);
    bool Receive(AVFrame *frame);
    // Drops what the decoder holds, after a seek.
    void Flush();

private:
    bool SendNextPacket();

    TMediaInput &FInput;
    int FStreamIndex;
    TCodecContextPtr FContext;
    TPacketPtr FPacket;
    bool FDraining = false;
};

// A picture for swscale to write into: it writes whole vectors, past the end of a row of any width, so the rows
// are padded and the buffer ends with a spare row. Null when there is no memory for it.
QImage SwsTargetImage(QSize size, QImage::Format format);
// The frame converted by `scaler` (made for the frame's size and format and the image's size and format) into
// a new picture of `size`; null when it cannot be converted.
QImage ScaledFrame(SwsContext *scaler, const AVFrame *frame, QSize size, QImage::Format format);

// The decoded picture as a 24-bit RGB image; a null image when it cannot be converted.
QImage FrameToImage(const AVFrame *frame);

// Clockwise quarter turns (0 to 3) that show the stream's pictures upright, read from the display matrix
// that phones write for clips filmed upright; 0 without one.
int DisplayQuarterTurns(const AVStream *stream);
// The picture turned clockwise by that many quarter turns.
QImage TurnedClockwise(const QImage &image, int quarterTurns);
