#include "PlayerFixtures.h"
#include "player/AudioPlayer.h"
#include "player/ItemPainter.h"
#include "player/MusicDirector.h"
#include "player/VideoPlayback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Makes a media file with the ffmpeg program from its lavfi sources.
QString MakeMedia(const QString &folder, const QString &name, const QStringList &arguments)
{
    const QString path = QDir(folder).filePath(name);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments + QStringList{path});
    EXPECT_TRUE(ffmpeg.waitForFinished(60000));
    EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

QString MakeTone(const QString &folder, const QString &name, double seconds = 0.3)
{
    return MakeMedia(folder, name,
                     {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)});
}

QString MakeClip(const QString &folder, const QString &name)
{
    return MakeMedia(folder, name,
                     {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=0.6", "-f", "lavfi", "-i",
                      "sine=frequency=300:duration=0.6", "-c:v", "mpeg4", "-c:a", "aac", "-shortest"});
}

QString WriteGarbage(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    return path;
}
} // namespace

TEST(PlayerMusic, PlaysAListOnceOrInALoop)
{
    QTemporaryDir folder;
    const QString tone = MakeTone(folder.path(), QStringLiteral("tone.mp3"));
    const QString wave = MakeTone(folder.path(), QStringLiteral("tone.wav"));
    TAudioMixer mixer;
    TAudioPlayer once(mixer);
    once.Play({tone, wave}, false);
    EXPECT_TRUE(once.IsActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !once.IsActive(); }, 10000));
    EXPECT_EQ(once.FinishedTracks(), 2);

    TAudioPlayer looping(mixer);
    looping.Play({tone}, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return looping.FinishedTracks() >= 3; }, 10000));
    EXPECT_TRUE(looping.IsActive());
    looping.Stop();
    EXPECT_FALSE(looping.IsActive());
}

TEST(PlayerMusic, UnplayableFilesAreSkippedAndALoopOfThemEnds)
{
    QTemporaryDir folder;
    const QString garbage = WriteGarbage(folder.path(), QStringLiteral("bad.mp3"));
    const QString tone = MakeTone(folder.path(), QStringLiteral("tone.mp3"));
    TAudioMixer mixer;
    TAudioPlayer player(mixer);
    player.Play({garbage, folder.path() + "/missing.mp3", tone}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.IsActive(); }, 10000));
    EXPECT_EQ(player.FinishedTracks(), 1);

    player.Play({garbage}, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.IsActive(); }, 10000));
}

TEST(PlayerMusic, GalleryMusicHoldsTheMovieMusicAndVideoHoldsBoth)
{
    QTemporaryDir folder;
    const QString movie = MakeTone(folder.path(), QStringLiteral("movie.mp3"), 5);
    const QString gallery = MakeTone(folder.path(), QStringLiteral("gallery.mp3"), 5);
    TPlayerSettings settings;
    settings.StopMusicWhenVideo = true;
    TAudioMixer mixer;
    TMusicDirector music(mixer);
    music.Configure(settings, {movie});
    music.EnterGallery({});
    EXPECT_TRUE(music.MoviePlayer().IsActive());
    EXPECT_FALSE(music.MoviePlayer().IsPaused());

    music.EnterGallery({gallery});
    EXPECT_TRUE(music.GalleryPlayer().IsActive());
    EXPECT_TRUE(music.MoviePlayer().IsPaused());

    music.SetVideoPlaying(true);
    EXPECT_TRUE(music.GalleryPlayer().IsPaused());
    music.SetVideoPlaying(false);
    EXPECT_FALSE(music.GalleryPlayer().IsPaused());

    music.StopGalleryMusic();
    EXPECT_FALSE(music.GalleryPlayer().IsActive());
    EXPECT_FALSE(music.MoviePlayer().IsPaused()); // the movie music goes on where it was
    music.StopMovieMusic();
    EXPECT_FALSE(music.MoviePlayer().IsActive());

    settings.UseGalleryMusic = false;
    settings.StopMusicWhenVideo = false;
    music.Configure(settings, {movie});
    music.EnterGallery({gallery});
    EXPECT_FALSE(music.GalleryPlayer().IsActive());
    music.SetVideoPlaying(true);
    EXPECT_FALSE(music.MoviePlayer().IsPaused());
    music.StopAll();
}

