#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

// Tag in front of every log message written by the host's own code.
inline const QString LogTag = QStringLiteral("[Host]");

// Appends time-stamped lines to one log file; each entry is complete on disk when the call returns.
// Writing never throws: an entry that cannot be written goes to standard error instead, and the first such
// failure of a log is handed to the failure handler.
class TZelLog
{
public:
    using TFailureHandler = std::function<void(const QString &message)>;

    explicit TZelLog(const QString &fileName);

    void Info(const QString &message);
    void Error(const QString &message);
    void Debug(const QString &message) const;
    const QString &FileName() const { return FFileName; }

    // Creates the log folder, rotates log1..log10 and opens a new log1.txt as the process log.
    static TZelLog &Start(const QString &logFolder);
    // The process log; entries made before Start go to the debug channel only.
    static TZelLog *Instance();
    static void Stop();
    // Called on the application's thread (queued there), once per log, when an entry cannot be written.
    static void SetFailureHandler(TFailureHandler handler);

    static void Rotate(const QString &logFolder);
    static QString FormatEntry(const QDateTime &when, const QString &message, bool isError);

private:
    void Append(const QString &message, bool isError);
    void ReportFailure(const QString &failure);

    QString FFileName;
    std::mutex FLock;
    std::atomic<bool> FFailureReported{false};
};

// Shortcuts that are safe to call before the log exists; until then entries go to the logging category
// "pictavo.log" (standard error), which a program that reports its errors itself may turn off.
void LogInfo(const QString &message);
void LogError(const QString &message);
