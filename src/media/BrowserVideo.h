#pragma once

#include <QString>
#include <functional>

// What decides whether web browsers play a video file as it is, in FFmpeg's names.
struct TVideoFormat
{
    QString Container;   // the demuxer, for example "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm" or "avi"
    QString Brand;       // the major brand of an MP4 or QuickTime file ("isom", "qt  "); empty for others
    QString Video;       // the first video stream's codec ("h264", "hevc", "vp9"); empty without one
    QString PixelFormat; // its pictures ("yuv420p", "yuv420p10le")
    QString Audio;       // the first audio stream's codec; empty without one
};

// Reads the format of a local file. Raises EInOutError naming the file when it cannot be read.
TVideoFormat ProbeVideoFormat(const QString &file);

// True for what every current browser plays: H.264 with 8-bit 4:2:0 pictures and AAC or MP3 sound in an MP4,
// and VP8, VP9 or AV1 with Opus or Vorbis sound in WebM.
bool BrowsersPlay(const TVideoFormat &format);

struct TConversionEvents
{
    // The share of the clip done, 0 to 1; called from the converting thread, now and then.
    std::function<void(double done)> Progress;
    // Polled between packets; true ends the conversion with EAbort.
    std::function<bool()> Stopped;
    // The threads of the H.264 encoder; 0 lets it take as many as the machine has cores, 1 suits conversions
    // that run side by side.
    int EncoderThreads = 0;
};

// Writes `source` as an MP4 that browsers play: H.264 and AAC, shown upright, no larger than Full HD, with its
// index first so playing starts before the whole file is loaded; and its first picture as the JPEG `poster`.
// Both are written under temporary names and renamed when complete, so a failure or a stop leaves no part of
// them; the video gets the permissions of any new file of the user. A source that cannot be read to its end
// fails. Raises EAbort when stopped and EInOutError naming the file otherwise.
void ConvertVideoForBrowsers(const QString &source, const QString &target, const QString &poster,
                             const TConversionEvents &events = {});
