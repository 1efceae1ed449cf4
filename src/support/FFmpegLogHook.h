#pragma once

class TZelLog;

// FFmpeg's own messages never go to standard error: its error-level messages become error entries of the
// process log (LogError), other levels are dropped. Called once the libraries start.
void RouteFFmpegLogToLog();
// Routes FFmpeg's error-level messages into `log` instead, until detached.
void AttachFFmpegLogHook(TZelLog *log);
void DetachFFmpegLogHook();

// The level filter and line handling of the hook, callable without FFmpeg producing a message.
void WriteFFmpegLogLine(TZelLog &log, int level, const char *line);
