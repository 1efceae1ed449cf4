/*
 * Builds a muxer from the format name and picks an encoder, fitting its sample format, rate and
 * layout to what it accepts. It then sets up a resampler from the 16-bit input to that encoder
 * format, and a FIFO that collects the converted samples. Write converts each block into the FIFO
 * and encodes every whole encoder-sized frame. Finish flushes the resampler, encodes the shorter
 * rest, drains the encoder and writes the trailer. Frames are stamped with a running sample count
 * in the codec time base 1/rate, and every failing library call raises EMediaError.
 */
#include "AudioEncoderOutput.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace {
// Encoders without a fixed frame size take blocks of this many frames.
constexpr int VariableFrameSize = 4096;

void Check(int result)
{
    // Negative results are FFmpeg error codes; zero and positive values pass.
    if (result < 0)
        throw EMediaError(FFmpegErrorText(result));
}

const AVCodec *FindEncoder(const QString &name, const AVOutputFormat *format, const QByteArray &fileName)
{
    if (!name.isEmpty()) {
        if (const AVCodec *codec = avcodec_find_encoder_by_name(name.toUtf8().constData()))
            return codec;
        throw EMediaError(FFmpegErrorText(AVERROR_ENCODER_NOT_FOUND));
    }
    // With no encoder named, the container's usual audio codec for this file name is used; a
    // container with none, or a codec without an encoder, raises encoder-not-found.
    const AVCodecID id = av_guess_codec(format, nullptr, fileName.constData(), nullptr, AVMEDIA_TYPE_AUDIO);
    const AVCodec *codec = id == AV_CODEC_ID_NONE ? nullptr : avcodec_find_encoder(id);
    if (!codec)
        throw EMediaError(FFmpegErrorText(AVERROR_ENCODER_NOT_FOUND));
    return codec;
}

// 16-bit when the encoder takes it, so the samples pass unchanged; otherwise its first format.
AVSampleFormat PickSampleFormat(const AVCodec *codec)
{
    if (!codec->sample_fmts)
        return AV_SAMPLE_FMT_S16;
    for (const AVSampleFormat wanted : {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16P})
        for (const AVSampleFormat *format = codec->sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format)
            if (*format == wanted)
                return wanted;
    return codec->sample_fmts[0];
}

// The source's rate when the encoder takes it, otherwise the nearest one it does.
int PickSampleRate(const AVCodec *codec, int sourceRate)
{
    if (!codec->supported_samplerates)
        return sourceRate;
    // The list ends with 0, and ties keep the earlier rate. For a source of 32000 with 44100 and
    // 48000 on offer, 44100 is 12100 away and 48000 is 16000 away, so 44100 is picked.
    int best = codec->supported_samplerates[0];
    for (const int *rate = codec->supported_samplerates; *rate != 0; ++rate)
        if (std::abs(*rate - sourceRate) < std::abs(best - sourceRate))
            best = *rate;
    return best;
}

// The source's layout when the encoder takes it, else stereo when it takes that, else its first layout.
void PickLayout(const AVCodec *codec, const AVChannelLayout &source, AVChannelLayout &picked)
{
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const AVChannelLayout *choice = &source;
    if (codec->ch_layouts) {
        const auto takes = [codec](const AVChannelLayout &layout) {
            // The encoder's layout list ends with an entry of zero channels.
            for (const AVChannelLayout *known = codec->ch_layouts; known->nb_channels != 0; ++known)
                if (av_channel_layout_compare(known, &layout) == 0)
                    return true;
            return false;
        };
        choice = takes(source) ? &source : takes(stereo) ? &stereo : codec->ch_layouts;
    }
    // The layout is copied into the codec context's own field; a failed copy raises.
    Check(av_channel_layout_copy(&picked, choice));
}
} // namespace

void TOutputContextDeleter::operator()(AVFormatContext *context) const
{
    // Formats flagged AVFMT_NOFILE do their own output, so pb is closed only for the others.
    if (!(context->oformat->flags & AVFMT_NOFILE))
        avio_closep(&context->pb);
    avformat_free_context(context);
}

void TAudioFifoDeleter::operator()(AVAudioFifo *fifo) const
{
    av_audio_fifo_free(fifo);
}

TAudioEncoderOutput::TAudioEncoderOutput(const QString &formatName, const QString &writePath,
                                         const QString &encoderName, const TAudioInputFormat &input)
    : FFrame(MakeFrame()), FPacket(MakePacket()), FInputChannels(std::max(1, input.Layout.nb_channels))
{
    const QByteArray fileName = formatName.toUtf8();
    AVFormatContext *context = nullptr;
    // The format is guessed from the extension of formatName, which also becomes the context's
    // url; OpenEncoder reads that url to guess the codec.
    Check(avformat_alloc_output_context2(&context, nullptr, nullptr, fileName.constData()));
    FFormat.reset(context);
    // The encoder comes first because the converter targets its format and the FIFO is sized by
    // FFrameSize; the stream copies the opened codec's parameters, so it comes after both.
    OpenEncoder(encoderName, input);
    OpenConverter(input);

    FStream = avformat_new_stream(context, nullptr);
    if (!FStream)
        throw EMediaError(FFmpegErrorText(AVERROR(ENOMEM)));
    // The muxer may change the stream time base when it writes the header, which is why Encode
    // rescales every packet.
    FStream->time_base = FCodec->time_base;
    Check(avcodec_parameters_from_context(FStream->codecpar, FCodec.get()));
    if (!(context->oformat->flags & AVFMT_NOFILE)) {
        // Through the file protocol only, so a name that looks like "proto:..." stays a file name.
        const QByteArray path = "file:" + writePath.toUtf8();
        Check(avio_open(&context->pb, path.constData(), AVIO_FLAG_WRITE));
    }
    Check(avformat_write_header(context, nullptr));
}

