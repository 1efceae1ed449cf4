/*
 * Drives the command-line program's swf subcommands through RunCli and checks exit codes, stdout
 * and stderr. One test restages a tiny handmade movie and reads its header back with info. A
 * table-driven test checks that bad arguments or files end with code 1, a message on stderr and no
 * output file. Another checks that a source which is not a movie leaves an existing target
 * untouched, and the last checks that info reads a compressed header without inflating the whole
 * length the header claims.
 */
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliSwf, StageThenInfoShowsTheNewHeader)
{
    QTemporaryDir dir;
    QFile source(dir.filePath("in.swf"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // Empty frame size, 24 fps, one frame, then ShowFrame and End.
    source.write(QByteArray("FWS\x07\x11\x00\x00\x00\x00\x00\x18\x01\x00\x40\x00\x00\x00", 17));
    source.close();
    // Asks for an 800 x 600 pixel stage; at 20 twips per pixel the new header should read 0..16000
    // x 0..12000 twips.
    const TRun stage = RunCli({"swf", "stage", source.fileName(), dir.filePath("out.swf"), "800", "600"});
    ASSERT_EQ(stage.ExitCode, 0) << stage.Err.toStdString();
    const TRun info = RunCli({"swf", "info", dir.filePath("out.swf")});
    EXPECT_EQ(info.ExitCode, 0);
    // Each line is matched as a substring of stdout, newline included, so the order of lines and
    // any other lines do not matter.
    for (const char *line : {"Signature: FWS\n", "Version: 7\n", "File length: 25\n",
                             "Frame size: 0..16000 x 0..12000 twips (800 x 600 pixels)\n", "Frame rate: 24\n",
                             "Frame count: 1\n", "Header size: 21\n"})
        EXPECT_TRUE(info.Out.contains(line)) << line << info.Out.toStdString();
}

TEST(CliSwf, FailuresGoToStderrWithExitCodeOne)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("none.swf");
    struct TCase
    {
        QStringList Args;
        QString Error;
    };
    const TCase cases[] = {
        {{"stage", missing, dir.filePath("out.swf"), "800", "600"}, missing + " do not exists."},
        {{"stage", missing, dir.filePath("out.swf"), "800", "-1"}, "'-1' is not a valid stage size in pixels"},
        {{"info", missing}, "Cannot open the movie " + missing},
        {{"info"}, "Usage: pictavo-cli swf"},
    };
    // Every case gets "swf" put in front and must give code 1, its message somewhere in stderr and
    // nothing on stdout.
    for (const auto &c : cases) {
        const TRun run = RunCli(QStringList{"swf"} + c.Args);
        EXPECT_EQ(run.ExitCode, 1) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
    // No case may leave a target behind, not even the one whose source exists nowhere.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.swf")));
}

TEST(CliSwf, StageFromANonMovieKeepsTheTarget)
{
    QTemporaryDir dir;
    QFile source(dir.filePath("text.swf")), target(dir.filePath("out.swf"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly) && target.open(QIODevice::WriteOnly));
    // Plain text, so the stage command has to reject it as a movie.
    source.write("This is not a movie.");
    target.write("previous");
    source.close();
    target.close();
    const TRun run = RunCli({"swf", "stage", source.fileName(), target.fileName(), "800", "600"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains(source.fileName() + " is not a SWF File.")) << run.Err.toStdString();
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    // The target's earlier bytes must still be there after the refusal.
    EXPECT_EQ(target.readAll(), QByteArray("previous"));
}

TEST(CliSwf, InfoInflatesOnlyTheHeader)
{
    // A compressed movie whose header claims 1 GiB while its data holds the frame header alone: reading it
    // whole would fail (or cost a gigabyte), the header alone is all there is to show.
    QTemporaryDir dir;
    const QByteArray frameHeader("\x00\x00\x18\x01\x00", 5); // empty RECT, 24 fps, one frame
    // qCompress puts a four-byte length in front of the zlib stream; mid(4) keeps the bare stream
    // that follows the eight-byte CWS header.
    const QByteArray zlibStream = qCompress(frameHeader).mid(4);
    QFile movie(dir.filePath("huge.swf"));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    // The header's length is far beyond the few bytes of the stream, yet info must still report it
    // as 1073741824.
    movie.write(QByteArray("CWS\x0A\x00\x00\x00\x40", 8) + zlibStream);
    movie.close();
    const TRun info = RunCli({"swf", "info", movie.fileName()});
    EXPECT_EQ(info.ExitCode, 0) << info.Err.toStdString();
    for (const char *line : {"Signature: CWS\n", "File length: 1073741824\n", "Frame rate: 24\n", "Frame count: 1\n"})
        EXPECT_TRUE(info.Out.contains(line)) << line << info.Out.toStdString();
}
