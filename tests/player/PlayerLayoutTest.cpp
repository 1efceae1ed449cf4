/*
 * Checks how the gallery player arranges items for each template layout, both through a shown
 * TGalleryPlayerWidget and by calling layout engines directly. The parameterised test builds a
 * show with MakeShow and writes the case's column and row counts into the template. It then
 * settles the widget and checks the slot count, that every picture centre lies inside ItemsArea
 * and that at least one slot is current. After that it runs the case's shape check, samples the
 * front slot's pixel colour and saves a screenshot per template. The remaining tests cover grid
 * order, paging, reflections, carousel and film strip motion, template name parsing, frame, light
 * and reflection drawing, and thumbnail sizing.
 */
#include "PlayerFixtures.h"
#include "platform/InstallationFiles.h"
#include "player/CarouselLayout.h"
#include "player/GridLayout.h"
#include "player/ItemPainter.h"
#include "player/LayoutGeometry.h"
#include "player/SlotPainter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using TShapeCheck = void (*)(const QList<TLayoutSlot> &places, const QRectF &area);

// One row of the parameterised layout test: the template file to load, the layout the player must
// pick from it, the column and row counts written into the template, how many items the show gets,
// how many slots must come out, and an extra geometry check to run on those slots.
struct TLayoutCase
{
    const char *TemplateName;
    TLayoutKind Layout;
    // Written to Template.HorizontalCount before the widget is shown; several cases pass 0 for
    // both counts, such as Carousel, Slideshow and Stack.
    int Horizontal;
    int Vertical;
    int Items;
    // Compared with ItemSlots().size(); it can be below Items when a view holds fewer places, e.g.
    // Grid with 4 x 3 and 20 items expects 12.
    int ExpectedSlots;
    // Called after the common checks with the slots and ItemsArea; NoShape adds nothing.
    TShapeCheck Shape;
};

class PlayerLayoutTest : public ::testing::TestWithParam<TLayoutCase>
{
};

// Maps the centre of the slot's picture box through the slot's transform, so the point is where
// the picture lands in widget coordinates even for rotated or perspective slots.
QPointF PictureCentre(const TLayoutSlot &slot)
{
    return SlotTransform(slot).map(SlotPictureBox(slot).center());
}

// The picture drawn in a slot: the item's colour at the centre of its picture.
void ExpectItemDrawn(TGalleryPlayerWidget &player, const TLayoutSlot &slot)
{
    // Grabs the whole widget on each call, so the colour read is from the current frame;
    // SameColor's tolerance of 40 leaves room for small colour differences from drawing.
    const QImage frame = player.grab().toImage();
    const QColor seen = frame.pixelColor(PictureCentre(slot).toPoint());
    EXPECT_TRUE(SameColor(seen, ItemColor(slot.Item), 40))
        << "item " << slot.Item << " seen " << seen.name().toStdString();
}

// Finds the slot showing a given item index; when none does, EXPECT_NE records the failure and the
// first slot is returned so the caller still gets a reference.
const TLayoutSlot &SlotOf(const QList<TLayoutSlot> &places, int item)
{
    const auto found =
        std::find_if(places.begin(), places.end(), [item](const TLayoutSlot &slot) { return slot.Item == item; });
    EXPECT_NE(found, places.end()) << item;
    return found == places.end() ? places.first() : *found;
}

// Height of the outline's bounding box, used to compare how tall cells appear after any transform.
qreal OutlineHeight(const TLayoutSlot &slot)
{
    return SlotOutline(slot).boundingRect().height();
}

// Shape check for layouts the table tests no further than the common checks.
void NoShape(const QList<TLayoutSlot> &, const QRectF &)
{
}

