#pragma once

#include <QString>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

// Turns decoded audio frames of any layout and rate into the output's 16-bit stereo at 44.1 kHz.
class TAudioConverter
{
public:
    explicit TAudioConverter(const AVCodecContext *codec); // raises when the conversion cannot be set up
    ~TAudioConverter();
    TAudioConverter(const TAudioConverter &) = delete;
    TAudioConverter &operator=(const TAudioConverter &) = delete;

    void Convert(const AVFrame *frame, std::vector<int16_t> &out);

private:
    SwrContext *FContext = nullptr;
};

// An opened decoder of one stream of a media file.
struct TStreamDecoder
{
    int Stream = -1;
    AVCodecContext *Codec = nullptr;
    ~TStreamDecoder() { avcodec_free_context(&Codec); }
};

// Opens a media file for reading; raises with the file name and FFmpeg's reason.
AVFormatContext *OpenMediaFile(const QString &path);
// Opens the `size` bytes of `file` from `offset` as one media file; errors name `name`.
AVFormatContext *OpenMediaRange(const QString &file, qint64 offset, qint64 size, const QString &name);
// Opens the best stream of that kind; false when the file has none or it cannot be decoded.
bool OpenStreamDecoder(AVFormatContext *format, AVMediaType kind, TStreamDecoder &decoder);

// Reads one music file as 16-bit stereo at 44.1 kHz, block by block.
class TAudioDecoder
{
public:
    // Takes over an opened file (closed on any failure); raises when it has no sound, naming `name`.
    TAudioDecoder(AVFormatContext *format, const QString &name);
    ~TAudioDecoder();
    TAudioDecoder(const TAudioDecoder &) = delete;
    TAudioDecoder &operator=(const TAudioDecoder &) = delete;

    // The next block of samples; false at the end of the file.
    bool Read(std::vector<int16_t> &out);

private:
    bool ReceiveFrames(std::vector<int16_t> &out);

    AVFormatContext *FFormat = nullptr;
    TStreamDecoder FDecoder;
    TAudioConverter *FConverter = nullptr;
    AVPacket *FPacket = nullptr;
    AVFrame *FFrame = nullptr;
    bool FFlushed = false;
};
