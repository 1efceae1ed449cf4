/*
 * Probes a video's container and codecs and decides whether browsers play it as it is; otherwise
 * it re-encodes it as an MP4 with H.264 video and AAC stereo sound. TBrowserConversion reads
 * packets, decodes them and pushes frames through one filter chain per stream, then encodes what
 * the chains give. The video chain turns, scales and converts pixels, and the sound chain
 * resamples. Its constructor opens the input, decoders, output and encoders and writes the header.
 * Run works to the end, flushes decoders, chains and encoders in that order, and writes the
 * trailer. The first filtered picture becomes the poster. ConvertVideoForBrowsers writes into a
 * part file, saves the poster, then renames the part over the target.
 */
#include "BrowserVideo.h"

#include "FFmpegLib.h"
#include "FilterChain.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace {
constexpr int LongestSide = 1920;
constexpr int AudioRate = 48000;
constexpr int64_t AudioBitRate = 160000;
constexpr double ProgressStep = 0.01;

void Check(int result)
{
    if (result < 0)
        throw EMediaError(FFmpegErrorText(result));
}

QString CodecName(const AVStream *stream)
{
    return stream ? QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id)) : QString();
}

bool IsMp4(const TVideoFormat &format)
{
    // The demuxer's name list contains mp4 for QuickTime files too; the brand "qt  " marks those,
    // so they do not count as MP4.
    return format.Container.split(QLatin1Char(',')).contains(QLatin1String("mp4")) &&
           format.Brand != QLatin1String("qt  ");
}

bool IsWebM(const TVideoFormat &format)
{
    return format.Container.split(QLatin1Char(',')).contains(QLatin1String("webm"));
}