TAudioEncoderOutput::~TAudioEncoderOutput() = default;

void TAudioEncoderOutput::OpenEncoder(const QString &encoderName, const TAudioInputFormat &input)
{
    const AVCodec *codec = FindEncoder(encoderName, FFormat->oformat, FFormat->url);
    FCodec.reset(avcodec_alloc_context3(codec));
    if (!FCodec)
        throw EMediaError(FFmpegErrorText(AVERROR(ENOMEM)));
    FCodec->sample_fmt = PickSampleFormat(codec);
    FCodec->sample_rate = PickSampleRate(codec, input.SampleRate);
    PickLayout(codec, input.Layout, FCodec->ch_layout);
    // One tick per sample frame, so FNextPts counts frames directly.
    FCodec->time_base = {1, FCodec->sample_rate};
    if (FFormat->oformat->flags & AVFMT_GLOBALHEADER)
        FCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(FCodec.get(), codec, nullptr));
    const bool variable = codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    // An encoder reporting frame_size 1152 without the variable capability gets blocks of 1152; a
    // frame_size of 0, or a variable encoder, gets 4096.
    FFrameSize = FCodec->frame_size > 0 && !variable ? FCodec->frame_size : VariableFrameSize;
}

void TAudioEncoderOutput::OpenConverter(const TAudioInputFormat &input)
{
    FConverter = MakeResampler({input.Layout, AV_SAMPLE_FMT_S16, input.SampleRate},
                               {FCodec->ch_layout, FCodec->sample_fmt, FCodec->sample_rate});
    // Starts with room for one block; Convert grows it before each write.
    FQueue.reset(av_audio_fifo_alloc(FCodec->sample_fmt, FCodec->ch_layout.nb_channels, FFrameSize));
    if (!FQueue)
        throw EMediaError(FFmpegErrorText(AVERROR(ENOMEM)));
}

void TAudioEncoderOutput::Write(std::span<const int16_t> interleaved)
{
    Convert(reinterpret_cast<const uint8_t *>(interleaved.data()),
            static_cast<int>(interleaved.size() / FInputChannels));
    EncodeQueued(false);
}

void TAudioEncoderOutput::Finish()
{
    // A null input makes the resampler give out the samples it still buffers.
    Convert(nullptr, 0); // what the converter still holds
    EncodeQueued(true);
    Encode(nullptr);
    Check(av_write_trailer(FFormat.get()));
    if (!(FFormat->oformat->flags & AVFMT_NOFILE))
        Check(avio_closep(&FFormat->pb));
}

void TAudioEncoderOutput::Convert(const uint8_t *interleaved, int frames)
{
    // An upper bound on the output for this much input plus what is buffered; it sizes both the
    // FIFO growth and the scratch buffer.
    const int room = swr_get_out_samples(FConverter.get(), frames);
    Check(room);
    if (room == 0)
        return;
    Check(av_audio_fifo_realloc(FQueue.get(), av_audio_fifo_size(FQueue.get()) + room));
    uint8_t *planes[AV_NUM_DATA_POINTERS] = {};
    Check(av_samples_alloc(planes, nullptr, FCodec->ch_layout.nb_channels, room, FCodec->sample_fmt, 0));
    const uint8_t *in[1] = {interleaved};
    // converted may be below room, and only that many frames are queued; a negative result is
    // carried on to Check.
    const int converted = swr_convert(FConverter.get(), planes, room, interleaved ? in : nullptr, frames);
    const int queued =
        converted > 0 ? av_audio_fifo_write(FQueue.get(), reinterpret_cast<void **>(planes), converted) : converted;
    // Freed before Check, so a failed conversion or write does not keep the scratch buffer.
    av_freep(&planes[0]);
    Check(queued);
}

// Hands the queue to the encoder in blocks of its frame size; the final call also sends the shorter rest.
void TAudioEncoderOutput::EncodeQueued(bool final)
{
    for (;;) {
        const int queued = av_audio_fifo_size(FQueue.get());
        // A short rest waits for more input; only the final call sends it as a shorter last frame.
        if (queued == 0 || (queued < FFrameSize && !final))
            return;
        const int frames = std::min(queued, FFrameSize);
        // av_frame_get_buffer needs a frame without buffers, so each block starts from an
        // unreferenced frame and gets a new buffer of exactly frames samples.
        av_frame_unref(FFrame.get());
        FFrame->nb_samples = frames;
        FFrame->format = FCodec->sample_fmt;
        FFrame->sample_rate = FCodec->sample_rate;
        Check(av_channel_layout_copy(&FFrame->ch_layout, &FCodec->ch_layout));
        Check(av_frame_get_buffer(FFrame.get(), 0));
        Check(av_audio_fifo_read(FQueue.get(), reinterpret_cast<void **>(FFrame->data), frames));
        FFrame->pts = FNextPts;
        FNextPts += frames;
        Encode(FFrame.get());
    }
}

// Sends one frame (nullptr drains) and writes every packet the encoder has ready.
void TAudioEncoderOutput::Encode(const AVFrame *frame)
{
    // A null frame puts the encoder into draining; it then answers AVERROR_EOF once every packet
    // is out.
    Check(avcodec_send_frame(FCodec.get(), frame));
    for (;;) {
        const int received = avcodec_receive_packet(FCodec.get(), FPacket.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        Check(received);
        // Packet times are in 1/rate and are moved to the stream's time base, which the muxer may
        // have chosen differently.
        av_packet_rescale_ts(FPacket.get(), FCodec->time_base, FStream->time_base);
        FPacket->stream_index = FStream->index;
        Check(av_interleaved_write_frame(FFormat.get(), FPacket.get()));
    }
}
