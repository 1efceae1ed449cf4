/*
 * Tests the "audio cut" command of the command-line program through RunCli on a 12-second tone
 * made by ffmpeg. "media info" reads the durations before and after the cut. A good cut must write
 * the target and print its path. Each refused argument set must exit with 1, give the reason on
 * standard error and leave no target file.
 */
#include "CliRunner.h"
#include "FFmpegTool.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A 12-second stereo tone made by the ffmpeg program.
QString MakeTone(const QTemporaryDir &dir)
{
    const QString file = dir.filePath("tone.mp3");
    // RunFFmpeg returns an empty string on success. Otherwise its text is shown with the failure.
    const QString error = RunFFmpeg({"-f", "lavfi", "-i", "sine=f=440:d=12", "-ac", "2", file});
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return file;
}
} // namespace

TEST(CliAudio, CutWritesTheTargetAndMediaInfoReportsIt)
{
    QTemporaryDir dir;
    const QString tone = MakeTone(dir);
    const TRun source = RunCli({"media", "info", tone});
    EXPECT_EQ(source.ExitCode, 0) << source.Err.toStdString();
    EXPECT_TRUE(source.Out.contains(" audio_seconds=12 bit_rate=")) << source.Out.toStdString();

    const QString target = dir.filePath("cut.mp3");
    // After the two files come begin 2, end 8 and volume 80, so the result should last 8 − 2 = 6
    // seconds.
    const TRun cut = RunCli({"audio", "cut", tone, target, "2", "8", "80", "--no-fade-out"});
    EXPECT_EQ(cut.ExitCode, 0) << cut.Err.toStdString();
    EXPECT_EQ(cut.Out, target + "\n");
    EXPECT_TRUE(cut.Err.contains("100%")) << cut.Err.toStdString();
    const TRun info = RunCli({"media", "info", target});
    // 6 seconds is 6000 ms, hence the "60" prefix.
    EXPECT_TRUE(info.Out.startsWith("duration_ms=60")) << info.Out.toStdString();
    EXPECT_TRUE(info.Out.contains(" audio_seconds=6 bit_rate=")) << info.Out.toStdString();
}

TEST(CliAudio, RefusedCutsExitWithTheReasonAndWriteNothing)
{
    QTemporaryDir dir;
    const QString tone = MakeTone(dir);
    const QString target = dir.filePath("cut.mp3");
    struct Case
    {
        QStringList Args;
        const char *Reason;
    } cases[] = {
        {{tone, target, "8", "8", "100"}, "does not lie after the begin time"},
        {{tone, target, "12", "20", "100"}, "beyond the end of the music"},
        {{tone, target, "1", "5", "101"}, "not a valid volume"},
        {{tone, target, "x", "5", "100"}, "not a valid begin time"},
        {{dir.filePath("missing.mp3"), target, "1", "5", "100"}, "File not found"},
    };
    // Every case uses the same target path, and each case checks that it is still absent after the
    // run.
    for (const Case &c : cases) {
        const TRun run = RunCli(QStringList{"audio", "cut"} + c.Args);
        EXPECT_EQ(run.ExitCode, 1) << c.Reason;
        EXPECT_TRUE(run.Err.contains(c.Reason)) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(target)) << c.Reason;
    }
}
