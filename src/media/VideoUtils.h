#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// Probing and frame grabs of video (and audio) files or web addresses, and the time texts of the editing dialogs.
// Each call opens and closes its own demuxer and decoder; none raises for an unreadable file.

// True for the extensions whose frames are grabbed for thumbnails: ".flv", ".f4v", ".mp4", ".mov", and the MPEG
// streams ".ts", ".mpg" and ".mpeg".
bool IsFrameGrabbable(const QString &fileName);

// Skips `framesToSkip` decoded frames and saves the next, upright, as a BMP file; true only when the target was
// written.
bool GrabVideoFrame(const QString &videoFile, const QString &targetFile, int framesToSkip = 1);

// The container's duration in milliseconds; 0 when it cannot be read.
int32_t GetMediaDuration(const QString &mediaFile);

// The pixel size of the first video stream as it is shown (a clip stored on its side counts upright); 4 x 3 when
// it cannot be read.
QSize GetVideoSize(const QString &mediaFile);

// What the music dialogs list for a track.
struct TAudioFacts
{
    int64_t Seconds = 0; // the first audio stream's duration, whole seconds; 0 when it does not state one
    int64_t BitRate = 0; // the container's overall bit rate in bits per second; 0 when it states none
};

struct TMediaFacts
{
    int32_t DurationMs = 0;           // 0 when the container does not state it
    std::optional<QSize> Video;       // the first video stream's size; none for audio only
    std::optional<TAudioFacts> Audio; // none without an audio stream
};

// Opens the file or address once and reads what the helpers below read, but raises EInOutError with the
// reason when it cannot be read or holds no stream at all.
TMediaFacts ProbeMedia(const QString &mediaFile);

// Width ":" height of the first video stream, for example "640:360"; empty when it cannot be read.
QString GetVideoRatioText(const QString &mediaFile);

// "hh:mm:ss.zzz" or "hh:mm:ss" from microseconds; hours do not wrap at 24.
QString FormatMediaTime(int64_t microseconds, bool withMilliseconds);

// "hh:mm:ss" from whole seconds.
QString FormatSeconds(int seconds);

// Seconds of a "hours:minutes:seconds" text; raises EConvertError for any other text.
int ParseHMS(const QString &text);
