#pragma once

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

// One run of the built command-line tool with its exit code and both outputs.
struct TRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

inline TRun RunCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(PICTAVO_DIST_DIR "/pictavo-cli"), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