TEST(PlayerVideo, PlaysFramesToTheEndOrFailsQuietly)
{
    QTemporaryDir folder;
    TAudioMixer mixer;
    TVideoPlayback video(mixer);
    QSignalSpy ended(&video, &TVideoPlayback::stopped);
    QSignalSpy failed(&video, &TVideoPlayback::failed);
    video.Start(MakeClip(folder.path(), QStringLiteral("clip.mp4")));
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(failed.size(), 0);
    EXPECT_GE(video.FramesShown(), 10);
    EXPECT_EQ(video.Frame().size(), QSize(160, 120));
    EXPECT_FALSE(video.IsActive());

    video.Start(WriteGarbage(folder.path(), QStringLiteral("bad.mp4")));
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_FALSE(video.IsActive());
    EXPECT_TRUE(failed[0][0].toString().contains(QStringLiteral("bad.mp4")));
}

TEST(PlayerVideo, TheOpenedVideoItemPlaysAndHoldsTheMusic)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    TPlayerItem &clip = show.Galleries[0].Items[1];
    clip.Kind = TItemKind::Video;
    clip.Source = MakeClip(folder.path(), QStringLiteral("clip.mp4"));
    show.Musics = {MakeTone(folder.path(), QStringLiteral("movie.mp3"), 5)};
    show.Settings.StopMusicWhenVideo = true;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    EXPECT_TRUE(player.Music().MoviePlayer().IsActive());
    EXPECT_FALSE(player.Music().MoviePlayer().IsPaused());

    player.openBigItem(1);
    EXPECT_TRUE(player.Video().IsActive());
    EXPECT_TRUE(player.Music().MoviePlayer().IsPaused());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Video().FramesShown() > 3; }, 10000));
    const TBigItemGeometry geometry = player.BigItemGeometry();
    const QColor centre = PixelAt(player, geometry.Picture.center());
    EXPECT_FALSE(SameColor(centre, ItemColor(1), 10)); // the frame, not the item's picture
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.Video().IsActive(); }, 10000));
    EXPECT_FALSE(player.Music().MoviePlayer().IsPaused());

    // A video that cannot be decoded leaves its picture in place.
    clip.Source = WriteGarbage(folder.path(), QStringLiteral("bad.mp4"));
    TGalleryPlayerWidget broken;
    ShowAndSettle(broken, show);
    broken.openBigItem(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !broken.Video().IsActive(); }, 10000));
    EXPECT_TRUE(SameColor(PixelAt(broken, broken.BigItemGeometry().Picture.center()), ItemColor(1), 10));
}

TEST(PlayerFlash, FlashItemsShowTheirThumbnailWithAMark)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Slideshow.swf"), 1);
    TPlayerItem &flash = show.Galleries[0].Items[0];
    flash.Kind = TItemKind::Flash;
    flash.Source = folder.path() + "/movie.swf";
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    EXPECT_EQ(flash.DisplayPicture(), flash.Thumb);
    const QRectF rect = player.ItemSlots().first().Rect;
    const QRectF picture = FitPictureRect(rect, QSizeF(160, 120));
    EXPECT_TRUE(SameColor(PixelAt(player, picture.center()), ItemColor(0), 8));
    const qreal badge = qBound<qreal>(10, qMin(picture.width(), picture.height()) * 0.22, 48);
    const QColor mark = PixelAt(player, QPointF(picture.left() + badge * 0.75, picture.bottom() - badge * 0.75));
    EXPECT_FALSE(SameColor(mark, ItemColor(0), 30));
    EXPECT_FALSE(player.Video().IsActive());
}
