#pragma once

#include <QDateTime>
#include <QString>
#include <mutex>

// Tag in front of every log message written by the host's own code.
inline const QString LogTag = QStringLiteral("[Host]");

// Appends time-stamped lines to one log file; each entry is complete on disk when the call returns.
class TZelLog
{
public:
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

    static void Rotate(const QString &logFolder);
    static QString FormatEntry(const QDateTime &when, const QString &message, bool isError);

private:
    void Append(const QString &message, bool isError);

    QString FFileName;
    std::mutex FLock;
};

// Shortcuts that are safe to call before the log exists.
void LogInfo(const QString &message);
void LogError(const QString &message);
