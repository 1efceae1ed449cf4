#pragma once

// A thin C++ layer over the FFmpeg libraries: the process-wide start-up, owning handles that free
// themselves, and the few steps the media helpers need (open, find the video stream, decode, convert).

#include "support/Exceptions.h"

#include <QImage>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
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

using TFormatContextPtr = std::unique_ptr<AVFormatContext, TFormatContextDeleter>;
using TCodecContextPtr = std::unique_ptr<AVCodecContext, TCodecContextDeleter>;
using TFramePtr = std::unique_ptr<AVFrame, TFrameDeleter>;
using TPacketPtr = std::unique_ptr<AVPacket, TPacketDeleter>;
using TSwsContextPtr = std::unique_ptr<SwsContext, TSwsContextDeleter>;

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
    TMediaInput(const TMediaInput &) = delete;
    TMediaInput &operator=(const TMediaInput &) = delete;

    AVFormatContext *Context() const { return FContext.get(); }
    // The container's duration in microseconds; -1 when the container does not state it.
    int64_t Duration() const;
    // The first stream that carries moving pictures (cover pictures do not count); nullptr when there is none.
    AVStream *FirstVideoStream() const;
    // The first sound stream; nullptr when there is none.
    AVStream *FirstAudioStream() const;
    // The next packet of any stream; false at the end of the input or on a read error.
    bool ReadPacket(AVPacket *packet);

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

    std::unique_ptr<TWatch> FWatch;
    TFormatContextPtr FContext;
};

// A decoder for one video or audio stream of an opened input.
class TMediaDecoder
{
public:
    // Raises EMediaError when the stream's codec is unknown or cannot be opened.
    TMediaDecoder(TMediaInput &input, const AVStream *stream);

    const AVCodecContext *Context() const { return FContext.get(); }

    // Decodes the stream's next frame into frame; false when the input ends or the decoder fails first.
    bool DecodeNext(AVFrame *frame);

private:
    bool SendNextPacket();

    TMediaInput &FInput;
    int FStreamIndex;
    TCodecContextPtr FContext;
    TPacketPtr FPacket;
    bool FDraining = false;
};

// The decoded picture as a 24-bit RGB image; a null image when it cannot be converted.
QImage FrameToImage(const AVFrame *frame);