struct TOutputDeleter
{
    void operator()(AVFormatContext *context) const
    {
        // pb is null when opening failed or after Run closed it.
        if (context->pb)
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
using TOutputPtr = std::unique_ptr<AVFormatContext, TOutputDeleter>;

// The upright size, without enlarging, within Full HD, in square pixels and even numbers as H.264 needs.
QSize EncodedSize(const AVCodecContext &decoder, int quarterTurns)
{
    const AVRational aspect = decoder.sample_aspect_ratio;
    // 720x576 with a sample aspect of 16/15 counts as 768x576; a quarter turn makes it 576x768.
    // Its longest side is below 1920, so the scale is 1. A 3840x2160 clip scales by 0.5 to
    // 1920x1080.
    double width = decoder.width * (aspect.num > 0 && aspect.den > 0 ? av_q2d(aspect) : 1.0);
    double height = decoder.height;
    if (quarterTurns % 2 == 1)
        std::swap(width, height);
    const double scale = std::min(1.0, LongestSide / std::max(width, height));
    // Rounds down to an even number, at least 2: 1079.6 becomes 1078.
    const auto even = [](double value) { return std::max(2, int(value / 2) * 2); };
    return {even(width * scale), even(height * scale)};
}

QByteArray TurnFilters(int quarterTurns)
{
    switch (quarterTurns) {
    case 1:
        // Each filter ends in a comma so the scale filter can follow; a half turn is a horizontal
        // and a vertical flip.
        return "transpose=clock,";
    case 2:
        return "hflip,vflip,";
    case 3:
        return "transpose=cclock,";
    default:
        return {};
    }
}

// One encoder and the output stream it feeds.
struct TEncodedStream
{
    TCodecContextPtr Encoder;
    AVStream *Stream = nullptr;
};

// Decodes the first video and audio streams of a file, turns, scales and resamples them, and encodes them into
// an MP4 opened on `outputFile`.
class TBrowserConversion
{
public:
    TBrowserConversion(const QString &source, const QString &outputFile, const TConversionEvents &events)
        : FInput(source), FEvents(events), FFrame(MakeFrame()), FFiltered(MakeFrame()), FPacket(MakePacket())
    {
        const AVStream *video = FInput.FirstVideoStream();
        if (!video)
            throw EMediaError(QStringLiteral("it holds no video stream"));
        // Checked before anything is decoded or written.
        RefuseCutIndex();
        FVideoDecoder.emplace(FInput, video);
        if (const AVStream *audio = FInput.FirstAudioStream()) {
            // A sound track that cannot be decoded leaves the clip silent rather than unconverted.
            try {
                FAudioDecoder.emplace(FInput, audio);
            } catch (const EMediaError &) {
            }
        }
        OpenOutput(outputFile);
        OpenVideo(*video);
        if (FAudioDecoder)
            OpenAudio();
        AVDictionary *options = nullptr;
        // faststart moves the index to the front after writing by reading the file back through
        // its url, which OpenOutput sets.
        av_dict_set(&options, "movflags", "+faststart", 0);
        const int written = avformat_write_header(FOutput.get(), &options);
        av_dict_free(&options);
        Check(written);
    }

    void Run()
    {
        while (FInput.ReadPacket(FPacket.get())) {
            // Stopped is polled once per packet; packets of streams other than the two decoded
            // ones are dropped.
            if (FEvents.Stopped && FEvents.Stopped())
                throw EAbort(QStringLiteral("Operation was cancelled."));
            ReportProgress(*FPacket);
            if (FPacket->stream_index == FVideoDecoder->StreamIndex()) {
                if (FVideoDecoder->Send(FPacket.get()))
                    DecodeVideo();
            } else if (FAudioDecoder && FPacket->stream_index == FAudioDecoder->StreamIndex()) {
                if (FAudioDecoder->Send(FPacket.get()))
                    DecodeAudio();
            }
            av_packet_unref(FPacket.get());
        }
        // Flushing goes decoder, chain, encoder, so frames still held at each stage reach the next
        // one.
        CheckReadToTheEnd();
        FVideoDecoder->Send(nullptr);
        DecodeVideo();
        FVideoChain->Push(nullptr);
        EncodeVideo();
        Encode(FVideo, nullptr);
        if (FAudioDecoder) {
            FAudioDecoder->Send(nullptr);
            DecodeAudio();
            FAudioChain->Push(nullptr);
            EncodeAudio();
            Encode(FAudio, nullptr);
        }
        // An empty poster means no picture passed the chain, and such an output is refused.
        if (FPoster.isNull())
            throw EMediaError(QStringLiteral("no picture could be decoded"));
        Check(av_write_trailer(FOutput.get()));
        Check(avio_closep(&FOutput->pb));
    }

    const QImage &Poster() const { return FPoster; }

private:
    // A clip cut short on the way (a copy that stopped half-way) is not passed off as complete: its index names
    // pictures past the end of the file.
    void RefuseCutIndex() const
    {
        const int64_t fileSize = avio_size(FInput.Context()->pb);
        // avio_size is not positive when the size is unknown, and then the check is skipped.
        if (fileSize <= 0)
            return;
        for (unsigned i = 0; i < FInput.Context()->nb_streams; ++i) {
            AVStream *stream = FInput.Context()->streams[i];
            const int entries = avformat_index_get_entries_count(stream);
            const AVIndexEntry *last = entries > 0 ? avformat_index_get_entry(stream, entries - 1) : nullptr;
            // In a 10,000,000-byte file, a last entry at 9,500,000 of 600,000 bytes ends at
            // 10,100,000, so the file is refused.
            if (last && last->pos + last->size > fileSize)
                throw EMediaError(
                    QStringLiteral("the file ends at byte %1, before the last of its pictures at byte %2; "
                                   "it was not copied whole")
                        .arg(fileSize)
                        .arg(last->pos));
        }
    }

    // A read error on the way is not passed off as the end of the clip.
    void CheckReadToTheEnd() const
    {
        if (FInput.ReadError() != 0)
            throw EMediaError(
                QStringLiteral("it cannot be read to its end: %1").arg(FFmpegErrorText(FInput.ReadError())));
    }

    void OpenOutput(const QString &file)
    {
        AVFormatContext *context = nullptr;
        Check(avformat_alloc_output_context2(&context, nullptr, "mp4", nullptr));
        FOutput.reset(context);
        // The file protocol only, so no part of the name is read as a protocol; faststart reads it back by name.
        const QByteArray url = "file:" + file.toUtf8();
        // A copy owned by the context, which avformat_free_context frees with it.
        FOutput->url = av_strdup(url.constData());
        Check(avio_open(&FOutput->pb, url.constData(), AVIO_FLAG_WRITE));
    }

    TEncodedStream OpenEncoder(const AVCodec *codec, const std::function<void(AVCodecContext &)> &setUp,
                               AVDictionary *options)
    {
        TEncodedStream result;
        result.Encoder.reset(avcodec_alloc_context3(codec));
        if (!result.Encoder)
            Check(AVERROR(ENOMEM));
        // The caller's fields are set before opening; the global header flag is added after them
        // because the container decides it.
        setUp(*result.Encoder);
        if (FOutput->oformat->flags & AVFMT_GLOBALHEADER)
            result.Encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int opened = avcodec_open2(result.Encoder.get(), codec, &options);
        // avcodec_open2 leaves unused options in the dictionary, so it is freed whether or not
        // opening worked.
        av_dict_free(&options);
        Check(opened);
        result.Stream = avformat_new_stream(FOutput.get(), nullptr);
        if (!result.Stream)
            Check(AVERROR(ENOMEM));
        Check(avcodec_parameters_from_context(result.Stream->codecpar, result.Encoder.get()));
        // The muxer may change this base at the header; Encode rescales each packet for that.
        result.Stream->time_base = result.Encoder->time_base;
        return result;
    }

    void OpenVideo(const AVStream &stream)
    {
        const AVCodecContext &decoder = *FVideoDecoder->Context();
        const AVPixelFormat pixels =
            decoder.pix_fmt != AV_PIX_FMT_NONE ? decoder.pix_fmt : AVPixelFormat(stream.codecpar->format);
        if (pixels == AV_PIX_FMT_NONE || decoder.width <= 0 || decoder.height <= 0)
            throw EMediaError(QStringLiteral("the size of its pictures is not known"));
        const int turns = DisplayQuarterTurns(&stream);
        const QSize size = EncodedSize(decoder, turns);
        const AVRational aspect = decoder.sample_aspect_ratio.num > 0 ? decoder.sample_aspect_ratio : AVRational{1, 1};
        char source[256];
        std::snprintf(source, sizeof source, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                      decoder.width, decoder.height, int(pixels), stream.time_base.num, stream.time_base.den,
                      aspect.num, aspect.den);
        // A quarter-turned 1920x1080 clip gives
        // "transpose=clock,scale=1080:1920,setsar=1,format=yuv420p". setsar=1 marks the square
        // pixels the encoder is told to use.
        const QByteArray chain = TurnFilters(turns) + QByteArray("scale=%1:%2,setsar=1,format=yuv420p")
                                                          .replace("%1", QByteArray::number(size.width()))
                                                          .replace("%2", QByteArray::number(size.height()));
        FVideoChain.emplace(TFilterChain::TKind::Video, source, chain);

        const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
        if (!codec)
            throw EMediaError(QStringLiteral("the FFmpeg libraries have no H.264 encoder (libx264)"));
        const AVRational frameRate = av_guess_frame_rate(FInput.Context(), const_cast<AVStream *>(&stream), nullptr);
        AVDictionary *options = nullptr;
        av_dict_set(&options, "preset", "fast", 0);
        av_dict_set(&options, "crf", "23", 0);
        av_dict_set(&options, "profile", "high", 0);
        FVideo = OpenEncoder(
            codec,
            [&](AVCodecContext &encoder) {
                encoder.width = size.width();
                encoder.height = size.height();
                encoder.pix_fmt = AV_PIX_FMT_YUV420P;
                encoder.sample_aspect_ratio = {1, 1};
                // The encoder's time base is the chain's output base, so filtered stamps pass
                // unchanged.
                encoder.time_base = FVideoChain->TimeBase();
                encoder.thread_count = FEvents.EncoderThreads;
                if (frameRate.num > 0 && frameRate.den > 0)
                    encoder.framerate = frameRate;
            },
            options);
        if (frameRate.num > 0 && frameRate.den > 0)
            FFrameStep = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(frameRate), stream.time_base));
    }

