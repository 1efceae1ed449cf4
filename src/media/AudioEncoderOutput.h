#pragma once

#include "FFmpegLib.h"

#include <QString>
#include <cstdint>
#include <span>

extern "C" {
#include <libavutil/audio_fifo.h>
}

// Closes the written file (when opened) and frees the muxer.
struct TOutputContextDeleter
{
    void operator()(AVFormatContext *context) const;
};
struct TAudioFifoDeleter
{
    void operator()(AVAudioFifo *fifo) const;
};
using TOutputContextPtr = std::unique_ptr<AVFormatContext, TOutputContextDeleter>;
using TAudioFifoPtr = std::unique_ptr<AVAudioFifo, TAudioFifoDeleter>;

// What goes into the encoder: interleaved signed 16-bit samples of this rate and channel layout.
struct TAudioInputFormat
{
    int SampleRate = 0;
    AVChannelLayout Layout{};
};

// Encodes interleaved 16-bit samples into one audio file. The container follows the extension of `formatName`, the
// bytes go to `writePath`; the encoder is the named one, or the container's usual one when none is named. Sample
// format, rate and channel layout are converted to what the encoder takes. Raises EMediaError with FFmpeg's text.
class TAudioEncoderOutput
{
public:
    TAudioEncoderOutput(const QString &formatName, const QString &writePath, const QString &encoderName,
                        const TAudioInputFormat &input);
    ~TAudioEncoderOutput();
    TAudioEncoderOutput(const TAudioEncoderOutput &) = delete;
    TAudioEncoderOutput &operator=(const TAudioEncoderOutput &) = delete;

    void Write(std::span<const int16_t> interleaved);
    // Drains the encoder and completes the file.
    void Finish();

private:
    void OpenEncoder(const QString &encoderName, const TAudioInputFormat &input);
    void OpenConverter(const TAudioInputFormat &input);
    void Convert(const uint8_t *interleaved, int frames);
    void EncodeQueued(bool final);
    void Encode(const AVFrame *frame);

    TOutputContextPtr FFormat;
    TCodecContextPtr FCodec;
    AVStream *FStream = nullptr;
    TSwrContextPtr FConverter;
    TAudioFifoPtr FQueue;
    TFramePtr FFrame;
    TPacketPtr FPacket;
    int64_t FNextPts = 0;
    int FFrameSize = 0;
    int FInputChannels;
};
