/*
 * Plays a six-second stereo sine tone made with ffmpeg through TMusicPreviewPlayer and records
 * every position passed to OnPosition. In one pass it checks that playback starts at the requested
 * position and reports rising values, holds still while paused, resumes after a seek to the end of
 * the file, stops reporting after Close, and throws on a missing file.
 */
#include "FFmpegTool.h"
#include "player/MusicPreviewPlayer.h"
#include "support/Exceptions.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Plays on the silent sound device the tests run with.
TEST(MusicPreview, PlaysFromThePositionPausesSeeksAndReportsWhereItIs)
{
    QTemporaryDir folder;
    const QString song = folder.filePath("song.mp3");
    ASSERT_EQ(RunFFmpeg({"-f", "lavfi", "-i", "sine=d=6", "-ac", "2", song}), QString());
    TMusicPreviewPlayer preview;
    QList<int64_t> reports;
    preview.OnPosition = [&](int64_t position) { reports << position; };

    preview.Open(song, 3'000'000);
    ASSERT_TRUE(preview.IsOpen());
    // Positions are in microseconds: starting at 3 000 000 and reaching 3 300 000 means 0.3 s has
    // played.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty() && reports.last() >= 3'300'000; }, 10000));
    EXPECT_GE(reports.first(), 3'000'000);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

    preview.SetPaused(true);
    QTest::qWait(150);
    const int64_t paused = preview.Position();
    QTest::qWait(300);
    // While paused, the position may drift by at most 2 ms over 300 ms.
    EXPECT_NEAR(preview.Position(), paused, 2000);

    preview.Seek(5'000'000);
    preview.SetPaused(false);
    reports.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 10000));
    EXPECT_GE(reports.first(), 5'000'000);
    // The end of the file is heard to the last block.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.last() >= 5'900'000; }, 10000));

    preview.Close();
    EXPECT_FALSE(preview.IsOpen());
    reports.clear();
    QTest::qWait(250);
    // After Close, no report may arrive during a quarter of a second.
    EXPECT_TRUE(reports.isEmpty());

    EXPECT_THROW(preview.Open(folder.filePath("missing.mp3"), 0), Exception);
    EXPECT_FALSE(preview.IsOpen());
}
