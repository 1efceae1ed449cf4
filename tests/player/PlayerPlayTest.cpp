/*
 * Checks a gallery player in two layers. TPlayerNavigator is the pure stepping model: it is reset
 * with per-gallery item counts and a loop type, and each step reports whether it moved.
 * TGalleryPlayerWidget is then driven through MakeShow and ShowAndSettle, and observed through its
 * getters and signal spies. Its checks cover autoplay timing, looping, toolbar buttons and their
 * tips, the self-playing mode, icon contrast, keyboard control, and full screen. The last test
 * checks which link strings SafeLinkUrl turns into an openable URL and which it rejects.
 */
#include "PlayerFixtures.h"
#include "player/PlayerLinks.h"
#include "player/PlayerNavigator.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// With galleries of 3, 0 and 2 items the cases trace as follows. Under None, 0:1 steps to 0:2, and
// 0:2 is the last item, so Next returns false and stays put. CurrentGallery wraps 0:2 back to 0:0.
// AllGalleries jumps from 0:2 over the empty gallery 1 to 2:0. From the show's last item, 2:1, it
// wraps to 0:0.
TEST(PlayerNavigator, StepsFollowTheLoopSetting)
{
    struct TCase
    {
        TLoopType Loop;
        int Gallery;
        int Item;
        bool Moves;
        int NextGallery;
        int NextItem;
    };
    // Galleries of 3, 0 and 2 items.
    const TCase cases[] = {
        {TLoopType::None, 0, 1, true, 0, 2},
        {TLoopType::None, 0, 2, false, 0, 2},
        {TLoopType::CurrentGallery, 0, 2, true, 0, 0},
        {TLoopType::AllGalleries, 0, 2, true, 2, 0}, // the empty gallery is passed over
        {TLoopType::AllGalleries, 2, 1, true, 0, 0},
    };
    for (const TCase &c : cases) {
        TPlayerNavigator navigator;
        navigator.Reset({3, 0, 2}, c.Loop);
        navigator.SelectGallery(c.Gallery);
        navigator.SelectItem(c.Item);
        // Loop, gallery and item are streamed into the failure message so a failing row can be
        // told apart from the others.
        EXPECT_EQ(navigator.Next(), c.Moves) << int(c.Loop) << " " << c.Gallery << ":" << c.Item;
        EXPECT_EQ(navigator.Gallery(), c.NextGallery);
        EXPECT_EQ(navigator.Item(), c.NextItem);
    }
}

TEST(PlayerNavigator, PagesAndBackwardSteps)
{
    TPlayerNavigator navigator;
    navigator.Reset({10}, TLoopType::None);
    // Pages of 4 over 10 items go 0, 4, 8. From 8 a further page would start at 12, past item 9,
    // so NextPage refuses and stays on 8 rather than clamping.
    EXPECT_TRUE(navigator.NextPage(4));
    EXPECT_EQ(navigator.Item(), 4);
    EXPECT_TRUE(navigator.NextPage(4));
    EXPECT_EQ(navigator.Item(), 8);
    EXPECT_FALSE(navigator.NextPage(4));
    EXPECT_EQ(navigator.Item(), 8);
    EXPECT_TRUE(navigator.PreviousPage(4));
    EXPECT_EQ(navigator.Item(), 4);
    navigator.SelectItem(0);
    EXPECT_FALSE(navigator.Previous());

    navigator.Reset({10}, TLoopType::CurrentGallery);
    // Reset puts the navigator back on item 0, so with CurrentGallery a step back from 0 wraps to
    // the last item, 9.
    EXPECT_TRUE(navigator.Previous());
    EXPECT_EQ(navigator.Item(), 9);
    navigator.SelectItem(9);
    // From item 9 the page step wraps to 0, not to 3, so a wrapped page starts the gallery over.
    EXPECT_TRUE(navigator.NextPage(4));
    EXPECT_EQ(navigator.Item(), 0);
    // Index 10 is one past the last item of a 10-item gallery, so the selection is refused.
    EXPECT_FALSE(navigator.SelectItem(10));
}

TEST(PlayerPlay, AutoPlayAdvancesAfterEachDurationAndStopsAtTheEnd)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Slideshow.swf"), 3);
    for (TPlayerItem &item : show.Galleries[0].Items)
        item.DurationMs = 120;
    show.Settings.AutoPlay = true;
    TGalleryPlayerWidget player;
    // The spy is attached before ShowAndSettle so that the first selection of item 0 is recorded
    // too.
    QSignalSpy moves(&player, &TGalleryPlayerWidget::currentItemChanged);
    ShowAndSettle(player, show);
    EXPECT_TRUE(player.IsPlaying());
    // Three items at 120 ms each need well under the 5 s limit. Playing must stop by itself once
    // item 2 is reached, because the loop setting is left at its default here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.CurrentItem() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.IsPlaying(); }, 5000));
    EXPECT_EQ(player.CurrentItem(), 2);
    QList<int> visited;
    for (const QList<QVariant> &move : moves)
        visited.append(move[1].toInt());
    EXPECT_EQ(visited, (QList<int>{0, 1, 2}));
}