// Flat and largest in the middle; the next items stand to the right, turned away and narrow.
void CoverFlowShape(const QList<TLayoutSlot> &places, const QRectF &area)
{
    // Item 0 is current at start: its picture must be centred within 1 pixel and its transform
    // identity or affine, so it is drawn flat.
    const TLayoutSlot &current = SlotOf(places, 0);
    EXPECT_NEAR(PictureCentre(current).x(), area.center().x(), 1);
    EXPECT_TRUE(SlotTransform(current).isIdentity() || SlotTransform(current).isAffine());
    // Each later item must lie further right than the one before it, be no wider than it (0.01
    // allows rounding), and stay under 60% of the current item's width.
    for (int item = 1; item < places.size(); ++item) {
        const TLayoutSlot &side = SlotOf(places, item);
        const TLayoutSlot &before = SlotOf(places, item - 1);
        EXPECT_GT(PictureCentre(side).x(), PictureCentre(before).x());
        EXPECT_LE(SlotOutline(side).boundingRect().width(), SlotOutline(before).boundingRect().width() + 0.01);
        EXPECT_LT(SlotOutline(side).boundingRect().width(), SlotOutline(current).boundingRect().width() * 0.6);
        // Turned away: the far (right) edge is shorter than the near one.
        const QPolygonF quad = side.Quad;
        // Corners are read as 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left: the right
        // edge (2 minus 1) must be more than one pixel shorter than the left edge (3 minus 0).
        EXPECT_LT(quad[2].y() - quad[1].y(), quad[3].y() - quad[0].y() - 1);
    }
}

// The wall recedes to the right: a row's cells get shorter from left to right.
void WallShape(const QList<TLayoutSlot> &places, const QRectF &)
{
    // Compares only the first five slots, so it relies on the first row holding at least five
    // cells; the Wall case sets five columns.
    for (int k = 1; k < 5; ++k)
        EXPECT_LT(OutlineHeight(places[k]), OutlineHeight(places[k - 1]));
}

// Tiles of more than one size that never overlap.
void MosaicShape(const QList<TLayoutSlot> &places, const QRectF &)
{
    // Areas are bucketed in units of 100 square pixels so near-equal tiles count as one size; e.g.
    // 120 x 80 gives 96. At least three distinct buckets are required.
    QSet<int> areas;
    for (int a = 0; a < places.size(); ++a) {
        areas.insert(int(places[a].Rect.width() * places[a].Rect.height() / 100));
        // Each pair is checked once; QRectF::intersects needs a non-empty overlap, so tiles that
        // only share an edge pass.
        for (int b = a + 1; b < places.size(); ++b)
            EXPECT_FALSE(places[a].Rect.intersects(places[b].Rect)) << a << " " << b;
    }
    EXPECT_GE(areas.size(), 3);
}

// The current item on top of a pile of turned cards.
void StackShape(const QList<TLayoutSlot> &places, const QRectF &area)
{
    // Item 0's slot must have the highest Depth, so it is drawn on top; each card must use
    // TSlotMount::Card and have its rectangle centre inside the area.
    const TLayoutSlot &top = SlotOf(places, 0);
    for (const TLayoutSlot &slot : places) {
        EXPECT_LE(slot.Depth, top.Depth);
        EXPECT_EQ(slot.Mount, TSlotMount::Card);
        EXPECT_TRUE(area.contains(slot.Rect.center()));
    }
    // The next item must be rotated, so the pile is not a stack of aligned cards.
    EXPECT_NE(SlotOf(places, 1).Angle, 0);
}

// Postcards, each turned its own way.
void PostcardsShape(const QList<TLayoutSlot> &places, const QRectF &)
{
    QSet<int> angles;
    for (const TLayoutSlot &slot : places) {
        EXPECT_EQ(slot.Mount, TSlotMount::Postcard);
        // Angle times ten is truncated to int, so two cards count as turned alike only when their
        // angles agree to one decimal; every slot must produce its own value.
        angles.insert(int(slot.Angle * 10));
    }
    EXPECT_EQ(angles.size(), places.size());
}

// One large item on the left, the small ones in a column beside it.
void ShowcaseShape(const QList<TLayoutSlot> &places, const QRectF &)
{
    // The main slot is taken to be the first one; every other slot must start right of it and be
    // less than half its width.
    const TLayoutSlot &main = places.first();
    EXPECT_TRUE(main.Main);
    for (int k = 1; k < places.size(); ++k) {
        EXPECT_GT(places[k].Rect.left(), main.Rect.right());
        EXPECT_LT(places[k].Rect.width(), main.Rect.width() / 2);
    }
}

// Facing pages: one photo on the left page, the next on the right one.
void AlbumShape(const QList<TLayoutSlot> &places, const QRectF &area)
{
    // The first photo must end left of the area's vertical centre line and the second must begin
    // right of it, with their vertical centres within 1 pixel.
    EXPECT_LT(places[0].Rect.right(), area.center().x());
    EXPECT_GT(places[1].Rect.left(), area.center().x());
    EXPECT_NEAR(places[0].Rect.center().y(), places[1].Rect.center().y(), 1);
}
} // namespace

