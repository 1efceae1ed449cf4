/*
 * Tests audio, music and video playback and how the gallery widget draws video and flash items.
 * Each test builds its tones, clips or shows in a temporary folder with fixture helpers, then
 * gives them to a mixer, a player, a music director or a whole gallery widget. Playback runs apart
 * from the test body, so results are awaited with qWaitFor or signal spies, which keep the event
 * loop turning until a condition holds or a time limit passes. Each test creates its own mixer and
 * players, so no playback state carries from one test to the next.
 */
#include "PlayerFixtures.h"
#include "RotatedClips.h"
#include "player/AudioPlayer.h"
#include "player/ItemPainter.h"
#include "player/MusicDirector.h"
#include "player/VideoBar.h"
#include "player/VideoPlayback.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {
// Makes a file that exists and has a media extension but holds 4096 bytes of 'x' and no decodable
// stream. A failed open is only a non-fatal expectation, and the path is returned either way.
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
    // Two tracks with no loop: the player should play each once, counting each one, and then go
    // inactive with a count of 2.
    once.Play({tone, wave}, false);
    EXPECT_TRUE(once.IsActive());
    // qWaitFor keeps the event loop running, so the player's end-of-track events can arrive; ten
    // seconds is the ceiling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !once.IsActive(); }, 10000));
    EXPECT_EQ(once.FinishedTracks(), 2);

    TAudioPlayer looping(mixer);
    looping.Play({tone}, true);
    // One looping track finishing three times means the list restarted at least twice. Staying
    // active afterwards shows that the loop never ends by itself, so Stop is what ends it.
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
    // Of three entries, only the tone decodes. The garbage file and the missing path are both
    // skipped rather than ending the list, so the count is 1.
    player.Play({garbage, folder.path() + "/missing.mp3", tone}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.IsActive(); }, 10000));
    EXPECT_EQ(player.FinishedTracks(), 1);

    // A looping list where nothing can play must still end, rather than restart forever.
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
    // With no gallery music, the movie music plays and is not paused.
    music.EnterGallery({});
    EXPECT_TRUE(music.MoviePlayer().IsActive());
    EXPECT_FALSE(music.MoviePlayer().IsPaused());

    // A gallery with its own music takes over: its player starts and the movie music pauses
    // instead of stopping.
    music.EnterGallery({gallery});
    EXPECT_TRUE(music.GalleryPlayer().IsActive());
    EXPECT_TRUE(music.MoviePlayer().IsPaused());

    // StopMusicWhenVideo is on, so a playing video pauses the gallery music, and the music resumes
    // when the video stops.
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
    // Configure is called again with changed settings and the same movie list. With gallery music
    // off, entering a gallery that has music leaves the gallery player idle, and with
    // StopMusicWhenVideo off a video no longer pauses the movie music.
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
    // Both spies are attached before Start so that an early end or failure is not missed.
    QSignalSpy ended(&video, &TVideoPlayback::stopped);
    QSignalSpy failed(&video, &TVideoPlayback::failed);
    video.Start(MakeClip(folder.path(), QStringLiteral("clip.mp4")));
    // The clip must decode to its end with no failure, showing at least 10 frames at the 160x120
    // size the clip is made with.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(failed.size(), 0);
    EXPECT_GE(video.FramesShown(), 10);
    EXPECT_EQ(video.Frame().size(), QSize(160, 120));
    EXPECT_FALSE(video.IsActive());

    // The same playback object is reused for a file that cannot be decoded. The failure is
    // reported through the failed signal, and the player ends inactive.
    video.Start(WriteGarbage(folder.path(), QStringLiteral("bad.mp4")));
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_FALSE(video.IsActive());
    // failed[0][0] is the first argument of the first emission, which must name the bad file.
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

    // Opening item 1 starts its video, and StopMusicWhenVideo pauses the movie music.
    player.openBigItem(1);
    EXPECT_TRUE(player.Video().IsActive());
    EXPECT_TRUE(player.Music().MoviePlayer().IsPaused());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Video().FramesShown() > 3; }, 10000));
    const TBigItemGeometry geometry = player.BigItemGeometry();
    // The centre of the big picture must differ from the item's own colour, which shows that
    // decoded frames replace the item's picture while the video plays.
    const QColor centre = PixelAt(player, geometry.Picture.center());
    EXPECT_FALSE(SameColor(centre, ItemColor(1), 10)); // the frame, not the item's picture
    // This waits for the playback to finish before the music is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.Video().IsActive(); }, 10000));
    // The music resumes when the end of the video reaches the GUI thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.Music().MoviePlayer().IsPaused(); }, 5000));

    // A video that cannot be decoded leaves its picture in place.
    clip.Source = WriteGarbage(folder.path(), QStringLiteral("bad.mp4"));
    // A fresh widget shows the same show, now with an undecodable source. Once the video gives up,
    // the picture centre shows the item's colour again.
    TGalleryPlayerWidget broken;
    ShowAndSettle(broken, show);
    broken.openBigItem(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !broken.Video().IsActive(); }, 10000));
    EXPECT_TRUE(SameColor(PixelAt(broken, broken.BigItemGeometry().Picture.center()), ItemColor(1), 10));
}