namespace {
// Two galleries of two items that each play for a tenth of a second.
TPlayerShow TwoQuickGalleries(const QString &folder)
{
    TPlayerShow show = MakeShow(folder, QStringLiteral("Grid.swf"), 2);
    for (TPlayerItem &item : show.Galleries[0].Items)
        item.DurationMs = 100;
    // The durations are set before the copy is appended, so both galleries play at 100 ms per
    // item.
    show.Galleries.append(show.Galleries[0]);
    return show;
}
} // namespace

TEST(PlayerPlay, LoopsGoRoundTheGalleryOrOnToTheNext)
{
    QTemporaryDir folder;
    TPlayerShow show = TwoQuickGalleries(folder.path());
    show.Settings.AutoPlay = true;

    show.Settings.Loop = TLoopType::CurrentGallery;
    {
        TGalleryPlayerWidget player;
        QSignalSpy moves(&player, &TGalleryPlayerWidget::currentItemChanged);
        ShowAndSettle(player, show);
        // Four moves are needed to see the wrap. The moves are 0, 1, then item 0 again as the
        // third record, and the player stays in gallery 0.
        ASSERT_TRUE(QTest::qWaitFor([&] { return moves.size() >= 4; }, 5000));
        EXPECT_EQ(moves[2][1].toInt(), 0); // 0, 1, then round to 0
        EXPECT_EQ(player.CurrentGallery(), 0);
        EXPECT_TRUE(player.IsPlaying());
    }
    show.Settings.Loop = TLoopType::AllGalleries;
    {
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        // With AllGalleries, reaching gallery 1 while still playing shows that the end of gallery
        // 0 leads on instead of stopping.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.CurrentGallery() == 1; }, 5000));
        EXPECT_TRUE(player.IsPlaying());
    }
}

TEST(PlayerPlay, ButtonsShowAsConfiguredWithTheirTips)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 3);
    // A second gallery is appended, so the show has two galleries.
    show.Galleries.append(show.Galleries[0]);
    show.Settings.Buttons = TPlayerButtons{true, true, false, true, false, true, true, true};
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    auto button = [&](const char *name) { return player.findChild<QToolButton *>(QString::fromLatin1(name)); };
    EXPECT_TRUE(button("btnGallery")->isVisible());
    EXPECT_TRUE(button("btnPlay")->isVisible());
    EXPECT_FALSE(button("btnNextItem")->isVisible());
    EXPECT_TRUE(button("btnNextPage")->isVisible());
    EXPECT_FALSE(button("btnFullscreen")->isVisible());
    EXPECT_TRUE(button("btnVolume")->isVisible());
    EXPECT_EQ(button("btnPlay")->toolTip(), QStringLiteral("Play"));
    // The item area must end more than 30 px above the stage bottom, which leaves room for the
    // visible button bar.
    EXPECT_LT(player.ItemsArea().bottom(), player.StageRect().bottom() - 30);

    button("btnPlay")->click();
    EXPECT_TRUE(player.IsPlaying());
    // The play button's tip follows the state, reading "Play" while paused and "Pause" while
    // playing.
    EXPECT_EQ(button("btnPlay")->toolTip(), QStringLiteral("Pause"));
    button("btnPlay")->click();
    EXPECT_FALSE(player.IsPlaying());
    button("btnGallery")->click();
    EXPECT_FALSE(player.IsMenuShown());

    // Turning ShowToolTip off leaves every tip empty. Only the play button is checked.
    show.Settings.Buttons.ShowToolTip = false;
    TGalleryPlayerWidget quiet;
    ShowAndSettle(quiet, show);
    EXPECT_TRUE(quiet.findChild<QToolButton *>(QStringLiteral("btnPlay"))->toolTip().isEmpty());
}

// The screensaver's way: whatever the show says about playing, it goes on by itself through every gallery
// and round again, with no buttons on the stage.
TEST(PlayerPlay, PlayingByItselfGoesThroughEveryGalleryWithoutButtons)
{
    QTemporaryDir folder;
    TPlayerShow show = TwoQuickGalleries(folder.path());
    show.Settings.AutoPlay = false;
    show.Settings.Loop = TLoopType::None;
    show.Settings.Buttons = TPlayerButtons{};
    TGalleryPlayerWidget player;
    // setPlaysByItself overrides the show's own AutoPlay false, Loop None and empty button set.
    player.setPlaysByItself(true);
    QSignalSpy galleries(&player, &TGalleryPlayerWidget::currentGalleryChanged);
    ShowAndSettle(player, show);
    EXPECT_TRUE(player.IsPlaying());
    for (const QToolButton *button : player.findChildren<QToolButton *>())
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    // With no buttons shown, the item area reaches right down to the stage bottom.
    EXPECT_EQ(player.ItemsArea().bottom(), player.StageRect().bottom());
    ASSERT_TRUE(QTest::qWaitFor([&] { return galleries.size() >= 3; }, 10000));
    // Argument 0 of currentGalleryChanged is the gallery index. Record 0 is the initial gallery,
    // record 1 is the move to gallery 1, and record 2 is the wrap to 0 even though the show's loop
    // is None.
    EXPECT_EQ(galleries[1][0].toInt(), 1);
    EXPECT_EQ(galleries[2][0].toInt(), 0); // round again
    EXPECT_TRUE(player.IsPlaying());
}

