/*
 * Tests how the gallery widget moves between items and pages by key, wheel and swipe, and how it
 * behaves after leaving full screen and when paging through a large gallery under an image cache
 * limit. Small helpers build a two-page grid, list the items laid out now, and send wheel or drag
 * input to the centre of the items area. Each case builds a fresh widget and waits for it to
 * settle before giving it input.
 */
#include "PlayerFixtures.h"
#include "player/ImageCache.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
// A grid of 4 x 3 cells holding 14 items: the last two live on a second page.
TPlayerShow TwoPageGrid(const QString &folder)
{
    // 4 x 3 gives 12 cells, so items 12 and 13 fall on page two. AutoCycleItem is off so that only
    // input moves the current item.
    TPlayerShow show = MakeShow(folder, QStringLiteral("Grid.swf"), 14);
    show.Galleries[0].Template.HorizontalCount = 4;
    show.Galleries[0].Template.VerticalCount = 3;
    show.Galleries[0].Template.AutoCycleItem = false;
    return show;
}

// Returns the item index held by each laid-out slot, in slot order.
QList<int> ShownItems(const TGalleryPlayerWidget &player)
{
    QList<int> items;
    for (const TLayoutSlot &slot : player.ItemSlots())
        items.append(slot.Item);
    return items;
}

void Wheel(TGalleryPlayerWidget &player, int delta)
{
    const QPointF at = player.ItemsArea().center();
    // The vertical angle delta is the step; -120 is one notch toward the next item. The event is
    // aimed at the items area centre and delivered at once by sendEvent.
    QWheelEvent event(at, player.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&player, &event);
}

void Swipe(TGalleryPlayerWidget &player, int dx)
{
    // Drags horizontally by dx from the items area centre; a negative dx moves to the next item.
    DragBy(player, player.ItemsArea().center().toPoint(), dx);
}
} // namespace

TEST(PlayerNavigation, TheLastItemsOfAGridAreReachedByKeyAndWheel)
{
    QTemporaryDir folder;
    const TPlayerShow show = TwoPageGrid(folder.path());
    // Each way pairs a name for failure messages with a captureless lambda, which converts to the
    // function pointer.
    struct TWay
    {
        const char *Name;
        void (*Go)(TGalleryPlayerWidget &);
    };
    const TWay ways[] = {
        {"page down", [](TGalleryPlayerWidget &p) { QTest::keyClick(&p, Qt::Key_PageDown); }},
        {"arrow down", [](TGalleryPlayerWidget &p) { QTest::keyClick(&p, Qt::Key_Down); }},
        {"arrow right",
         [](TGalleryPlayerWidget &p) {
             // Twelve right arrows from item 0 reach item 12, the first item of page two.
             for (int k = 0; k < 12; ++k)
                 QTest::keyClick(&p, Qt::Key_Right);
         }},
        {"wheel",
         [](TGalleryPlayerWidget &p) {
             for (int k = 0; k < 12; ++k)
                 Wheel(p, -120);
         }},
    };
    // Each way gets a fresh widget so earlier moves don't carry over. Every way must show {12,
    // 13}, and Page Up returns to item 0.
    for (const TWay &way : ways) {
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        ASSERT_EQ(ShownItems(player).size(), 12);
        way.Go(player);
        EXPECT_EQ(player.CurrentItem(), 12) << way.Name;
        EXPECT_EQ(ShownItems(player), QList<int>({12, 13})) << way.Name;
        QTest::keyClick(&player, Qt::Key_PageUp);
        EXPECT_EQ(player.CurrentItem(), 0) << way.Name;
    }
}

TEST(PlayerNavigation, WheelAndSwipeMoveOneItem)
{
    QTemporaryDir folder;
    // The same steps must behave alike in all three templates.
    for (const char *name : {"Slideshow.swf", "Grid.swf", "Stack.swf"}) {
        TGalleryPlayerWidget player;
        ShowAndSettle(player, MakeShow(folder.path(), QString::fromLatin1(name), 5));
        Wheel(player, -120);
        EXPECT_EQ(player.CurrentItem(), 1) << name;
        // A touch pad's small steps add up to one item.
        for (int k = 0; k < 4; ++k)
            Wheel(player, -30);
        EXPECT_EQ(player.CurrentItem(), 2) << name;
        Wheel(player, 120);
        EXPECT_EQ(player.CurrentItem(), 1) << name;
        // A swipe 200 pixels left advances one item and 200 pixels right goes back, and neither
        // opens the big item.
        Swipe(player, -200);
        EXPECT_EQ(player.CurrentItem(), 2) << name;
        Swipe(player, 200);
        EXPECT_EQ(player.CurrentItem(), 1) << name;
        EXPECT_FALSE(player.IsBigItemOpen()) << name;
    }
}

