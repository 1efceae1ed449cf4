/*
 * Opens media with FFmpeg, whole or as a byte range of another file, and decodes its sound.
 * TAudioDecoder owns the format context, a stream decoder and a TAudioConverter. Read pulls
 * packets, gathers the decoded frames and converts them to the mixer's interleaved 16-bit stereo
 * at its fixed rate; at the end of the file it drains the decoder and then the converter.
 */
#include "FFmpegAudio.h"

#include "AudioMixer.h"
#include "media/FFmpegLib.h"
#include "support/Exceptions.h"

namespace {
// `options` are consumed; errors name `name`.
AVFormatContext *OpenMedia(const QByteArray &url, const QString &name, AVDictionary *options)
{
    AVFormatContext *format = nullptr;
    int result = avformat_open_input(&format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0)
        throw EInOutError(QStringLiteral("%1: %2").arg(name, FFmpegErrorText(result)));
    result = avformat_find_stream_info(format, nullptr);
    if (result < 0) {
        // Closed here because the caller gets nothing back on failure.
        avformat_close_input(&format);
        throw EInOutError(QStringLiteral("%1: %2").arg(name, FFmpegErrorText(result)));
    }
    return format;
}
} // namespace

AVFormatContext *OpenMediaFile(const QString &path)
{
    return OpenMedia(path.toUtf8(), path, nullptr);
}

AVFormatContext *OpenMediaRange(const QString &file, qint64 offset, qint64 size, const QString &name)
{
    // FFmpeg's own "subfile" reads only those bytes of the file; the file is named after the options, so
    // nothing in it is read as one, and no other protocol may be opened from inside the media.
    const QString url = QStringLiteral("subfile,,start,%1,end,%2,,:file:%3").arg(offset).arg(offset + size).arg(file);
    AVDictionary *options = nullptr;
    // Only the subfile and file protocols are allowed for this input.
    av_dict_set(&options, "protocol_whitelist", "subfile,file", 0);
    return OpenMedia(url.toUtf8(), name, options);
}

bool OpenStreamDecoder(AVFormatContext *format, AVMediaType kind, TStreamDecoder &decoder)
{
    const AVCodec *codec = nullptr;
    const int stream = av_find_best_stream(format, kind, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return false;
    decoder.Codec = avcodec_alloc_context3(codec);
    if (!decoder.Codec || avcodec_parameters_to_context(decoder.Codec, format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(decoder.Codec, codec, nullptr) < 0) {
        // This frees a partly set up context and leaves Codec null for the destructor.
        avcodec_free_context(&decoder.Codec);
        return false;
    }
    decoder.Stream = stream;
    return true;
}

TAudioConverter::TAudioConverter(const AVCodecContext *codec)
{
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout input{};
    // An unknown channel count falls back to the default two-channel layout.
    if (codec->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&input, &codec->ch_layout);
    else
        av_channel_layout_default(&input, 2);
    const int result = swr_alloc_set_opts2(&FContext, &stereo, AV_SAMPLE_FMT_S16, TAudioStream::SampleRate, &input,
                                           codec->sample_fmt, codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    if (result < 0 || swr_init(FContext) < 0) {
        swr_free(&FContext);
        throw EConvertError(QStringLiteral("Cannot convert the sound: %1").arg(FFmpegErrorText(result)));
    }
}

TAudioConverter::~TAudioConverter()
{
    swr_free(&FContext);
}

void TAudioConverter::Convert(const AVFrame *frame, std::vector<int16_t> &out)
{
    // A null frame asks only for the samples the converter still holds; the result is an upper
    // bound per channel.
    const int most = swr_get_out_samples(FContext, frame ? frame->nb_samples : 0);
    if (most <= 0)
        return;
    const size_t start = out.size();
    // Room for `most` stereo frames is added, for example 1024 frames as 2048 values, then trimmed
    // to what was really made.
    out.resize(start + size_t(most) * TAudioStream::Channels);
    uint8_t *target = reinterpret_cast<uint8_t *>(out.data() + start);
    const int made =
        swr_convert(FContext, &target, most, frame ? const_cast<const uint8_t **>(frame->extended_data) : nullptr,
                    frame ? frame->nb_samples : 0);
    // A negative count counts as zero, so `out` is left as it was.
    out.resize(start + size_t(qMax(0, made)) * TAudioStream::Channels);
}

TAudioDecoder::TAudioDecoder(AVFormatContext *format, const QString &name) : FFormat(format)
{
    // The constructor owns `format` from the start, so each failure closes it before raising.
    if (!OpenStreamDecoder(FFormat, AVMEDIA_TYPE_AUDIO, FDecoder)) {
        avformat_close_input(&FFormat);
        throw EInOutError(QStringLiteral("%1: no playable sound").arg(name));
    }
    try {
        FConverter = new TAudioConverter(FDecoder.Codec);
    } catch (...) {
        avformat_close_input(&FFormat);
        throw;
    }
    FPacket = av_packet_alloc();
    FFrame = av_frame_alloc();
}

TAudioDecoder::~TAudioDecoder()
{
    delete FConverter;
    av_frame_free(&FFrame);
    av_packet_free(&FPacket);
    avformat_close_input(&FFormat);
}

bool TAudioDecoder::ReceiveFrames(std::vector<int16_t> &out)
{
    // Takes every frame the decoder holds, since one packet may yield several.
    while (avcodec_receive_frame(FDecoder.Codec, FFrame) == 0) {
        FConverter->Convert(FFrame, out);
        av_frame_unref(FFrame);
    }
    return !out.empty();
}

bool TAudioDecoder::Read(std::vector<int16_t> &out)
{
    out.clear();
    // Loops because packets of other streams, or packets that give no frames yet, leave `out`
    // empty.
    while (out.empty()) {
        if (FFlushed)
            return false;
        const int result = av_read_frame(FFormat, FPacket);
        if (result < 0) {
            // End of file (or an unreadable rest): drain what the decoder holds.
            avcodec_send_packet(FDecoder.Codec, nullptr);
            ReceiveFrames(out);
            // Flushes the samples still buffered in the converter.
            FConverter->Convert(nullptr, out);
            // After this every call returns false at once.
            FFlushed = true;
            return !out.empty();
        }
        // Packets of other streams, and packets the decoder refuses, are dropped.
        if (FPacket->stream_index == FDecoder.Stream && avcodec_send_packet(FDecoder.Codec, FPacket) >= 0)
            ReceiveFrames(out);
        av_packet_unref(FPacket);
    }
    return true;
}
