/*
 * Tests that the native gallery player reports ready only when its movie file exists, and that it
 * can outlive its parent widget. StartPlayer creates a player, installs both handlers, waits for
 * one of them to fire, and hands back what they recorded.
 */
#include "editor/NativeGalleryPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct TStartResult
{
    bool Ready = false;
    QString Failure;
};

TStartResult StartPlayer(const QString &movie, QWidget &parent)
{
    TStartResult result;
    auto player = TNativeGalleryPlayer::Create(movie, &parent);
    player->SetReadyHandler([&] { result.Ready = true; });
    player->SetFailureHandler([&](const QString &reason) { result.Failure = reason; });
    (void)QTest::qWaitFor([&] { return result.Ready || !result.Failure.isEmpty(); }, 2000);
    // qWaitFor stops once either handler has run, or after two seconds. Its result is discarded
    // because Ready and Failure already tell the outcome. IsReady must agree with what the ready
    // handler saw.
    EXPECT_EQ(player->IsReady(), result.Ready);
    return result;
}
} // namespace

TEST(NativeGalleryPlayer, ReadyOnlyWhenThePlayerMovieExists)
{
    QTemporaryDir dir;
    QFile movie(dir.filePath("gallery.swf"));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.close();
    QWidget parent;
    EXPECT_TRUE(StartPlayer(movie.fileName(), parent).Ready);
    const TStartResult missing = StartPlayer(dir.filePath("missing.swf"), parent);
    EXPECT_FALSE(missing.Ready);
    EXPECT_TRUE(missing.Failure.contains("missing.swf"));
}

TEST(NativeGalleryPlayer, SurvivesItsParentGoingFirst)
{
    auto parent = std::make_unique<QWidget>();
    auto player = TNativeGalleryPlayer::Create("/nowhere.swf", parent.get());
    // The parent widget is destroyed first; calling into the player afterwards and then releasing
    // it must not crash.
    parent.reset();
    player->stopBgMusic();
    player.reset();
}
