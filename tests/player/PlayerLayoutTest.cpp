#include "PlayerFixtures.h"
#include "player/CarouselLayout.h"
#include "player/GridLayout.h"
#include "player/ItemPainter.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct TLayoutCase
{
    const char *TemplateName;
    TLayoutKind Layout;
    int Horizontal;
    int Vertical;
    int Items;
    int ExpectedSlots;
    const char *Screenshot;
};

class PlayerLayoutTest : public ::testing::TestWithParam<TLayoutCase>
{
};

// The picture drawn in a slot: the item's colour at the centre of its box.
void ExpectItemDrawn(TGalleryPlayerWidget &player, const TLayoutSlot &slot)
{
    const QImage frame = player.grab().toImage();
    const QColor seen = frame.pixelColor(slot.Rect.center().toPoint());
    EXPECT_TRUE(SameColor(seen, ItemColor(slot.Item), 40))
        << "item " << slot.Item << " seen " << seen.name().toStdString();
}
} // namespace

TEST_P(PlayerLayoutTest, LaysOutTheItemsOfItsTemplate)
{
    const TLayoutCase &c = GetParam();
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QString::fromLatin1(c.TemplateName), c.Items);
    show.Galleries[0].Template.HorizontalCount = c.Horizontal;
    show.Galleries[0].Template.VerticalCount = c.Vertical;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);

    EXPECT_EQ(player.CurrentLayout(), c.Layout);
    const QList<TLayoutSlot> places = player.ItemSlots();
    ASSERT_EQ(places.size(), c.ExpectedSlots);
    const QRectF area = player.ItemsArea();
    int current = 0;
    for (const TLayoutSlot &slot : places) {
        EXPECT_TRUE(area.contains(slot.Rect.center())) << slot.Item;
        EXPECT_GT(slot.Rect.width(), 10);
        current += slot.Current ? 1 : 0;
    }
    EXPECT_GE(current, 1);
    // The current item is drawn where the layout put it; the topmost slot wins where places overlap.
    auto front = std::max_element(places.begin(), places.end(),
                                  [](const TLayoutSlot &a, const TLayoutSlot &b) { return a.Depth < b.Depth; });
    ExpectItemDrawn(player, *front);
    player.grab().save(QDir(QStringLiteral(PICTAVO_BUILD_DIR)).filePath(QString::fromLatin1(c.Screenshot)));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlayerLayoutTest,
    ::testing::Values(TLayoutCase{"Carousel.swf", TLayoutKind::Carousel, 0, 0, 7, 7, "player_carousel.png"},
                      TLayoutCase{"Grid.swf", TLayoutKind::Grid, 4, 3, 20, 12, "player_grid.png"},
                      TLayoutCase{"Wall_mini.swf", TLayoutKind::Grid, 3, 2, 5, 6, "player_wall_mini.png"},
                      TLayoutCase{"FilmStrip.swf", TLayoutKind::FilmStrip, 5, 0, 9, 6, "player_filmstrip.png"},
                      TLayoutCase{"Slideshow.swf", TLayoutKind::Slideshow, 0, 0, 4, 1, "player_slideshow.png"}));

TEST(PlayerLayout, GridCellsFollowColumnsAndRowsAndEveryItemIsDrawn)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 6);
    show.Galleries[0].Template.HorizontalCount = 3;
    show.Galleries[0].Template.VerticalCount = 2;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    const QList<TLayoutSlot> places = player.ItemSlots();
    ASSERT_EQ(places.size(), 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(places[k].Item, k);
        if (k % 3 > 0) {
            EXPECT_GT(places[k].Rect.left(), places[k - 1].Rect.right());
        }
        if (k >= 3) {
            EXPECT_GT(places[k].Rect.top(), places[k - 3].Rect.bottom());
        }
        ExpectItemDrawn(player, places[k]);
    }
}

TEST(PlayerLayout, GridRepeatsItemsOrKeepsCellsEmpty)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 4);
    show.Galleries[0].Template.HorizontalCount = 3;
    show.Galleries[0].Template.VerticalCount = 2;
    for (bool cycle : {true, false}) {
        show.Galleries[0].Template.AutoCycleItem = cycle;
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        const QList<TLayoutSlot> places = player.ItemSlots();
        ASSERT_EQ(places.size(), cycle ? 6 : 4);
        if (cycle) {
            EXPECT_EQ(places[4].Item, 0);
            EXPECT_EQ(places[5].Item, 1);
        }
    }
}

TEST(PlayerLayout, NextPageShowsTheFollowingCells)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 8);
    show.Galleries[0].Template.HorizontalCount = 3;
    show.Galleries[0].Template.VerticalCount = 2;
    show.Galleries[0].Template.AutoCycleItem = false;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    player.nextPage();
    EXPECT_EQ(player.CurrentItem(), 6);
    const QList<TLayoutSlot> places = player.ItemSlots();
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].Item, 6);
    EXPECT_TRUE(places[0].Current);
}

