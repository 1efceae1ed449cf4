#include "FFmpegLib.h"

#include "support/FFmpegLogHook.h"

#include <QTransform>
#include <cmath>
#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace {
void StartLibraries()
{
    // The encoders' statistics and the muxers' notes are no news for a user; warnings and errors still show.
    if (av_log_get_level() > AV_LOG_WARNING)
        av_log_set_level(AV_LOG_WARNING);
    RouteFFmpegLogToLog();
    const int result = avformat_network_init();
    if (result < 0)
        throw EFFmpegLoadError(FFmpegErrorText(result));
}

bool IsNetworkAddress(const QString &name)
{
    return name.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The containers of videos and sound that are read from files. Playlists (HLS, concat, DASH) and picture
// sequences are left out: they open other files named inside them.
constexpr const char *FileFormats =
    "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,flv,live_flv,asf,mpegts,mpeg,mpegvideo,m4v,h264,hevc,mjpeg,ogg,"
    "mp3,wav,w64,flac,aac,ac3,eac3,aiff,caf,amr,au,dv,gif,rm,ape,wv,mpc,mpc8,tta,dts,truehd,ivf,nut,mxf,vc1,"
    "yuv4mpegpipe,wsaud,voc,dsf,tak";

// A local name goes through the file protocol only, so a name that looks like "proto:..." stays a file name,
// and is read by the known containers only; an address may use the web protocols only, also when it redirects.
QByteArray OpenName(const QString &fileOrAddress, AVDictionary **options, std::chrono::milliseconds timeout)
{
    if (!IsNetworkAddress(fileOrAddress)) {
        av_dict_set(options, "protocol_whitelist", "file", 0);
        av_dict_set(options, "format_whitelist", FileFormats, 0);
        return "file:" + fileOrAddress.toUtf8();
    }
    const QByteArray microseconds = QByteArray::number(static_cast<qint64>(timeout.count()) * 1000);
    av_dict_set(options, "protocol_whitelist", "http,https,tls,tcp", 0);
    av_dict_set(options, "timeout", microseconds.constData(), 0);
    av_dict_set(options, "rw_timeout", microseconds.constData(), 0);
    return fileOrAddress.toUtf8();
}
// Pictures larger than a video may have, by the size the container states, are refused before any is decoded.
void RefuseHugePictures(const AVFormatContext &context)
{
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVCodecParameters &stream = *context.streams[i]->codecpar;
        const bool cover = context.streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC;
        if (stream.codec_type == AVMEDIA_TYPE_VIDEO && !cover && int64_t(stream.width) * stream.height > MaxVideoPixels)
            throw EMediaError(
                QStringLiteral("its pictures have %1 x %2 pixels, more than the %3 megapixels a video may have")
                    .arg(stream.width)
                    .arg(stream.height)
                    .arg(MaxVideoPixels / 1'000'000));
    }
}

// Reading the streams decodes their first pictures: one larger than a video may have is refused before it is
// allocated, and the stream keeps the size its container states.
int FindStreamInfo(AVFormatContext *context)
{
    std::vector<AVDictionary *> options(context->nb_streams, nullptr);
    for (AVDictionary *&streamOptions : options)
        av_dict_set_int(&streamOptions, "max_pixels", MaxVideoPixels, 0);
    const int found = avformat_find_stream_info(context, options.empty() ? nullptr : options.data());
    for (AVDictionary *&streamOptions : options)
        av_dict_free(&streamOptions);
    return found;
}
} // namespace

void LoadFFmpegLibraries()
{
    // call_once leaves the flag unset when StartLibraries throws, so the next call tries again.
    static std::once_flag started;
    std::call_once(started, StartLibraries);
}

QString FFmpegErrorText(int errorCode)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(errorCode, text, sizeof text);
    return QString::fromUtf8(text);
}

void TFormatContextDeleter::operator()(AVFormatContext *context) const
{
    avformat_close_input(&context);
}

void TCodecContextDeleter::operator()(AVCodecContext *context) const
{
    avcodec_free_context(&context);
}

void TFrameDeleter::operator()(AVFrame *frame) const
{
    av_frame_free(&frame);
}

void TPacketDeleter::operator()(AVPacket *packet) const
{
    av_packet_free(&packet);
}

void TSwsContextDeleter::operator()(SwsContext *context) const
{
    sws_freeContext(context);
}

void TSwrContextDeleter::operator()(SwrContext *context) const
{
    swr_free(&context);
}

TFramePtr MakeFrame()
{
    TFramePtr frame(av_frame_alloc());
    if (!frame)
        throw EMediaError(FFmpegErrorText(AVERROR(ENOMEM)));
    return frame;
}

TPacketPtr MakePacket()
{
    TPacketPtr packet(av_packet_alloc());
    if (!packet)
        throw EMediaError(FFmpegErrorText(AVERROR(ENOMEM)));
    return packet;
}

