/*
 * Starts a program with a given environment, waits for it, and returns its exit code with standard
 * output and error decoded as UTF-8.
 */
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

inline TRun RunProgram(const QString &program, const QStringList &args,
                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // Waits up to 120 seconds; a timeout fails the test, but whatever output was read is still
    // returned.
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline TRun RunCli(const QStringList &args,
                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return RunProgram(QStringLiteral(PICTAVO_DIST_DIR "/pictavo-cli"), args, environment);
}
