/*
 * Keeps one process-wide log: Start opens it after rotating older files, Instance returns it and
 * Stop drops it. LogInfo and LogError write to it or, when there is none, to the pictavo.log
 * category. Each entry gets a time stamp and is then appended under the log's mutex by opening the
 * file unbuffered for that single write. A failed write goes to standard error, and the first
 * failure of a log is queued to the application object for the handler set by SetFailureHandler.
 */
#include "ZelLog.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QtDebug>
#include <cstdio>
#include <memory>

namespace {
// Null until Start and again after Stop; Instance returns it as it is.
std::unique_ptr<TZelLog> ProcessLog;
constexpr int KeptLogs = 10;

std::mutex FailureHandlerLock;
TZelLog::TFailureHandler FailureHandler;

// The handler is copied under the lock, so it is called outside the lock and a concurrent
// SetFailureHandler cannot swap it mid-call.
TZelLog::TFailureHandler CurrentFailureHandler()
{
    std::lock_guard lock(FailureHandlerLock);
    return FailureHandler;
}
} // namespace

TZelLog::TZelLog(const QString &fileName) : FFileName(fileName)
{
    // An existing file is kept and appended to. Otherwise an empty one is created now, so a file
    // that cannot be created fails at construction with an exception.
    if (QFileInfo::exists(fileName))
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot create log file \"%1\": %2").arg(fileName, file.errorString()));
}

QString TZelLog::FormatEntry(const QDateTime &when, const QString &message, bool isError)
{
    // Error entries get two spaces after the stamp and info entries four; each line ends with CR
    // LF.
    const QString separator = isError ? QStringLiteral("  ") : QStringLiteral("    ");
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + separator + message + QStringLiteral("\r\n");
}

void TZelLog::Info(const QString &message)
{
    Append(message, false);
}

void TZelLog::Error(const QString &message)
{
    Append(message, true);
}

void TZelLog::Debug(const QString &message) const
{
    qDebug().noquote() << message;
}

void TZelLog::Append(const QString &message, bool isError)
{
    // Formatted before the lock is taken, so the lock covers only the file write.
    const QByteArray line = FormatEntry(QDateTime::currentDateTime(), message, isError).toUtf8();
    std::lock_guard guard(FLock);
    // Unbuffered, so a full disk shows in write() and not in an unchecked flush at close.
    QFile file(FFileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) && file.write(line) == line.size())
        return;
    const QString failure = QStringLiteral("Cannot write log file \"%1\": %2").arg(FFileName, file.errorString());
    // The entry follows the failure message, so its text still reaches standard error.
    std::fprintf(stderr, "%s\n%s", qPrintable(failure), line.constData());
    ReportFailure(failure);
}

void TZelLog::ReportFailure(const QString &failure)
{
    // exchange returns the earlier value, so only the first failure of this log goes on to the
    // handler.
    if (FFailureReported.exchange(true))
        return;
    const TFailureHandler handler = CurrentFailureHandler();
    // Queued onto the application object; without an application or a handler nothing is called.
    if (handler && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handler, failure] { handler(failure); }, Qt::QueuedConnection);
}

void TZelLog::SetFailureHandler(TFailureHandler handler)
{
    std::lock_guard lock(FailureHandlerLock);
    FailureHandler = std::move(handler);
}

void TZelLog::Rotate(const QString &logFolder)
{
    QDir dir(logFolder);
    // Runs from the highest number down, so each rename targets a name already freed. log10 is
    // deleted, log9 becomes log10, and so on until log1 becomes log2, leaving log1 free. Missing
    // numbers are skipped.
    for (int n = KeptLogs; n >= 1; --n) {
        const QString name = dir.filePath(QStringLiteral("log%1.txt").arg(n));
        if (!QFileInfo::exists(name))
            continue;
        if (n == KeptLogs) {
            if (!QFile::remove(name))
                throw EInOutError(QStringLiteral("Cannot delete old log file \"%1\"").arg(name));
        } else {
            const QString next = dir.filePath(QStringLiteral("log%1.txt").arg(n + 1));
            if (!QFile::rename(name, next))
                throw EInOutError(QStringLiteral("Cannot rename log file \"%1\"").arg(name));
        }
    }
}

TZelLog &TZelLog::Start(const QString &logFolder)
{
    if (!QDir().mkpath(logFolder))
        throw EInOutError(QStringLiteral("Cannot create log folder \"%1\"").arg(logFolder));
    Rotate(logFolder);
    // Replacing the pointer destroys any log from an earlier Start.
    ProcessLog = std::make_unique<TZelLog>(QDir(logFolder).filePath(QStringLiteral("log1.txt")));
    return *ProcessLog;
}

TZelLog *TZelLog::Instance()
{
    return ProcessLog.get();
}

void TZelLog::Stop()
{
    ProcessLog.reset();
}

Q_LOGGING_CATEGORY(LogMirror, "pictavo.log")

void LogInfo(const QString &message)
{
    // Before Start or after Stop, info entries go to the category as debug output and errors as
    // warnings.
    if (auto *log = TZelLog::Instance())
        log->Info(message);
    else
        qCDebug(LogMirror).noquote() << message;
}

void LogError(const QString &message)
{
    if (auto *log = TZelLog::Instance())
        log->Error(message);
    else
        qCWarning(LogMirror).noquote() << message;
}
