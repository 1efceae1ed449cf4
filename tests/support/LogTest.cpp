/*
 * Tests TZelLog, a text log of CRLF-terminated, date-stamped entries, and the hooks that send
 * FFmpeg's av_log output into it. Start opens a log in a folder, renumbering earlier files, and
 * Stop ends it; a TZelLog can also be made directly on one file. The tests cover the kept number
 * of files, the entry format, whole entries from concurrent writers, the fallback to standard
 * error with a single failure report, and which FFmpeg levels are written.
 */
#include "support/FFmpegLogHook.h"
#include "support/ZelLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// Reads the whole file as UTF-8; a failed open is a test failure and yields an empty string.
QString ReadAll(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}
} // namespace

// After eleven starts ten files remain: log1.txt holds run 11, log10.txt holds run 2, and no
// log11.txt exists.
TEST(Log, ElevenStartsKeepTenLogs)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Log");
    for (int run = 1; run <= 11; ++run)
        TZelLog::Start(folder).Info(QStringLiteral("run %1").arg(run));
    TZelLog::Stop();
    QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 10);
    EXPECT_FALSE(QFile::exists(folder + "/log11.txt"));
    EXPECT_TRUE(ReadAll(folder + "/log1.txt").endsWith("run 11\r\n"));
    EXPECT_TRUE(ReadAll(folder + "/log10.txt").endsWith("run 2\r\n"));
}

TEST(Log, EntryFormat)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Info entries put four spaces between the stamp and the text, errors two; both end in CRLF,
    // even with empty text.
    EXPECT_EQ(TZelLog::FormatEntry(when, "Open project:/a.kp", false), "2026-03-04 05:06:07    Open project:/a.kp\r\n");
    EXPECT_EQ(TZelLog::FormatEntry(when, "boom", true), "2026-03-04 05:06:07  boom\r\n");
    EXPECT_EQ(TZelLog::FormatEntry(when, "", false), "2026-03-04 05:06:07    \r\n");
}

// Four threads write 200 entries each; all 800 lines must match the full pattern, so no entry is
// split or mixed with another.
TEST(Log, ConcurrentEntriesStayWhole)
{
    QTemporaryDir dir;
    TZelLog log(dir.filePath("log1.txt"));
    const QString payload(300, QLatin1Char('x'));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                log.Info(QStringLiteral("T%1-%2 ").arg(t).arg(i) + payload);
        });
    for (auto &thread : threads)
        thread.join();
    const QStringList lines = ReadAll(log.FileName()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 800);
    // Stamp, four spaces for an info entry, the thread and index tag, then exactly 300 x
    // characters.
    const QRegularExpression whole("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d    T\\d-\\d+ x{300}$");
    for (const QString &line : lines)
        ASSERT_TRUE(whole.match(line).hasMatch()) << qPrintable(line.left(80));
}

// A folder in the log file's place cannot be appended to, even by root.
TEST(Log, AnUnwritableLogFallsBackToStandardErrorAndIsReportedOnceOnTheApplicationThread)
{
    QTemporaryDir dir;
    TZelLog log(dir.filePath("log1.txt"));
    // Replaces the file with a folder of the same name, so every write to it fails.
    QFile::remove(log.FileName());
    QDir().mkdir(log.FileName());
    QStringList reports;
    QList<QThread *> reportThreads;
    TZelLog::SetFailureHandler([&](const QString &message) {
        reports << message;
        reportThreads << QThread::currentThread();
    });

    // Collects, through gtest's internal capture, whatever reaches standard error during the
    // writes.
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            log.Info(QStringLiteral("info from %1").arg(t));
            log.Error(QStringLiteral("error from %1").arg(t));
        });
    for (auto &thread : threads)
        thread.join();
    const std::string standardError = testing::internal::GetCapturedStderr();
    // Serves events so that a report queued for the application thread is delivered before the
    // checks.
    QCoreApplication::processEvents();
    TZelLog::SetFailureHandler({});

    // One info entry and one error entry, from the first and last threads, must reach standard
    // error.
    for (const char *entry : {"info from 0", "error from 2"})
        EXPECT_NE(standardError.find(entry), std::string::npos) << entry;
    // Six failed writes from three threads give a single report, naming the log file and run on
    // the application's thread.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(log.FileName())) << reports[0].toStdString();
    EXPECT_EQ(reportThreads[0], QCoreApplication::instance()->thread());
}

// Of a warning, an error and a fatal line, only the error is written, with its argument filled in;
// after detaching, nothing more reaches the log.
TEST(Log, FFmpegHookWritesOnlyErrors)
{
    QTemporaryDir dir;
    TZelLog log(dir.filePath("log1.txt"));
    AttachFFmpegLogHook(&log);
    av_log(nullptr, AV_LOG_WARNING, "a warning\n");
    av_log(nullptr, AV_LOG_ERROR, "an error %d\n", 42);
    av_log(nullptr, AV_LOG_FATAL, "fatal\n");
    DetachFFmpegLogHook();
    av_log(nullptr, AV_LOG_ERROR, "after detach\n");
    const QStringList lines = ReadAll(log.FileName()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    // The two spaces before the text mark it as an error entry.
    EXPECT_TRUE(lines[0].endsWith("  an error 42"));
}

// Once the libraries start, FFmpeg's own lines ("moov atom not found") go to the process log, never unasked to
// standard error, whether a log is attached or not.
TEST(Log, FFmpegLinesGoToTheProcessLogNotStandardError)
{
    QTemporaryDir dir;
    // Keeps the file name, since the file is read after Stop has ended the log.
    const QString file = TZelLog::Start(dir.path()).FileName();
    RouteFFmpegLogToLog();
    testing::internal::CaptureStderr();
    av_log(nullptr, AV_LOG_ERROR, "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x1] moov atom not found\n");
    av_log(nullptr, AV_LOG_WARNING, "a warning\n");
    const std::string standardError = testing::internal::GetCapturedStderr();
    TZelLog::Stop();
    // Neither line reaches standard error, and only the error line is written to the log.
    EXPECT_EQ(standardError, "");
    const QStringList lines = ReadAll(file).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[0].endsWith("moov atom not found"));
}