namespace {
// Share of the pixels of `area` in the widget that differ from `expected` by more than a little.
double ShareOfDifferentPixels(TGalleryPlayerWidget &player, const QImage &expected, const QRect &area)
{
    // The widget is grabbed as RGB32 so its pixels compare like those of the black RGB32 image.
    // Each pixel differing by more than 40 counts once. qMax keeps an empty area from dividing by
    // zero, giving 0.
    const QImage shown = player.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int different = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            different += !SameColor(shown.pixelColor(x, y), expected.pixelColor(x, y), 40);
    return double(different) / qMax(1, area.width() * area.height());
}

// The widget's look of `frame` drawn into the big item's picture, with nothing over it.
QImage FrameAlone(const TGalleryPlayerWidget &player, const QImage &frame)
{
    // Only the frame is drawn, with the same smoothing hints, into the big item's picture rect on
    // black. Anything the widget paints over the frame, such as a mark, caption or bar, therefore
    // shows up as differing pixels.
    QImage expected(player.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(player.BigItemGeometry().Picture, frame);
    return expected;
}
} // namespace

// A playing video carries no mark saying it is a video; once ended it keeps its last frame, its bar reads
// its whole length and offers to play again, and a click there plays it from the start.
TEST(PlayerVideo, APlayingVideoIsUnmarkedAndAnEndedOneKeepsItsLastFrame)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    TPlayerItem &clip = show.Galleries[0].Items[1];
    clip.Kind = TItemKind::Video;
    clip.Source = MakeClip(folder.path(), QStringLiteral("clip.mp4"), 1);
    clip.Title.clear(); // no caption over the picture
    clip.Description.clear();
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    player.openBigItem(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Video().FramesShown() > 3; }, 10000));
    // ArrangeVideoBar splits the bar rect into a play/pause button and a seek strip; clicks go to
    // their centres.
    const TVideoBarGeometry bar = ArrangeVideoBar(player.BigItemGeometry().VideoBar);
    QTest::mouseClick(&player, Qt::LeftButton, {}, bar.PlayPause.center().toPoint());
    // Pausing freezes the frame, so the pixel comparison below does not race against new frames.
    ASSERT_TRUE(player.Video().IsPaused());
    // The corner where a video's mark goes shows the frame alone.
    const QRectF picture = player.BigItemGeometry().Picture;
    // This is the badge size used by the flash test, 0.22 of the picture's shorter side clamped to
    // 10..48, widened by 1.5. For a 400x300 picture: 300 * 0.22 = 66, clamped to 48, giving a
    // 72-pixel square. It is inset 2 pixels from the left edge and ends 2 pixels above the bottom.
    const qreal mark = qBound<qreal>(10, qMin(picture.width(), picture.height()) * 0.22, 48) * 1.5;
    const QRect corner = QRectF(picture.left() + 2, picture.bottom() - mark, mark, mark - 2).toAlignedRect();
    // The check polls because the repaint after pausing may lag. Under 2% of the corner's pixels
    // may differ from the bare frame.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ShareOfDifferentPixels(player, FrameAlone(player, player.Video().Frame()), corner) < 0.02; },
        5000));

    // A second click resumes the one-second clip, which then runs to its end.
    QTest::mouseClick(&player, Qt::LeftButton, {}, bar.PlayPause.center().toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.Video().IsActive(); }, 10000));
    EXPECT_TRUE(player.Video().HasEnded());
    EXPECT_GT(player.Video().DurationMs(), 0);
    // At the end, the reported position equals the full duration, so the bar reads the whole
    // length.
    EXPECT_EQ(player.Video().PositionMs(), player.Video().DurationMs());
    const QImage last = player.Video().Frame();
    ASSERT_FALSE(last.isNull());
    // Its top left quarter (clear of the close button and of the mark saying it plays again).
    const QRect quarter = QRectF(picture.topLeft() + QPointF(2, 2), picture.size() / 2).toAlignedRect();
    EXPECT_LT(ShareOfDifferentPixels(player, FrameAlone(player, last), quarter), 0.02);
    // The play mark (a triangle) fills the middle of the button; the pause mark's two bars leave it empty.
    EXPECT_GT(PixelAt(player, bar.PlayPause.center()).lightness(), 200);

    // Clicking play on an ended video starts it over: it is active and no longer ended at once,
    // and the frame count climbs past 3 again.
    QTest::mouseClick(&player, Qt::LeftButton, {}, bar.PlayPause.center().toPoint());
    EXPECT_TRUE(player.Video().IsActive());
    EXPECT_FALSE(player.Video().HasEnded());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.Video().FramesShown() > 3; }, 10000)); // a new run's frames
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
    // A flash item's displayed picture is its thumbnail.
    EXPECT_EQ(flash.DisplayPicture(), flash.Thumb);
    const QRectF rect = player.ItemSlots().first().Rect;
    // The thumbnail's 160x120 shape is fitted into the slot rect to find where it is drawn.
    const QRectF picture = FitPictureRect(rect, QSizeF(160, 120));
    EXPECT_TRUE(SameColor(PixelAt(player, picture.center()), ItemColor(0), 8));
    // For a 200x150 picture, the badge is 150 * 0.22 = 33. The sample point at 0.75 badge in from
    // the lower-left corner, (left + 24.75, bottom - 24.75), must not show the item colour, so
    // something is drawn there.
    const qreal badge = qBound<qreal>(10, qMin(picture.width(), picture.height()) * 0.22, 48);
    const QColor mark = PixelAt(player, QPointF(picture.left() + badge * 0.75, picture.bottom() - badge * 0.75));
    EXPECT_FALSE(SameColor(mark, ItemColor(0), 30));
    // A flash item does not start video playback.
    EXPECT_FALSE(player.Video().IsActive());
}