TEST(PlayerNavigation, AfterFullScreenTheEmbeddedPlayerStillAnswers)
{
    QTemporaryDir folder;
    QWidget host;
    auto *player = EmbedPlayer(host);
    auto *layout = qobject_cast<QVBoxLayout *>(host.layout());
    host.resize(800, 640);
    host.show();
    player->setShow(MakeShow(folder.path(), QStringLiteral("Grid.swf"), 6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->IsLoading(); }, 10000));
    const QRect before = player->geometry();

    // Full screen makes the player a top-level window. Escape must return it to the same host at
    // layout index 1.
    player->setPlayerFullScreen(true);
    EXPECT_TRUE(player->isWindow());
    QTest::keyClick(player, Qt::Key_Escape);
    EXPECT_FALSE(player->IsPlayerFullScreen());
    EXPECT_EQ(player->parentWidget(), &host);
    EXPECT_EQ(layout->indexOf(player), 1);
    // Growing the host must grow the player, which shows the layout manages it again.
    host.resize(820, 660); // the host still lays the player out
    QApplication::processEvents();
    EXPECT_GT(player->height(), before.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->IsLoading(); }, 10000));

    // Keys and clicks still reach it.
    QTest::keyClick(player, Qt::Key_Right);
    EXPECT_EQ(player->CurrentItem(), 1);
    const TLayoutSlot third = player->ItemSlots()[2];
    const QPoint at = third.Rect.center().toPoint();
    // widgetAt confirms nothing covers the player at the third slot. A click there opens item 2
    // big.
    EXPECT_EQ(QApplication::widgetAt(player->mapToGlobal(at)), player);
    QTest::mouseClick(player, Qt::LeftButton, {}, at);
    EXPECT_TRUE(player->IsBigItemOpen());
    EXPECT_EQ(player->CurrentItem(), 2);
}

TEST(PlayerNavigation, ABigGalleryDecodesWhatItShowsWithinTheCacheLimit)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 12);
    show.Galleries[0].Template.HorizontalCount = 4;
    show.Galleries[0].Template.VerticalCount = 3;
    show.Galleries[0].Template.AutoCycleItem = false;
    // 2,000 items over 40 distinct pictures per page turn, so each page asks for new decodes.
    QList<TPlayerItem> items = show.Galleries[0].Items;
    // Items 12 to 1999 copy the first 12. Items below 480 get their own picture files, so each of
    // the first 40 pages of 12 needs new decodes. The colour repeats every 12 items, so slot.Item
    // % 12 gives the expected colour.
    for (int n = 12; n < 2000; ++n) {
        TPlayerItem item = items[n % 12];
        if (n < 480)
            item.Source = item.Thumb =
                WritePicture(folder.path(), QStringLiteral("more_%1.png").arg(n), QSize(160, 120), ItemColor(n % 12));
        items.append(item);
    }
    show.Galleries[0].Items = items;
    TGalleryPlayerWidget player;
    const qint64 limit = 2 * 1024;
    // A 2048 KB limit is set before the show loads, so the first page is already decoded within
    // it.
    player.Pictures().SetLimitKilobytes(limit);
    ShowAndSettle(player, show);
    // After each of 39 page-downs, the test waits until no decodes are pending and then checks the
    // held total against the limit. This ends at item 39 * 12 = 468.
    for (int page = 0; page < 39; ++page) {
        QTest::keyClick(&player, Qt::Key_PageDown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.Pictures().PendingCount() == 0; }, 10000));
        EXPECT_LE(player.Pictures().HeldKilobytes(), limit);
    }
    EXPECT_EQ(player.CurrentItem(), 39 * 12);
    // What the page shows is drawn, though most of the gallery was let go.
    QTest::qWait(50);
    const QImage frame = player.grab().toImage();
    for (const TLayoutSlot &slot : player.ItemSlots())
        EXPECT_TRUE(SameColor(frame.pixelColor(slot.Rect.center().toPoint()), ItemColor(slot.Item % 12), 40))
            << slot.Item;
}
