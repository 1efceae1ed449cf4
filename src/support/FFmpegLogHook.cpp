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
    TZelLog *log = HookedLog.load();
    if (!log || level != AV_LOG_ERROR)
        return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(avcl, level, format, args, line, sizeof line, &printPrefix);
    WriteFFmpegLogLine(*log, level, line);
}
} // namespace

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
    av_log_set_callback(av_log_default_callback);
    HookedLog = nullptr;
}