TEST(PlayerVideo, MovAndF4vPlayLikeMp4)
{
    QTemporaryDir folder;
    TAudioMixer mixer;
    for (const QString &name : {QStringLiteral("clip.mp4"), QStringLiteral("clip.mov"), QStringLiteral("clip.f4v")}) {
        // The f4v clip gets an extra "-f mp4" argument while the others get none. All three must
        // be classed as video by ItemKindOf and decode at least 10 frames.
        const QString clip =
            MakeClip(folder.path(), name, 0.6, name.endsWith("f4v") ? QStringList{"-f", "mp4"} : QStringList{});
        EXPECT_EQ(ItemKindOf(QString(), clip), TItemKind::Video) << name.toStdString();
        TVideoPlayback video(mixer);
        QSignalSpy ended(&video, &TVideoPlayback::stopped);
        video.Start(clip);
        ASSERT_TRUE(ended.wait(10000)) << name.toStdString();
        EXPECT_GE(video.FramesShown(), 10) << name.toStdString();
    }
}

// Phones store an upright clip on its side with a turn in its display matrix; it plays upright.
TEST(PlayerVideo, PhoneClipsPlayUpright)
{
    QTemporaryDir folder;
    TAudioMixer mixer;
    // Each case pairs a file name with a turn in degrees: 90 for the mp4 and 270 for the mov.
    for (const auto &[name, rotate] : {std::pair{"portrait.mp4", 90}, std::pair{"portrait.mov", 270}}) {
        SCOPED_TRACE(name);
        const QString clip = folder.filePath(name);
        // These helpers return an empty string on success, so any other text fails the assertion
        // and is shown.
        ASSERT_EQ(RotatedClips::Make(clip, rotate), "");
        ASSERT_EQ(RotatedClips::Reference(clip, clip + ".png"), "");
        TVideoPlayback video(mixer);
        QSignalSpy ended(&video, &TVideoPlayback::stopped);
        video.Start(clip);
        ASSERT_TRUE(ended.wait(10000));
        // The frame's width and height are the stored size swapped, which shows the turn was
        // applied. Comparing colours against the reference image also checks which way it turned.
        EXPECT_EQ(video.Frame().size(), RotatedClips::StoredSize.transposed());
        EXPECT_EQ(RotatedClips::Colours(video.Frame()), RotatedClips::Colours(QImage(clip + ".png")));
    }
}

