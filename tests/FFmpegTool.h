#pragma once

// Runs the ffmpeg programs that make and read back the media fixtures.
#include <QProcess>
#include <QString>
#include <QStringList>

// Empty when the program ran and exited with 0; otherwise why not, with its error output. Its standard output goes
// to `output` when asked for.
inline QString RunTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + process.errorString() +
               QString::fromLocal8Bit(process.readAllStandardError());
    if (output)
        *output = process.readAllStandardOutput();
    return {};
}

// The ffmpeg program, quiet and overwriting its output.
inline QString RunFFmpeg(const QStringList &arguments)
{
    return RunTool(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y"} + arguments);
}
