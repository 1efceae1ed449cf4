/*
 * Installs a logging callback for FFmpeg that keeps only error-level messages and formats each one
 * into a line. The line goes to the attached log or, when none is attached, to the process log.
 */
#include "FFmpegLogHook.h"

#include "ZelLog.h"

#include <QString>
#include <atomic>
#include <cstdarg>

extern "C" {
#include <libavutil/log.h>
}

namespace {
std::atomic<TZelLog *> HookedLog{nullptr};

void HookCallback(void *avcl, int level, const char *format, va_list args)
{
    if (level != AV_LOG_ERROR || level > av_log_get_level())
        return;
    // Formatted text longer than this buffer is cut to fit.
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(avcl, level, format, args, line, sizeof line, &printPrefix);
    if (TZelLog *log = HookedLog.load())
        WriteFFmpegLogLine(*log, level, line);
    else if (const QString text = QString::fromUtf8(line).trimmed(); !text.isEmpty())
        LogError(text);
}
} // namespace

void RouteFFmpegLogToLog()
{
    av_log_set_callback(HookCallback);
}

void WriteFFmpegLogLine(TZelLog &log, int level, const char *line)
{
    if (level != AV_LOG_ERROR)
        return;
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.isEmpty())
        return;
    try {
        log.Error(text);
    } catch (...) {
        // A log that cannot be written must not take FFmpeg's caller down with it.
    }
}

void AttachFFmpegLogHook(TZelLog *log)
{
    HookedLog = log;
    av_log_set_callback(HookCallback);
}

void DetachFFmpegLogHook()
{
    // The callback stays installed, so later messages go to LogError again.
    HookedLog = nullptr;
}