TEST(PlayerVideo, PauseHoldsAndSeekMovesThePosition)
{
    QTemporaryDir folder;
    TAudioMixer mixer;
    TVideoPlayback video(mixer);
    video.Start(MakeClip(folder.path(), QStringLiteral("long.mp4"), 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return video.FramesShown() > 3; }, 10000));
    // MakeClip's last argument here gives a clip of about 4000 ms, allowing 200 ms either way.
    EXPECT_NEAR(double(video.DurationMs()), 4000, 200);

    // A 100 ms wait lets the pause take hold before sampling. Over the next 400 ms, neither the
    // position nor the frame count may change.
    video.SetPaused(true);
    QTest::qWait(100);
    const qint64 held = video.PositionMs();
    const int frames = video.FramesShown();
    QTest::qWait(400);
    EXPECT_EQ(video.PositionMs(), held);
    EXPECT_EQ(video.FramesShown(), frames);

    // A seek while paused shows the frame there and stays paused.
    video.Seek(3000);
    // A seek while paused must still produce one new frame. The position lands within 80 ms of
    // 3000 and stays there for 300 ms more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return video.FramesShown() > frames; }, 5000));
    EXPECT_NEAR(double(video.PositionMs()), 3000, 80);
    QTest::qWait(300);
    EXPECT_NEAR(double(video.PositionMs()), 3000, 80);

    // After unpausing, the last second plays to the end, which finishes above 3800 ms.
    video.SetPaused(false);
    QSignalSpy ended(&video, &TVideoPlayback::stopped);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_GT(video.PositionMs(), 3800);
}

TEST(PlayerVideo, AnEarlierClipsEndNeverReachesTheNextOne)
{
    QTemporaryDir folder;
    // The short clip lasts 0.3 s and the long one 3 s.
    const QString shortClip = MakeClip(folder.path(), QStringLiteral("short.mp4"), 0.3);
    const QString longClip = MakeClip(folder.path(), QStringLiteral("long.mp4"), 3);
    TAudioMixer mixer;
    TVideoPlayback video(mixer);
    QSignalSpy ended(&video, &TVideoPlayback::stopped);
    video.Start(shortClip);
    // The short clip ends on its thread while the GUI thread is busy: its end waits in the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Starting the long clip while the short clip's end is still queued must discard that stale
    // end. Within 500 ms, well before the 3 s clip ends, no stopped signal may arrive and the
    // player must still be on the long clip.
    video.Start(longClip);
    QTest::qWait(500);
    EXPECT_EQ(ended.size(), 0);
    EXPECT_TRUE(video.IsActive());
    EXPECT_EQ(video.File(), longClip);
}

