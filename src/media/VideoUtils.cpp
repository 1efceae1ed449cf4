/*
 * Probes media files and grabs single frames through the FFmpeg wrappers, and formats and parses
 * the time texts of the editing dialogs. Each public probe loads the FFmpeg libraries, opens its
 * own TMediaInput, reads what it needs through the helpers below, and lets the input close at the
 * end of the call. Load and media errors become neutral results (0, nullopt, 4 x 3, empty text,
 * false), except in ProbeMedia, which raises them as EInOutError with the file's name.
 */
#include "VideoUtils.h"

#include "FFmpegLib.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

namespace {
constexpr int64_t MicrosecondsPerSecond = 1000000;

bool SaveAsBmp(const QImage &image, const QString &targetFile)
{
    if (image.isNull())
        return false;
    // Written beside the target and renamed, so a failed grab never leaves half a file behind.
    QSaveFile file(targetFile);
    // Each step stops the chain on failure; without commit, the temporary file is dropped when
    // file goes out of scope.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.commit();
}

std::optional<QSize> VideoSizeOf(const TMediaInput &input)
{
    const AVStream *stream = input.FirstVideoStream();
    // Zero or negative sizes count as unreadable, the same as having no video stream.
    if (!stream || stream->codecpar->width <= 0 || stream->codecpar->height <= 0)
        return std::nullopt;
    const QSize stored(stream->codecpar->width, stream->codecpar->height);
    // A clip filmed upright is stored on its side; it is shown, and so measured, upright.
    return DisplayQuarterTurns(stream) % 2 == 0 ? stored : stored.transposed();
}

std::optional<TAudioFacts> AudioFactsOf(const TMediaInput &input)
{
    const AVStream *stream = input.FirstAudioStream();
    if (!stream)
        return std::nullopt;
    TAudioFacts facts;
    // The duration is rescaled to microseconds and then divided, so seconds are truncated: a
    // 4.7-second stream gives 4.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        facts.Seconds =
            av_rescale_q(stream->duration, stream->time_base, {1, int(MicrosecondsPerSecond)}) / MicrosecondsPerSecond;
    // A negative bit rate becomes 0.
    facts.BitRate = std::max<int64_t>(0, input.Context()->bit_rate);
    return facts;
}

int32_t DurationOf(const TMediaInput &input)
{
    const int64_t microseconds = input.Duration();
    if (microseconds < 0)
        return 0;
    // Same as x 1000 div 1,000,000, without overflowing on absurd container values.
    return static_cast<int32_t>(std::min<int64_t>(microseconds / 1000, std::numeric_limits<int32_t>::max()));
}

// Opens the file for one probe; nullopt when the libraries or the file cannot be opened.
std::optional<QSize> ReadVideoSize(const QString &mediaFile)
{
    // Only load and media errors are caught here; any other exception still leaves the call.
    try {
        LoadFFmpegLibraries();
        return VideoSizeOf(TMediaInput(mediaFile));
    } catch (const EFFmpegLoadError &) {
    } catch (const EMediaError &) {
    }
    return std::nullopt;
}

bool DecodeFrameAfter(TMediaInput &input, AVFrame *frame, int framesToSkip)
{
    const AVStream *stream = input.FirstVideoStream();
    if (!stream)
        return false;
    TMediaDecoder decoder(input, stream);
    // Each skipped frame is unreferenced, so its buffers are freed before the next decode fills
    // frame again. With framesToSkip 1, the second decoded frame is the one returned.
    for (int skipped = 0; skipped < framesToSkip; ++skipped) {
        if (!decoder.DecodeNext(frame))
            return false;
        av_frame_unref(frame);
    }
    return decoder.DecodeNext(frame);
}
} // namespace

bool IsFrameGrabbable(const QString &fileName)
{
    static const QStringList grabbable = {QStringLiteral("flv"), QStringLiteral("f4v"), QStringLiteral("mp4"),
                                          QStringLiteral("mov"), QStringLiteral("ts"),  QStringLiteral("mpg"),
                                          QStringLiteral("mpeg")};
    // Case is ignored, so "Clip.MP4" matches; a name with no dot has an empty suffix and never
    // matches.
    return grabbable.contains(QFileInfo(fileName).suffix().toLower());
}