TSwrContextPtr MakeResampler(const TAudioFormat &from, const TAudioFormat &to)
{
    SwrContext *context = nullptr;
    // The libraries take the layouts by plain pointers but only read them.
    int result = swr_alloc_set_opts2(&context, const_cast<AVChannelLayout *>(&to.Layout), to.SampleFormat,
                                     to.SampleRate, const_cast<AVChannelLayout *>(&from.Layout), from.SampleFormat,
                                     from.SampleRate, 0, nullptr);
    TSwrContextPtr resampler(context);
    if (result >= 0)
        result = swr_init(context);
    if (result < 0)
        throw EMediaError(FFmpegErrorText(result));
    return resampler;
}

TMediaInput::TMediaInput(const QString &fileOrAddress, std::chrono::milliseconds timeout,
                         std::chrono::milliseconds deadline)
    : FWatch(std::make_unique<TWatch>())
{
    AVDictionary *options = nullptr;
    const QByteArray name = OpenName(fileOrAddress, &options, timeout);
    Open(name, options, timeout,
         IsNetworkAddress(fileOrAddress) ? std::chrono::steady_clock::now() + deadline
                                         : std::chrono::steady_clock::time_point::max());
}

TMediaInput::TMediaInput(const QString &file, int64_t offset, int64_t size) : FWatch(std::make_unique<TWatch>())
{
    // FFmpeg's own "subfile" reads only those bytes of the file; the file is named after the options, so
    // nothing in it is read as one, and no other protocol may be opened from inside the media.
    const QString name = QStringLiteral("subfile,,start,%1,end,%2,,:file:%3").arg(offset).arg(offset + size).arg(file);
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "subfile,file", 0);
    av_dict_set(&options, "format_whitelist", FileFormats, 0);
    Open(name.toUtf8(), options, NetworkTimeout, std::chrono::steady_clock::time_point::max());
}

void TMediaInput::Open(const QByteArray &name, AVDictionary *options, std::chrono::milliseconds timeout,
                       std::chrono::steady_clock::time_point end)
{
    FWatch->Timeout = timeout;
    FWatch->End = end;
    AVFormatContext *context = avformat_alloc_context();
    if (!context) {
        av_dict_free(&options);
        throw EMediaError(FFmpegErrorText(AVERROR(ENOMEM)));
    }
    context->interrupt_callback = {&TMediaInput::Interrupted, FWatch.get()};
    FWatch->Context = context;

    RestartWatch();
    // On failure avformat_open_input frees the context itself.
    const int opened = avformat_open_input(&context, name.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        FWatch->Context = nullptr;
        throw EMediaError(FFmpegErrorText(opened));
    }
    FContext.reset(context);
    RefuseHugePictures(*context);

    RestartWatch();
    const int found = FindStreamInfo(context);
    if (found < 0)
        throw EMediaError(FFmpegErrorText(found));
}

void TMediaInput::RestartWatch()
{
    FWatch->Deadline = std::chrono::steady_clock::now() + FWatch->Timeout;
}

// Gives up when no byte has arrived for the time-out, where progress moves the deadline on, and in any
// case at the overall end.
int TMediaInput::Interrupted(void *watch)
{
    auto *state = static_cast<TWatch *>(watch);
    const auto now = std::chrono::steady_clock::now();
    const AVIOContext *io = state->Context ? state->Context->pb : nullptr;
    if (io && io->bytes_read != state->BytesSeen) {
        state->BytesSeen = io->bytes_read;
        state->Deadline = now + state->Timeout;
    }
    return now > state->Deadline || now > state->End ? 1 : 0;
}

int64_t TMediaInput::Duration() const
{
    const int64_t duration = FContext->duration;
    return duration == AV_NOPTS_VALUE || duration < 0 ? -1 : duration;
}

AVStream *TMediaInput::FirstVideoStream() const
{
    for (unsigned i = 0; i < FContext->nb_streams; ++i) {
        AVStream *stream = FContext->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return stream;
    }
    return nullptr;
}

