#pragma once

class TZelLog;

// Routes FFmpeg's error-level messages into the log as error entries; other levels are dropped.
void AttachFFmpegLogHook(TZelLog *log);
void DetachFFmpegLogHook();

// The level filter and line handling of the hook, callable without FFmpeg producing a message.
void WriteFFmpegLogLine(TZelLog &log, int level, const char *line);