    void OpenAudio()
    {
        const AVCodecContext &decoder = *FAudioDecoder->Context();
        TChannelLayout layout;
        // An unspecified order gets the default layout for its channel count, so the filter gets a
        // layout it can name.
        if (decoder.ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
            Check(av_channel_layout_copy(&layout.Value, &decoder.ch_layout));
        else
            av_channel_layout_default(&layout.Value, std::max(1, decoder.ch_layout.nb_channels));
        char layoutName[128] = {};
        Check(av_channel_layout_describe(&layout.Value, layoutName, sizeof layoutName));
        const char *sampleFormat = av_get_sample_fmt_name(decoder.sample_fmt);
        if (!sampleFormat || decoder.sample_rate <= 0)
            throw EMediaError(QStringLiteral("the format of its sound is not known"));
        char source[512];
        std::snprintf(source, sizeof source, "time_base=%d/%d:sample_rate=%d:sample_fmt=%s:channel_layout=%s",
                      decoder.pkt_timebase.num, decoder.pkt_timebase.den, decoder.sample_rate, sampleFormat,
                      layoutName);
        FAudioChain.emplace(TFilterChain::TKind::Audio, source,
                            QByteArray("aresample=") + QByteArray::number(AudioRate) +
                                ",aformat=sample_fmts=fltp:channel_layouts=stereo");

        const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec)
            throw EMediaError(QStringLiteral("the FFmpeg libraries have no AAC encoder"));
        FAudio = OpenEncoder(
            codec,
            [](AVCodecContext &encoder) {
                encoder.sample_fmt = AV_SAMPLE_FMT_FLTP;
                encoder.sample_rate = AudioRate;
                av_channel_layout_default(&encoder.ch_layout, 2);
                encoder.bit_rate = AudioBitRate;
                encoder.time_base = {1, AudioRate};
            },
            nullptr);
        // The chain is told the encoder's frame size so that the frames it gives match what the
        // encoder takes.
        FAudioChain->SetFrameSize(FAudio.Encoder->frame_size);
    }