TEST(PlayerLayout, CarouselTurnsTheCurrentItemToTheFront)
{
    QTemporaryDir folder;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, MakeShow(folder.path(), QStringLiteral("Carousel.swf"), 5));
    auto frontOf = [&] {
        const QList<TLayoutSlot> places = player.ItemSlots();
        return *std::max_element(places.begin(), places.end(),
                                 [](const auto &a, const auto &b) { return a.Depth < b.Depth; });
    };
    TLayoutSlot front = frontOf();
    EXPECT_EQ(front.Item, 0);
    EXPECT_TRUE(front.Current);
    EXPECT_NEAR(front.Rect.center().x(), player.ItemsArea().center().x(), 1);
    for (const TLayoutSlot &slot : player.ItemSlots())
        EXPECT_LE(slot.Rect.width(), front.Rect.width() + 0.01);
    const QRectF place = front.Rect;
    player.nextItem();
    WaitForMotion(player);
    front = frontOf();
    EXPECT_EQ(front.Item, 1);
    EXPECT_NEAR(front.Rect.center().x(), place.center().x(), 2);
    ExpectItemDrawn(player, front);
}

TEST(PlayerLayout, FrameLightAndReflectionAreDrawn)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Slideshow.swf"), 1);
    TPlayerTemplate &tmpl = show.Galleries[0].Template;
    tmpl.UsePhotoFrame = true;
    tmpl.PhotoFrameColor = QColor(255, 0, 255);
    tmpl.ShowReflection = true;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    const TLayoutSlot slot = player.ItemSlots().first();
    const QRectF picture = FitPictureRect(slot.Rect, QSizeF(160, 120));
    const QImage frame = player.grab().toImage();
    const qreal edge = PhotoFrameWidth(picture) / 2;
    EXPECT_TRUE(SameColor(frame.pixelColor(QPointF(picture.center().x(), picture.top() - edge).toPoint()),
                          QColor(255, 0, 255), 30));
    // The reflection under the picture (and its frame) carries a faded copy of the red item.
    const QColor below = frame.pixelColor(QPointF(picture.center().x(), picture.bottom() + 3 * edge + 4).toPoint());
    EXPECT_GT(below.red(), show.Background.Color.red() + 20);

    tmpl.UsePhotoFrame = false;
    tmpl.ShowReflection = false;
    tmpl.UseLightEffect = true;
    TGalleryPlayerWidget lit;
    ShowAndSettle(lit, show);
    const QRectF litPicture = FitPictureRect(lit.ItemSlots().first().Rect, QSizeF(160, 120));
    const QImage litFrame = lit.grab().toImage();
    const QColor top = litFrame.pixelColor(QPointF(litPicture.center().x(), litPicture.top() + 3).toPoint());
    const QColor bottom = litFrame.pixelColor(QPointF(litPicture.center().x(), litPicture.bottom() - 12).toPoint());
    EXPECT_GT(top.lightness(), bottom.lightness() + 20);
}

TEST(PlayerLayout, TemplateNamesChooseTheLayout)
{
    struct TCase
    {
        const char *Path;
        TLayoutKind Layout;
        bool Reduced;
    };
    const TCase cases[] = {
        {"/opt/pictavo/template/General/Carousel.swf", TLayoutKind::Carousel, false},
        {"/opt/pictavo/mini/Carousel_mini.swf", TLayoutKind::Carousel, true},
        {"res/template/Grid.swf", TLayoutKind::Grid, false},
        {"C:\\x\\Wall.swf", TLayoutKind::Grid, false},
        {"FilmStrip_mini.swf", TLayoutKind::FilmStrip, true},
        {"Slideshow.swf", TLayoutKind::Slideshow, false},
        {"", TLayoutKind::Carousel, false},
        {"Unheard.swf", TLayoutKind::Grid, false},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(LayoutForTemplate(QString::fromLatin1(c.Path)), c.Layout) << c.Path;
        EXPECT_EQ(IsReducedTemplate(QString::fromLatin1(c.Path)), c.Reduced) << c.Path;
    }
}

TEST(PlayerLayout, CarouselMovesByDragOrByItself)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Carousel.swf"), 6);
    show.Galleries[0].Template.Move = TMoveType::Drag;
    {
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        const QPoint from = player.ItemsArea().center().toPoint();
        const int step = int(player.ItemsArea().width() / 3);
        QTest::mousePress(&player, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(step, 0)), player.mapToGlobal(QPointF(from)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&player, &move);
        QTest::mouseRelease(&player, Qt::LeftButton, {}, from - QPoint(step, 0));
        EXPECT_EQ(player.CurrentItem(), 1); // dragged one item's width to the left
        EXPECT_FALSE(player.IsBigItemOpen());
    }
    show.Galleries[0].Template.Move = TMoveType::Auto;
    {
        TGalleryPlayerWidget player;
        player.setOpensLinks(false);
        player.resize(800, 600);
        player.show();
        player.setShow(show);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.CurrentItem() != 0; }, 10000));
    }
}