TEST(PlayerMusic, AnItemsMusicPlaysWhileTheItemIsOpen)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 3);
    show.Musics = {MakeTone(folder.path(), QStringLiteral("movie.mp3"), 5)};
    // Item 1 gets its own music. The video item 2 gets the same list, so both item cases use one
    // tone.
    show.Galleries[0].Items[1].Musics = {MakeTone(folder.path(), QStringLiteral("item.mp3"), 5)};
    TPlayerItem &clip = show.Galleries[0].Items[2];
    clip.Kind = TItemKind::Video;
    clip.Source = MakeClip(folder.path(), QStringLiteral("clip.mp4"), 1);
    clip.Musics = show.Galleries[0].Items[1].Musics;
    show.Settings.StopMusicWhenVideo = true;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    const TMusicDirector &music = player.Music();
    EXPECT_FALSE(music.ItemPlayer().IsActive());

    // Opening item 1 starts its music and pauses the movie music. Closing the item stops the item
    // music and resumes the movie music.
    player.openBigItem(1);
    EXPECT_TRUE(music.ItemPlayer().IsActive());
    EXPECT_FALSE(music.ItemPlayer().IsPaused());
    EXPECT_TRUE(music.MoviePlayer().IsPaused());
    player.closeBigItem();
    EXPECT_FALSE(music.ItemPlayer().IsActive());
    EXPECT_FALSE(music.MoviePlayer().IsPaused());

    // An item without music leaves the movie music on.
    player.openBigItem(0);
    EXPECT_FALSE(music.ItemPlayer().IsActive());
    EXPECT_FALSE(music.MoviePlayer().IsPaused());

    // A video item's own music waits while its video plays, when the settings ask for it.
    player.openBigItem(2);
    // While item 2's video plays, its music is paused. When the video ends, the item music
    // resumes, but the movie music stays paused because the item is still open.
    EXPECT_TRUE(player.Video().IsActive());
    EXPECT_TRUE(music.ItemPlayer().IsPaused());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.Video().IsActive(); }, 10000));
    EXPECT_FALSE(music.ItemPlayer().IsPaused());
    EXPECT_TRUE(music.MoviePlayer().IsPaused());
}

TEST(PlayerVideo, TheVideoBarPausesSeeksAndTheItemKeepsItsAspectRatio)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    TPlayerItem &clip = show.Galleries[0].Items[1];
    clip.Kind = TItemKind::Video;
    clip.Source = MakeClip(folder.path(), QStringLiteral("clip.mp4"), 4);
    // The "16:9" aspect ratio sets the picture's shape to within 0.02, whatever shape the frames
    // have.
    clip.AspectRatio = QStringLiteral("16:9");
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    player.openBigItem(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Video().FramesShown() > 3; }, 10000));
    const TBigItemGeometry geometry = player.BigItemGeometry();
    EXPECT_NEAR(geometry.Picture.width() / geometry.Picture.height(), 16.0 / 9, 0.02);
    ASSERT_FALSE(geometry.VideoBar.isEmpty());
    const TVideoBarGeometry bar = ArrangeVideoBar(geometry.VideoBar);

    QTest::mouseClick(&player, Qt::LeftButton, {}, bar.PlayPause.center().toPoint());
    EXPECT_TRUE(player.Video().IsPaused());
    // 75% along the seek strip of the 4-second clip is about 3000 ms, accepted between 2800 and
    // 3200. The click keeps the big item open and the video paused.
    const QPointF threeQuarters(bar.Seek.left() + bar.Seek.width() * 0.75, bar.Seek.center().y());
    QTest::mouseClick(&player, Qt::LeftButton, {}, threeQuarters.toPoint());
    EXPECT_TRUE(player.IsBigItemOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Video().PositionMs() >= 2800; }, 5000));
    EXPECT_LE(player.Video().PositionMs(), 3200);
    EXPECT_TRUE(player.Video().IsPaused());
    QTest::mouseClick(&player, Qt::LeftButton, {}, bar.PlayPause.center().toPoint());
    EXPECT_FALSE(player.Video().IsPaused());
    // 61000 ms is 61 s, shown as minutes and two-digit seconds: "1:01".
    EXPECT_EQ(VideoTimeText(61000), QStringLiteral("1:01"));
}