    void ReportProgress(const AVPacket &packet)
    {
        const int64_t duration = FInput.Duration();
        if (!FEvents.Progress || duration <= 0 || packet.pts == AV_NOPTS_VALUE)
            return;
        const AVStream *stream = FInput.Context()->streams[packet.stream_index];
        const int64_t at = av_rescale_q(packet.pts, stream->time_base, AVRational{1, AV_TIME_BASE});
        // A packet at 30 s of a 120 s clip gives 0.25; it is reported only once it is at least
        // 0.01 past the last report.
        const double done = std::clamp(double(at) / double(duration), 0.0, 1.0);
        if (done < FReported + ProgressStep)
            return;
        FReported = done;
        FEvents.Progress(done);
    }

    void DecodeVideo()
    {
        while (FVideoDecoder->Receive(FFrame.get())) {
            // Encoders want rising times; a clip without them counts its frames from 0.
            int64_t pts = FFrame->best_effort_timestamp;
            // A first frame without a stamp gets 0; later missing or non-rising stamps get
            // previous plus one step. With step 3600, stamps 0, 3600, 3600 become 0, 3600, 7200.
            if (FLastVideoPts == AV_NOPTS_VALUE && pts == AV_NOPTS_VALUE)
                pts = 0;
            else if (pts == AV_NOPTS_VALUE || pts <= FLastVideoPts)
                pts = FLastVideoPts + FFrameStep;
            FLastVideoPts = pts;
            FFrame->pts = pts;
            FVideoChain->Push(FFrame.get());
            av_frame_unref(FFrame.get());
            EncodeVideo();
        }
    }

    void EncodeVideo()
    {
        while (FVideoChain->Pull(FFiltered.get())) {
            if (FPoster.isNull())
                FPoster = FrameToImage(FFiltered.get());
            // Cleared so the encoder chooses the frame types itself instead of following the
            // decoder's.
            FFiltered->pict_type = AV_PICTURE_TYPE_NONE;
            Encode(FVideo, FFiltered.get());
            av_frame_unref(FFiltered.get());
        }
    }

    void DecodeAudio()
    {
        while (FAudioDecoder->Receive(FFrame.get())) {
            FFrame->pts = FFrame->best_effort_timestamp;
            FAudioChain->Push(FFrame.get());
            av_frame_unref(FFrame.get());
            EncodeAudio();
        }
    }

    void EncodeAudio()
    {
        while (FAudioChain->Pull(FFiltered.get())) {
            if (FFiltered->pts != AV_NOPTS_VALUE)
                FFiltered->pts = av_rescale_q(FFiltered->pts, FAudioChain->TimeBase(), FAudio.Encoder->time_base);
            Encode(FAudio, FFiltered.get());
            av_frame_unref(FFiltered.get());
        }
    }

    // Hands the frame (nullptr: the end) to the encoder and writes what it gives.
    void Encode(TEncodedStream &stream, const AVFrame *frame)
    {
        Check(avcodec_send_frame(stream.Encoder.get(), frame));
        for (;;) {
            const int result = avcodec_receive_packet(stream.Encoder.get(), FPacket.get());
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return;
            Check(result);
            FPacket->stream_index = stream.Stream->index;
            // Packets come in the encoder's time base and are moved to the stream's, which the
            // muxer may have changed.
            av_packet_rescale_ts(FPacket.get(), stream.Encoder->time_base, stream.Stream->time_base);
            Check(av_interleaved_write_frame(FOutput.get(), FPacket.get()));
        }
    }

    TMediaInput FInput;
    // A reference, so the caller's events must live as long as the conversion.
    const TConversionEvents &FEvents;
    std::optional<TMediaDecoder> FVideoDecoder;
    std::optional<TMediaDecoder> FAudioDecoder;
    std::optional<TFilterChain> FVideoChain;
    std::optional<TFilterChain> FAudioChain;
    TOutputPtr FOutput;
    TEncodedStream FVideo;
    TEncodedStream FAudio;
    TFramePtr FFrame;
    TFramePtr FFiltered;
    TPacketPtr FPacket;
    int64_t FLastVideoPts = AV_NOPTS_VALUE;
    int64_t FFrameStep = 1; // one frame's time in the stream's time base
    double FReported = 0;
    QImage FPoster;
};