AVStream *TMediaInput::FirstAudioStream() const
{
    for (unsigned i = 0; i < FContext->nb_streams; ++i)
        if (FContext->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            return FContext->streams[i];
    return nullptr;
}

AVStream *TMediaInput::BestStream(AVMediaType kind) const
{
    const AVCodec *decoder = nullptr;
    const int index = av_find_best_stream(FContext.get(), kind, -1, -1, &decoder, 0);
    return index < 0 ? nullptr : FContext->streams[index];
}

bool TMediaInput::ReadPacket(AVPacket *packet)
{
    RestartWatch();
    const int result = av_read_frame(FContext.get(), packet);
    FReadError = result < 0 && result != AVERROR_EOF ? result : 0;
    return result >= 0;
}

bool TMediaInput::SeekBefore(int64_t microseconds, const AVStream *stream)
{
    RestartWatch();
    const int64_t time =
        stream ? av_rescale_q(microseconds, AVRational{1, AV_TIME_BASE}, stream->time_base) : microseconds;
    return av_seek_frame(FContext.get(), stream ? stream->index : -1, time, AVSEEK_FLAG_BACKWARD) >= 0;
}

TMediaDecoder::TMediaDecoder(TMediaInput &input, const AVStream *stream)
    : FInput(input), FStreamIndex(stream->index), FPacket(MakePacket())
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        throw EMediaError(FFmpegErrorText(AVERROR_DECODER_NOT_FOUND));
    FContext.reset(avcodec_alloc_context3(codec));
    if (!FContext)
        throw EMediaError(FFmpegErrorText(AVERROR(ENOMEM)));
    int result = avcodec_parameters_to_context(FContext.get(), stream->codecpar);
    if (result < 0)
        throw EMediaError(FFmpegErrorText(result));
    FContext->pkt_timebase = stream->time_base;
    AVDictionary *options = nullptr;
    av_dict_set_int(&options, "max_pixels", MaxVideoPixels, 0);
    result = avcodec_open2(FContext.get(), codec, &options);
    av_dict_free(&options);
    if (result < 0)
        throw EMediaError(FFmpegErrorText(result));
}

bool TMediaDecoder::DecodeNext(AVFrame *frame)
{
    for (;;) {
        const int result = avcodec_receive_frame(FContext.get(), frame);
        if (result == 0)
            return true;
        if (result != AVERROR(EAGAIN) || !SendNextPacket())
            return false;
    }
}

bool TMediaDecoder::Send(const AVPacket *packet)
{
    return avcodec_send_packet(FContext.get(), packet) >= 0;
}

bool TMediaDecoder::Receive(AVFrame *frame)
{
    return avcodec_receive_frame(FContext.get(), frame) == 0;
}

void TMediaDecoder::Flush()
{
    avcodec_flush_buffers(FContext.get());
    FDraining = false;
}

// Feeds the decoder the stream's next packet, or the end-of-stream signal once the input is read out.
bool TMediaDecoder::SendNextPacket()
{
    while (FInput.ReadPacket(FPacket.get())) {
        const bool isOurs = FPacket->stream_index == FStreamIndex;
        const int result = isOurs ? avcodec_send_packet(FContext.get(), FPacket.get()) : -1;
        av_packet_unref(FPacket.get());
        // A packet the decoder rejects is skipped; a later one may still decode.
        if (result == 0)
            return true;
    }
    if (FDraining)
        return false;
    FDraining = true;
    return avcodec_send_packet(FContext.get(), nullptr) == 0;
}

QImage SwsTargetImage(QSize size, QImage::Format format)
{
    const int pixelBytes = QImage::toPixelFormat(format).bitsPerPixel() / 8;
    if (size.isEmpty() || pixelBytes <= 0)
        return {};
    const qsizetype rowBytes = (qsizetype(size.width()) * pixelBytes + 63) / 64 * 64;
    auto *bits = static_cast<uchar *>(av_malloc(size_t(rowBytes) * size_t(size.height() + 1)));
    if (!bits)
        return {};
    return QImage(
        bits, size.width(), size.height(), rowBytes, format, [](void *buffer) { av_free(buffer); }, bits);
}

QImage ScaledFrame(SwsContext *scaler, const AVFrame *frame, QSize size, QImage::Format format)
{
    QImage image = SwsTargetImage(size, format);
    if (image.isNull() || !scaler)
        return {};
    uint8_t *const target[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int targetStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    const int rows = sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, target, targetStride);
    return rows == size.height() ? image : QImage();
}

QImage FrameToImage(const AVFrame *frame)
{
    if (!frame || frame->width <= 0 || frame->height <= 0 || frame->format < 0)
        return {};
    TSwsContextPtr converter(sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                            frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr,
                                            nullptr, nullptr));
    return ScaledFrame(converter.get(), frame, {frame->width, frame->height}, QImage::Format_RGB888);
}

int DisplayQuarterTurns(const AVStream *stream)
{
    const auto *matrix =
        reinterpret_cast<const int32_t *>(av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix)
        return 0;
    // The matrix states the turn counter-clockwise; a turn that is no quarter keeps the nearest.
    const double counterClockwise = av_display_rotation_get(matrix);
    if (std::isnan(counterClockwise))
        return 0;
    const long quarters = std::lround(-counterClockwise / 90.0);
    return int((quarters % 4 + 4) % 4);
}

QImage TurnedClockwise(const QImage &image, int quarterTurns)
{
    const int turns = (quarterTurns % 4 + 4) % 4;
    return turns == 0 ? image : image.transformed(QTransform().rotate(90.0 * turns));
}