bool GrabVideoFrame(const QString &videoFile, const QString &targetFile, int framesToSkip)
{
    // The extension check comes first, so other files are refused without loading FFmpeg.
    if (!IsFrameGrabbable(videoFile))
        return false;
    try {
        LoadFFmpegLibraries();
    } catch (const EFFmpegLoadError &error) {
        LogError(QStringLiteral("[Error]: Failded to load video lib, msg:") + error.Message());
        return false;
    }
    // The input is kept in an optional so that its opening can have its own catch while the input
    // stays alive for the decode below.
    std::optional<TMediaInput> input;
    try {
        input.emplace(videoFile);
    } catch (const EMediaError &error) {
        LogError(QStringLiteral("[Error]: ***File load error: ") + error.Message());
        return false;
    }
    try {
        TFramePtr frame = MakeFrame();
        // The frame is turned by the stream's display rotation before it is saved. A false from
        // decoding, with no video stream or fewer frames than asked for, skips the save.
        return DecodeFrameAfter(*input, frame.get(), framesToSkip) &&
               SaveAsBmp(TurnedClockwise(FrameToImage(frame.get()), DisplayQuarterTurns(input->FirstVideoStream())),
                         targetFile);
    } catch (const EMediaError &) {
        return false;
    }
}

int32_t GetMediaDuration(const QString &mediaFile)
{
    try {
        LoadFFmpegLibraries();
        return DurationOf(TMediaInput(mediaFile));
    } catch (const EFFmpegLoadError &) {
    } catch (const EMediaError &) {
    }
    return 0;
}

TMediaFacts ProbeMedia(const QString &mediaFile)
{
    const auto fail = [&](const QString &reason) {
        // For "a.mp4" with no streams the message reads: Cannot read the media "a.mp4": it holds
        // no audio or video stream.
        return EInOutError(QStringLiteral("Cannot read the media \"%1\": %2").arg(mediaFile, reason));
    };
    try {
        LoadFFmpegLibraries();
        const TMediaInput input(mediaFile);
        // A file with streams but neither video nor audio passes this check and gives two empty
        // optionals.
        if (input.Context()->nb_streams == 0)
            throw fail(QStringLiteral("it holds no audio or video stream."));
        // All three facts come from this one opened input.
        return {DurationOf(input), VideoSizeOf(input), AudioFactsOf(input)};
    } catch (const EFFmpegLoadError &error) {
        throw fail(error.Message());
    } catch (const EMediaError &error) {
        throw fail(error.Message());
    }
}

QSize GetVideoSize(const QString &mediaFile)
{
    return ReadVideoSize(mediaFile).value_or(QSize(4, 3));
}

QString GetVideoRatioText(const QString &mediaFile)
{
    const std::optional<QSize> size = ReadVideoSize(mediaFile);
    // The sides are given as they are, not reduced: 1920x1080 gives "1920:1080", not "16:9".
    return size ? QStringLiteral("%1:%2").arg(size->width()).arg(size->height()) : QString();
}

QString FormatMediaTime(int64_t microseconds, bool withMilliseconds)
{
    // For example, 3,725,678,900 microseconds are 3725 seconds, which is 1 hour, 62 % 60 = 2
    // minutes and 5 seconds, and 678900 * 1000 / 1,000,000 = 678 milliseconds: "01:02:05.678".
    const int64_t seconds = microseconds / MicrosecondsPerSecond;
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds / 60 % 60;
    const int64_t milliseconds = microseconds % MicrosecondsPerSecond * 1000 / MicrosecondsPerSecond;
    // %.2lld pads with zeros to at least two digits and never cuts, so 100 hours print as "100".
    if (withMilliseconds)
        return QString::asprintf("%.2lld:%.2lld:%.2lld.%.3lld", static_cast<long long>(hours),
                                 static_cast<long long>(minutes), static_cast<long long>(seconds % 60),
                                 static_cast<long long>(milliseconds));
    return QString::asprintf("%.2lld:%.2lld:%.2lld", static_cast<long long>(hours), static_cast<long long>(minutes),
                             static_cast<long long>(seconds % 60));
}

QString FormatSeconds(int seconds)
{
    // The seconds are widened to 64 bits before the multiplication, so no int count overflows.
    return FormatMediaTime(static_cast<int64_t>(seconds) * MicrosecondsPerSecond, false);
}

int ParseHMS(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char(':'));
    // Empty pieces between two delimiters are dropped; the last piece always counts.
    for (qsizetype i = pieces.size() - 2; i >= 0; --i)
        if (pieces[i].isEmpty())
            pieces.removeAt(i);
    // Pieces after the third are ignored, so "1:2:3:4" also reads as 3723.
    if (pieces.size() >= 3) {
        bool hoursOk = false, minutesOk = false, secondsOk = false;
        // Each piece is widened to 64 bits before it is scaled, so a huge hour count fails the
        // range check below instead of wrapping.
        const int64_t total = int64_t{pieces[0].toInt(&hoursOk, 10)} * 3600 +
                              int64_t{pieces[1].toInt(&minutesOk, 10)} * 60 + pieces[2].toInt(&secondsOk, 10);
        if (hoursOk && minutesOk && secondsOk && total >= std::numeric_limits<int>::min() &&
            total <= std::numeric_limits<int>::max())
            return static_cast<int>(total);
    }
    throw EConvertError(QStringLiteral("\"%1\" is not a time of the form hours:minutes:seconds").arg(text));
}