// An empty file of a name of its own beside `target`, removed when it goes unless it was renamed. It is made
// as any new file of the user is (the mask of the process applies), so the renamed video can be served as the
// other published files are.
class TPartFile
{
public:
    explicit TPartFile(const QString &target)
    {
        const QFileInfo info(target);
        // Up to 100 names are tried. O_EXCL makes creation fail on an existing name, so no
        // existing file is taken over; any error other than EEXIST stops at once.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                                 QString::number(QRandomGenerator::global()->generate(), 36);
            const int descriptor =
                ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor >= 0) {
                ::close(descriptor);
                FName = name;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        // errno still holds the reason of the last failed open.
        throw EInOutError(
            QStringLiteral("Cannot write \"%1\": %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    }
    ~TPartFile()
    {
        // The name is cleared after a rename, so a renamed file stays.
        if (!FName.isEmpty())
            QFile::remove(FName);
    }
    TPartFile(const TPartFile &) = delete;
    TPartFile &operator=(const TPartFile &) = delete;

    const QString &Name() const { return FName; }
    // Puts the file in the place of `target` at once, so a reader never sees half of it.
    void RenameTo(const QString &target)
    {
        if (std::rename(QFile::encodeName(FName).constData(), QFile::encodeName(target).constData()) != 0)
            throw EInOutError(
                QStringLiteral("Cannot write \"%1\": %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
        FName.clear();
    }

private:
    QString FName;
};
} // namespace

TVideoFormat ProbeVideoFormat(const QString &file)
{
    try {
        LoadFFmpegLibraries();
        const TMediaInput input(file);
        // The major brand lets IsMp4 tell QuickTime files from MP4.
        const AVDictionaryEntry *brand = av_dict_get(input.Context()->metadata, "major_brand", nullptr, 0);
        const AVStream *video = input.FirstVideoStream();
        const char *pixels = video ? av_get_pix_fmt_name(AVPixelFormat(video->codecpar->format)) : nullptr;
        return {QString::fromLatin1(input.Context()->iformat->name),
                brand ? QString::fromLatin1(brand->value) : QString(), CodecName(video),
                pixels ? QString::fromLatin1(pixels) : QString(), CodecName(input.FirstAudioStream())};
    } catch (const Exception &error) {
        // Any failure is raised again with the file's name.
        throw EInOutError(QStringLiteral("Cannot read the video \"%1\": %2").arg(file, error.Message()));
    }
}

bool BrowsersPlay(const TVideoFormat &format)
{
    const auto oneOf = [](const QString &value, std::initializer_list<const char *> names) {
        return std::any_of(names.begin(), names.end(), [&](const char *name) { return value == QLatin1String(name); });
    };
    const bool silent = format.Audio.isEmpty();
    // MP4 passes only with H.264 in 4:2:0 pixels and AAC, MP3 or no sound; WebM passes only with
    // VP8, VP9 or AV1 and Opus, Vorbis or no sound; anything else is converted.
    if (IsMp4(format))
        return format.Video == QLatin1String("h264") && oneOf(format.PixelFormat, {"yuv420p", "yuvj420p"}) &&
               (silent || oneOf(format.Audio, {"aac", "mp3"}));
    if (IsWebM(format))
        return oneOf(format.Video, {"vp8", "vp9", "av1"}) && (silent || oneOf(format.Audio, {"opus", "vorbis"}));
    return false;
}

void ConvertVideoForBrowsers(const QString &source, const QString &target, const QString &poster,
                             const TConversionEvents &events)
{
    // The part is made first, so a folder that cannot be written fails before decoding; its
    // destructor removes it on any throw.
    TPartFile part(target);
    QImage picture;
    try {
        LoadFFmpegLibraries();
        TBrowserConversion conversion(source, part.Name(), events);
        conversion.Run();
        picture = conversion.Poster();
    } catch (const EMediaError &error) {
        // Only media and library-loading errors are rewrapped; the cancellation raised by Run
        // passes through unchanged.
        throw EInOutError(QStringLiteral("Cannot convert the video \"%1\": %2").arg(source, error.Message()));
    } catch (const EFFmpegLoadError &error) {
        throw EInOutError(QStringLiteral("Cannot convert the video \"%1\": %2").arg(source, error.Message()));
    }
    // The poster is written before the rename, so the target is replaced only after the poster
    // exists.
    WriteFileThrough(poster, [&](QIODevice &file) { return picture.save(&file, "JPEG", 90); });
    part.RenameTo(target);
}