TEST_P(PlayerLayoutTest, LaysOutTheItemsOfItsTemplate)
{
    const TLayoutCase &c = GetParam();
    // Holds the pictures MakeShow writes for this case and is removed when the test ends.
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QString::fromLatin1(c.TemplateName), c.Items);
    // The counts are set after MakeShow and before ShowAndSettle, so the layout is computed with
    // the case's values.
    show.Galleries[0].Template.HorizontalCount = c.Horizontal;
    show.Galleries[0].Template.VerticalCount = c.Vertical;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);

    EXPECT_EQ(player.CurrentLayout(), c.Layout);
    const QList<TLayoutSlot> places = player.ItemSlots();
    // ASSERT stops the test on a wrong count, so the shape checks, which index places directly,
    // never run on a list of the wrong size.
    ASSERT_EQ(places.size(), c.ExpectedSlots);
    const QRectF area = player.ItemsArea();
    int current = 0;
    for (const TLayoutSlot &slot : places) {
        // Uses the transformed picture centre rather than Rect, so rotated or perspective slots
        // are judged by where they are drawn.
        EXPECT_TRUE(area.contains(PictureCentre(slot))) << slot.Item;
        EXPECT_GT(slot.Rect.width(), 10);
        current += slot.Current ? 1 : 0;
    }
    // At least one slot must be marked current; more than one is accepted.
    EXPECT_GE(current, 1);
    c.Shape(places, area);
    // The current item is drawn where the layout put it; the topmost slot wins where places overlap.
    auto front = std::max_element(places.begin(), places.end(),
                                  [](const TLayoutSlot &a, const TLayoutSlot &b) { return a.Depth < b.Depth; });
    // Samples the slot with the highest Depth, since where places overlap only the topmost picture
    // shows at its centre.
    ExpectItemDrawn(player, *front);
    // Screenshots go to a folder under the build directory named by the compile-time macro;
    // mkpath(".") creates it when absent.
    const QDir shots(QStringLiteral(PICTAVO_BUILD_DIR "/screenshots"));
    shots.mkpath(QStringLiteral("."));
    // The file name is the template's base name in lower case, e.g. "Wall_mini.swf" gives
    // player-wall_mini.png.
    const QString name = QFileInfo(QString::fromLatin1(c.TemplateName)).completeBaseName().toLower();
    player.grab().save(shots.filePath(QStringLiteral("player-%1.png").arg(name)));
}

// The table covers each layout kind. Grid's ExpectedSlots is 4 x 3 = 12 out of 20 items, while
// other kinds produce counts that are not columns times rows, such as Mosaic at 6 x 4 giving 15.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlayerLayoutTest,
    ::testing::Values(TLayoutCase{"Carousel.swf", TLayoutKind::Carousel, 0, 0, 7, 7, NoShape},
                      TLayoutCase{"Grid.swf", TLayoutKind::Grid, 4, 3, 20, 12, NoShape},
                      TLayoutCase{"Wall.swf", TLayoutKind::Wall, 5, 3, 20, 15, WallShape},
                      TLayoutCase{"Wall_mini.swf", TLayoutKind::Wall, 3, 2, 5, 5, NoShape},
                      TLayoutCase{"FilmStrip.swf", TLayoutKind::FilmStrip, 5, 0, 9, 6, NoShape},
                      TLayoutCase{"Slideshow.swf", TLayoutKind::Slideshow, 0, 0, 4, 1, NoShape},
                      TLayoutCase{"CoverFlow.swf", TLayoutKind::CoverFlow, 7, 0, 9, 4, CoverFlowShape},
                      TLayoutCase{"Mosaic.swf", TLayoutKind::Mosaic, 6, 4, 30, 15, MosaicShape},
                      TLayoutCase{"Stack.swf", TLayoutKind::Stack, 0, 0, 7, 5, StackShape},
                      TLayoutCase{"Postcards.swf", TLayoutKind::Postcards, 3, 0, 7, 3, PostcardsShape},
                      TLayoutCase{"Showcase.swf", TLayoutKind::Showcase, 2, 3, 10, 7, ShowcaseShape},
                      TLayoutCase{"Album.swf", TLayoutKind::Album, 2, 1, 5, 2, AlbumShape}),
    [](const ::testing::TestParamInfo<TLayoutCase> &info) {
        // Names each instance after the template's base name, e.g. Wall_mini, so a failure points
        // at one template.
        return QFileInfo(QString::fromLatin1(info.param.TemplateName)).completeBaseName().toStdString();
    });

