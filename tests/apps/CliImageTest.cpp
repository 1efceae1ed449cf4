/*
 * Tests the "image" size, fit and stretch commands on a 400×300 picture. Each prints the resulting
 * width and height. Then it checks refusals: an unsupported extension, too few arguments, and a
 * size over the limit, which must leave no file.
 */
#include "CliRunner.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliImage, PrintsSizesAndWritesFittedAndStretchedCopies)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(source));

    // Fitting 400×300 into 160×120 keeps the 4:3 shape exactly, so 160 120 is expected. Stretching
    // to 160×90 ignores the shape. The last case reads the stretched file back.
    const std::pair<QStringList, QString> cases[] = {
        {{"image", "size", source}, "400 300\n"},
        {{"image", "fit", source, dir.filePath("fit.jpg"), "160", "120"}, "160 120\n"},
        {{"image", "stretch", source, dir.filePath("s.png"), "160", "90"}, "160 90\n"},
        {{"image", "size", dir.filePath("s.png")}, "160 90\n"},
    };
    for (const auto &[arguments, out] : cases) {
        const TRun run = RunCli(arguments);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, out);
    }

    const TRun failed = RunCli({"image", "fit", source, dir.filePath("x.tiff"), "10", "10"});
    EXPECT_EQ(failed.ExitCode, 1);
    // The message names the refused extension in quotes.
    EXPECT_TRUE(failed.Err.contains(QStringLiteral("\".tiff\""))) << failed.Err.toStdString();
    EXPECT_EQ(RunCli({"image", "fit", source}).ExitCode, 1);

    const TRun huge = RunCli({"image", "fit", source, dir.filePath("huge.jpg"), "30000", "30000"});
    EXPECT_EQ(huge.ExitCode, 1);
    EXPECT_TRUE(huge.Err.contains("the largest size is 2000 x 2000")) << huge.Err.toStdString();
    // 30000×30000 is over the 2000×2000 limit, and it is refused before any file is written.
    EXPECT_FALSE(QFile::exists(dir.filePath("huge.jpg")));
}
