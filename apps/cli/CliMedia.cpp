/*
 * Implements the "media" command: "info" probes a file and prints its duration, picture size and
 * audio facts as a line or as JSON, and "grab" saves one video frame to a named file. Both first
 * check the input with RequireReadable. Probe sends HEIF pictures to the picture code and
 * everything else to ProbeMedia. The command is tied to RunMedia through the static Registration
 * object.
 */
#include "CliCommand.h"
#include "CliJson.h"

#include "media/HeifPicture.h"
#include "media/ImageUtils.h"
#include "media/VideoUtils.h"
#include "support/Exceptions.h"

#include <QFileInfo>
#include <cstdio>

namespace {
void RequireReadable(const QString &fileOrAddress)
{
    // A name beginning with "http" in any letter case skips the file check; any other name must be
    // an existing regular file, so a folder is refused.
    const bool isAddress = fileOrAddress.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
    if (!isAddress && !QFileInfo(fileOrAddress).isFile())
        throw EInOutError(QStringLiteral("File not found: %1").arg(fileOrAddress));
}

// FFmpeg does not read HEIF pictures: their size comes from the picture code.
TMediaFacts Probe(const QString &file)
{
    if (HeifKindOfFile(file) == THeifKind::None)
        return ProbeMedia(file);
    // Only the picture size is filled in here; duration and audio keep the defaults of
    // TMediaFacts.
    TMediaFacts facts;
    facts.Video = GetImageSize(file);
    return facts;
}

void PrintInfoJson(const QString &file, const TMediaFacts &facts)
{
    QJsonObject info{{"file", file}, {"durationMs", facts.DurationMs}};
    if (facts.Video)
        info["video"] = QJsonObject{{"width", facts.Video->width()}, {"height", facts.Video->height()}};
    if (facts.Audio)
        info["audio"] =
            QJsonObject{{"seconds", qint64(facts.Audio->Seconds)}, {"bitRate", qint64(facts.Audio->BitRate)}};
    PrintJson(info);
}

int PrintInfo(const QString &file, bool json)
{
    RequireReadable(file);
    const TMediaFacts facts = Probe(file);
    if (json) {
        PrintInfoJson(file, facts);
        return 0;
    }
    // With no video the printed size falls back to width=4 height=3 and ratio stays empty; with a
    // 1920 x 1080 video the ratio reads 1920:1080, unreduced.
    const QSize size = facts.Video.value_or(QSize(4, 3));
    const QString ratio = facts.Video ? QStringLiteral("%1:%2").arg(size.width()).arg(size.height()) : QString();
    std::printf("duration_ms=%d width=%d height=%d ratio=%s", facts.DurationMs, size.width(), size.height(),
                qPrintable(ratio));
    if (facts.Audio)
        std::printf(" audio_seconds=%lld bit_rate=%lld", static_cast<long long>(facts.Audio->Seconds),
                    static_cast<long long>(facts.Audio->BitRate));
    std::printf("\n");
    return 0;
}

int Grab(const QString &file, const QString &target)
{
    RequireReadable(file);
    if (!GrabVideoFrame(file, target))
        throw Exception(QStringLiteral("No frame could be grabbed from %1").arg(file));
    std::printf("%s\n", qPrintable(target));
    return 0;
}

int RunMedia(QStringList args)
{
    // Read before the argument counts below, which then see only the command words, such as "info
    // FILE".
    const bool json = TakeJsonOption(args);
    if (args.size() == 2 && args[0] == QLatin1String("info"))
        return PrintInfo(args[1], json);
    if (args.size() == 3 && args[0] == QLatin1String("grab"))
        return Grab(args[1], args[2]);
    throw EUsage();
}

const TCliRegistration Registration({QStringLiteral("media"), QStringLiteral("info FILE [--json] | grab FILE OUT.bmp"),
                                     QStringLiteral("Probe a video or audio file, or save one of its frames as BMP"),
                                     RunMedia});
} // namespace