// With 3 columns, 2 rows and exactly 6 items, the slots come back in item order, row by row.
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
        // Within a row (k % 3 > 0) each cell starts right of its left neighbour; from the second
        // row (k >= 3) each starts below the cell three places earlier, e.g. item 4 sits below
        // item 1.
        if (k % 3 > 0) {
            EXPECT_GT(places[k].Rect.left(), places[k - 1].Rect.right());
        }
        if (k >= 3) {
            EXPECT_GT(places[k].Rect.top(), places[k - 3].Rect.bottom());
        }
        // Every cell is sampled, so each item's picture must be painted, not only the front one.
        ExpectItemDrawn(player, places[k]);
    }
}

// A gallery with fewer items than a page has places shows each item once, repeating or not; a longer
// one that repeats fills its last page from the start, still without showing an item twice.
TEST(PlayerLayout, PagesShowEachItemOnce)
{
    const struct
    {
        const char *Template;
        int Items;
        int Current;
        bool Cycle;
        // Number of non-main slots the arranged page must hold, all of them different items.
        int Expected;
    } cases[] = {
        {"Grid.swf", 4, 0, true, 4},      {"Grid.swf", 4, 0, false, 4},     {"Grid.swf", 8, 7, true, 6},
        {"Grid.swf", 8, 7, false, 2},     {"Wall.swf", 5, 0, true, 5},      {"Wall.swf", 8, 6, true, 6},
        {"Mosaic.swf", 3, 0, true, 3},    {"Showcase.swf", 2, 0, true, 2},  {"Album.swf", 3, 0, true, 3},
        {"Postcards.swf", 2, 0, true, 2}, {"Postcards.swf", 7, 6, true, 3},
    };
    // Drives the layout engines directly without a widget, all with 3 x 2 pages on an 800 x 566
    // area. For example, Grid with 8 items and item 7 current: when repeating, the last page holds
    // 6 distinct items filled from the start; without repeating it holds only items 6 and 7, so 2.
    for (const auto &c : cases) {
        TLayoutInput input;
        input.Area = QRectF(0, 0, 800, 566);
        input.ItemCount = c.Items;
        input.Current = c.Current;
        input.Scroll = c.Current;
        input.Template.Layout = LayoutForTemplate(QString::fromLatin1(c.Template));
        input.Template.HorizontalCount = 3;
        input.Template.VerticalCount = 2;
        input.Template.AutoCycleItem = c.Cycle;
        const QList<TLayoutSlot> places = CreateLayoutEngine(input.Template.Layout)->Arrange(input);
        QList<int> shown;
        // Slots flagged Main are left out, so only the page's places are counted and checked for
        // repeats.
        for (const TLayoutSlot &slot : places)
            if (!slot.Main)
                shown.append(slot.Item);
        const std::string where = std::string(c.Template) + " with " + std::to_string(c.Items) + " items";
        EXPECT_EQ(shown.size(), c.Expected) << where;
        // A set built from the shown items is smaller than the list whenever an item appears
        // twice.
        EXPECT_EQ(QSet<int>(shown.begin(), shown.end()).size(), shown.size()) << where;
    }
}