// The bar is dark whatever the desktop's theme, so its icons are drawn light.
TEST(PlayerPlay, TransportIconsAreLightOnTheDarkBar)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    show.Galleries.append(show.Galleries[0]);
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    for (const char *name : {"btnGallery", "btnPreviousPage", "btnPreviousItem", "btnPlay", "btnNextItem",
                             "btnNextPage", "btnVolume", "btnFullscreen"}) {
        const QToolButton *button = player.findChild<QToolButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // Each icon is rendered at 24 x 24, and only pixels more than half opaque count as drawn
        // ink.
        const QImage icon = button->icon().pixmap(QSize(24, 24)).toImage();
        ASSERT_FALSE(icon.isNull()) << name;
        qint64 lightness = 0;
        int drawn = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (const QColor c = icon.pixelColor(x, y); c.alpha() > 128) {
                    lightness += c.lightness();
                    ++drawn;
                }
        // Requiring some ink makes sure the icon is not blank, and it also keeps the average below
        // from dividing by zero.
        ASSERT_GT(drawn, 0) << name;
        // The mean HSL lightness of the ink must exceed 180 out of 255.
        EXPECT_GT(lightness / drawn, 180) << name;
    }
}

TEST(PlayerPlay, KeyboardOnlyWhenAllowed)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 10);
    // A 2 x 2 template makes pages of 4 items.
    show.Galleries[0].Template.HorizontalCount = 2;
    show.Galleries[0].Template.VerticalCount = 2;
    for (bool allowed : {true, false}) {
        show.Settings.AllowKeyboard = allowed;
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        // When the keyboard is disallowed every key is ignored, so the item stays 0 and nothing
        // opens or plays.
        QTest::keyClick(&player, Qt::Key_Right);
        EXPECT_EQ(player.CurrentItem(), allowed ? 1 : 0);
        QTest::keyClick(&player, Qt::Key_PageDown);
        // From item 1, PageDown lands on 4, the first item of the second page, not on 5.
        EXPECT_EQ(player.CurrentItem(), allowed ? 4 : 0);
        QTest::keyClick(&player, Qt::Key_Return);
        EXPECT_EQ(player.IsBigItemOpen(), allowed);
        QTest::keyClick(&player, Qt::Key_Escape);
        // Escape is expected to leave no big item open in both rounds, including the one where
        // Return opened nothing.
        EXPECT_FALSE(player.IsBigItemOpen());
        QTest::keyClick(&player, Qt::Key_Space);
        // Space starts playback only when the keyboard is allowed.
        EXPECT_EQ(player.IsPlaying(), allowed);
    }
}

TEST(PlayerPlay, FullScreenAndBackIntoItsPlace)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    show.Settings.Buttons.FullScreen = true;
    QWidget host;
    host.resize(900, 700);
    auto *player = new TGalleryPlayerWidget(&host);
    // The player starts as a child placed at (50, 50), 800 x 600 inside a 900 x 700 host.
    player->setGeometry(50, 50, 800, 600);
    host.show();
    player->setShow(show);
    QSignalSpy changes(player, &TGalleryPlayerWidget::fullScreenChanged);
    player->findChild<QToolButton *>(QStringLiteral("btnFullscreen"))->click();
    // Going full screen turns the player into its own top-level window.
    EXPECT_TRUE(player->IsPlayerFullScreen());
    EXPECT_TRUE(player->isWindow());
    QTest::keyClick(player, Qt::Key_Escape);
    EXPECT_FALSE(player->IsPlayerFullScreen());
    EXPECT_EQ(player->parentWidget(), &host);
    // Escape must put the player back under the same parent with the same geometry, and
    // fullScreenChanged fires once each way.
    EXPECT_EQ(player->geometry(), QRect(50, 50, 800, 600));
    EXPECT_EQ(changes.size(), 2);
}

TEST(PlayerLinks, OnlyWebAndMailAddressesAreOpened)
{
    struct TCase
    {
        const char *Link;
        const char *Expected;
    };
    const TCase cases[] = {
        {"http://example.com/a", "http://example.com/a"},
        {"www.example.com", "http://www.example.com"},
        {"HTTPS://Example.com", "https://example.com"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"http://", ""},
        {"", ""},
        {"file:///etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"javascript:alert(1)", ""},
        {"smb://server/share", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(SafeLinkUrl(QString::fromLatin1(c.Link)).toString(), QString::fromLatin1(c.Expected)) << c.Link;
}