// A reflection is drawn only where the layout left room for it, so none runs out of the items area
// (under the button bar); a mosaic's tiles fill the area and show none.
TEST(PlayerLayout, ReflectionsStayInsideTheItemsArea)
{
    // Every installed template is arranged with 13 items, the last one current and reflections on,
    // inside an area that starts 40 pixels down.
    const QRectF area(0, 40, 800, 526);
    for (const auto &entry : InstallationFiles::Templates()) {
        TLayoutInput input;
        input.Area = area;
        input.ItemCount = 13;
        input.Current = 12;
        input.Scroll = 12;
        input.Template.Layout = LayoutForTemplate(entry.Name + ".swf");
        input.Template.ShowReflection = true;
        for (const TLayoutSlot &slot : CreateLayoutEngine(input.Template.Layout)->Arrange(input)) {
            // Slots with a Quad are skipped, so only rectangle slots flagged for a reflection are
            // measured.
            if (!slot.Reflection || !slot.Quad.isEmpty())
                continue;
            // The reflection reaches Rect's height times ReflectionHeightShare() below Rect; e.g.
            // a rect 200 high ending at 400 with share s ends at 400 + 200s, which must be within
            // 1 pixel of the area bottom, 566.
            const qreal reflectionBottom = slot.Rect.bottom() + slot.Rect.height() * ReflectionHeightShare();
            EXPECT_LE(reflectionBottom, area.bottom() + 1) << entry.Name.toStdString() << " item " << slot.Item;
        }
    }
    // Mosaic is also checked on its own with 30 items and the default current item; no tile may
    // carry a reflection.
    TLayoutInput mosaic;
    mosaic.Area = area;
    mosaic.ItemCount = 30;
    mosaic.Template.ShowReflection = true;
    for (const TLayoutSlot &slot : CreateLayoutEngine(TLayoutKind::Mosaic)->Arrange(mosaic))
        EXPECT_FALSE(slot.Reflection) << slot.Item;
}

// With auto-cycling off, the second 3 x 2 page after nextPage holds only items 6 and 7: two slots,
// the first being item 6 and current.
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
    // Re-reads ItemSlots on each call and returns the slot with the highest Depth, the one drawn
    // in front.
    auto frontOf = [&] {
        const QList<TLayoutSlot> places = player.ItemSlots();
        return *std::max_element(places.begin(), places.end(),
                                 [](const auto &a, const auto &b) { return a.Depth < b.Depth; });
    };
    TLayoutSlot front = frontOf();
    EXPECT_EQ(front.Item, 0);
    EXPECT_TRUE(front.Current);
    // The front slot must be centred within 1 pixel, and no slot may be wider than it.
    EXPECT_NEAR(front.Rect.center().x(), player.ItemsArea().center().x(), 1);
    for (const TLayoutSlot &slot : player.ItemSlots())
        EXPECT_LE(slot.Rect.width(), front.Rect.width() + 0.01);
    // Keeps the front position so that, once nextItem's motion ends, the new front item 1 can be
    // checked against the same centre within 2 pixels.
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
    // A single-item slideshow with a magenta frame and a reflection, sampled around its one
    // picture.
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Slideshow.swf"), 1);
    TPlayerTemplate &tmpl = show.Galleries[0].Template;
    tmpl.UsePhotoFrame = true;
    tmpl.PhotoFrameColor = QColor(255, 0, 255);
    tmpl.ShowReflection = true;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    const TLayoutSlot slot = player.ItemSlots().first();
    // Locates the drawn picture by fitting a 160 x 120 size into the slot rect.
    const QRectF picture = FitPictureRect(slot.Rect, QSizeF(160, 120));
    const QImage frame = player.grab().toImage();
    // Half the frame width is the distance from the picture edge to the middle of the frame band,
    // where the frame colour is sampled.
    const qreal edge = PhotoFrameWidth(picture) / 2;
    EXPECT_TRUE(SameColor(frame.pixelColor(QPointF(picture.center().x(), picture.top() - edge).toPoint()),
                          QColor(255, 0, 255), 30));
    // The reflection under the picture (and its frame) carries a faded copy of the red item.
    const QColor below = frame.pixelColor(QPointF(picture.center().x(), picture.bottom() + 3 * edge + 4).toPoint());
    // The point three half-widths plus 4 pixels below the picture bottom lies past the frame, in
    // the reflection; its red must exceed the background's red by more than 20.
    EXPECT_GT(below.red(), show.Background.Color.red() + 20);

    // The same show is reused in a new widget, with frame and reflection off and the light effect
    // on.
    tmpl.UsePhotoFrame = false;
    tmpl.ShowReflection = false;
    tmpl.UseLightEffect = true;
    TGalleryPlayerWidget lit;
    ShowAndSettle(lit, show);
    const QRectF litPicture = FitPictureRect(lit.ItemSlots().first().Rect, QSizeF(160, 120));
    const QImage litFrame = lit.grab().toImage();
    const QColor top = litFrame.pixelColor(QPointF(litPicture.center().x(), litPicture.top() + 3).toPoint());
    const QColor bottom = litFrame.pixelColor(QPointF(litPicture.center().x(), litPicture.bottom() - 12).toPoint());
    // With the light on, a point 3 pixels below the picture top must be more than 20 lightness
    // units brighter than one 12 pixels above its bottom.
    EXPECT_GT(top.lightness(), bottom.lightness() + 20);
}

// Layout and the reduced flag come from the file name alone: directory, backslash paths and letter
// case make no difference, a _mini suffix marks a reduced template, an empty path gives Carousel
// and an unknown name gives Grid.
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
        {"C:\\x\\Wall.swf", TLayoutKind::Wall, false},
        {"CoverFlow_mini.swf", TLayoutKind::CoverFlow, true},
        {"Mosaic.swf", TLayoutKind::Mosaic, false},
        {"STACK.SWF", TLayoutKind::Stack, false},
        {"Postcards.swf", TLayoutKind::Postcards, false},
        {"Showcase.swf", TLayoutKind::Showcase, false},
        {"Album.swf", TLayoutKind::Album, false},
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
        // A third of the area width is used as one item's step, so dragging that far left from the
        // centre must advance exactly one item without opening the big item.
        const int step = int(player.ItemsArea().width() / 3);
        DragBy(player, from, -step);
        EXPECT_EQ(player.CurrentItem(), 1); // dragged one item's width to the left
        EXPECT_FALSE(player.IsBigItemOpen());
    }
    show.Galleries[0].Template.Move = TMoveType::Auto;
    {
        TGalleryPlayerWidget player;
        ShowAt800x600(player, show);
        // qWaitFor processes events while polling, so timers driving the automatic move can run;
        // it returns true as soon as the current item changes, within 10 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.CurrentItem() != 0; }, 10000));
    }
}

TEST(PlayerLayout, FilmStripMovesByDragOrByItself)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("FilmStrip.swf"), 12);
    show.Galleries[0].Template.HorizontalCount = 5;
    show.Galleries[0].Template.Move = TMoveType::Drag;
    {
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        const QList<TLayoutSlot> places = player.ItemSlots();
        // Slot 1 is used as a strip cell; the first slot is the large view of the current item, as
        // the checks on ItemSlots().first() below show.
        const TLayoutSlot strip = places[1];
        const QPoint from = strip.Rect.center().toPoint();
        // With 5 columns a cell is a fifth of the area width, so dragging two cells left must make
        // item 2 current.
        const int cell = int(player.ItemsArea().width() / 5);
        DragBy(player, from, -2 * cell);
        EXPECT_EQ(player.CurrentItem(), 2); // dragged two cells to the left
        EXPECT_FALSE(player.IsBigItemOpen());
        WaitForMotion(player);
        EXPECT_EQ(player.ItemSlots().first().Item, 2); // the large view shows it
    }
    show.Galleries[0].Template.Move = TMoveType::Auto;
    {
        TGalleryPlayerWidget player;
        ShowAt800x600(player, show);
        // In automatic mode, waits until item 2 or later is current; the large view must then show
        // the current item.
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.CurrentItem() >= 2; }, 10000));
        EXPECT_EQ(player.ItemSlots().first().Item, player.CurrentItem());
    }
}

TEST(PlayerLayout, ThumbnailWidthSizesTheStripAndTheGalleryMenu)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("FilmStrip.swf"), 8);
    // A second gallery is added so the gallery menu has entries to measure.
    show.Galleries.append(show.Galleries.first());
    show.Galleries[0].Template.HorizontalCount = 6;
    QList<qreal> menuWidths, thumbHeights;
    for (int width : {60, 90}) {
        show.Settings.ThumbnailWidth = width;
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        // Scale is the shown stage height over the configured StageHeight, e.g. 500 shown over 500
        // configured gives 1.
        const qreal scale = player.StageRect().height() / show.Settings.StageHeight;
        menuWidths.append(player.GalleryMenuRects().first().width());
        EXPECT_NEAR(menuWidths.last(), width * scale, 2);
        const QRectF thumb = FitPictureRect(player.ItemSlots()[1].Rect, QSizeF(160, 120));
        thumbHeights.append(thumb.height());
        // The strip thumbnail's width may differ from the scaled ThumbnailWidth by up to 12%.
        EXPECT_NEAR(thumb.width(), width * scale, width * scale * 0.12);
    }
    // Going from 60 to 90 is a factor of 1.5, so thumbnail heights must grow by that ratio within
    // 0.1.
    EXPECT_NEAR(thumbHeights[1] / thumbHeights[0], 1.5, 0.1);
}
