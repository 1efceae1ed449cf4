/*
 * Tests the trackbar's mapping between values and pixels, its clamping of position and segment,
 * mouse dragging of the thumb and both segment handles, hover states and its background. The
 * fixture builds a bar from plain coloured pictures of fixed sizes, so the layout is known: 292
 * pixels wide with the track from x 16, 260 pixels long. Set applies bounds, segment and position
 * in a fixed order, so each test starts from a known state whatever came before. Signal spies
 * count tickChanged, changed, startChanged, endChanged and the mouse signals to check which action
 * raises which event.
 */
#include "ui/ZelTrackbar.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Plain pictures of the built-in sizes, which fix the layout and the hit areas.
TTrackbarPictures TestPictures()
{
    // Each picture is one solid colour, so only its size matters for layout and its colour for
    // telling parts apart in grabbed images.
    const auto plain = [](int width, int height, const QColor &colour) {
        QPixmap picture(width, height);
        picture.fill(colour);
        return picture;
    };
    // The 260 by 15 picture matches the track size TrackRect is expected to report; the others are
    // all 11 wide.
    return {plain(260, 15, Qt::darkGray), plain(11, 19, Qt::green),    plain(11, 19, Qt::red),
            plain(11, 18, Qt::gray),      plain(11, 18, Qt::blue),     plain(11, 18, Qt::yellow),
            plain(11, 18, Qt::darkGray),  plain(11, 9, Qt::darkGreen), plain(11, 9, Qt::darkRed)};
}

// 292 pixels wide: margins of 5, the start handle's 11 on each side, a track of 260 from x 16.
constexpr int TrackLeft = 16;
constexpr int TrackWidth = 260;

class ZelTrackbar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FBar = std::make_unique<TZelTrackbar>(TestPictures());
        FBar->resize(292, 45);
        FBar->show();
        // Waits until the window is shown, so the mouse events from QTest reach a laid-out widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FBar.get()));
    }

    // Bounds and segment set the way the music dialogs set them.
    void Set(int64_t max, int64_t segStart, int64_t segEnd, int64_t position)
    {
        // The segment is first opened to the whole range and the position put at 0, so the later
        // setters, which clamp against each other, are not held back by values left from an
        // earlier call.
        FBar->SetMax(max);
        FBar->SetSegEndPos(max);
        FBar->SetSegStartPos(0);
        FBar->SetPosition(0);
        // With the segment already spanning 0 to max, any start up to max is taken as given, and
        // the end and position that follow are clamped against it.
        FBar->SetSegStartPos(segStart);
        FBar->SetSegEndPos(segEnd);
        FBar->SetPosition(position);
    }

    void Drag(QPoint from, QPoint to)
    {
        // One move between press and release, so a drag sees exactly one position change.
        QTest::mousePress(FBar.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(FBar.get(), to);
        QTest::mouseRelease(FBar.get(), Qt::LeftButton, {}, to);
    }

    static QPoint Centre(const QRect &rect) { return rect.center(); }

    std::unique_ptr<TZelTrackbar> FBar;
};
} // namespace

TEST_F(ZelTrackbar, ValuesMapToPixelsAndBackRoundingHalvesToEven)
{
    // From 0 to 200 over 260 pixels each unit is 1.3 pixels, so 100 lands 130 in; from 0 to 8 each
    // unit is 32.5, so 1 gives 32.5 and 3 gives 97.5, rounded to even as 32 and 98. A min of 100
    // shifts the range so 200 of 100 to 300 is again the middle, and an empty range 0 to 0 puts
    // every value, even 50, at the track start.
    struct Case
    {
        int64_t Min, Max, Value;
        int X;
    } cases[] = {
        {0, 200, 100, TrackLeft + 130},   {0, 200, 0, TrackLeft},    {0, 200, 200, TrackLeft + TrackWidth},
        {0, 8, 1, TrackLeft + 32},        {0, 8, 3, TrackLeft + 98}, // 32.5 -> 32 and 97.5 -> 98
        {100, 300, 200, TrackLeft + 130}, {0, 0, 0, TrackLeft},      {0, 0, 50, TrackLeft},
    };
    for (const Case &c : cases) {
        // Min is set before max; in the empty range cases the two are equal.
        FBar->SetMin(c.Min);
        FBar->SetMax(c.Max);
        EXPECT_EQ(FBar->ValueToPixel(c.Value), c.X) << c.Min << ".." << c.Max << " value " << c.Value;
    }
    // Going back on 0 to 2, pixel 65 is 0.5 and rounds to 0, pixel 195 is 1.5 and rounds to 2; on
    // 0 to 200 pixel 131 is about 100.77 and gives 101; a max of 0 gives 0 anywhere.
    struct Back
    {
        int64_t Max;
        int X;
        int64_t Value;
    } backs[] = {{2, TrackLeft + 65, 0},
                 {2, TrackLeft + 195, 2}, // 0.5 -> 0 and 1.5 -> 2
                 {200, TrackLeft + 130, 100},
                 {200, TrackLeft + 131, 101},
                 {0, TrackLeft + 100, 0}};
    FBar->SetMin(0);
    for (const Back &b : backs) {
        FBar->SetMax(b.Max);
        EXPECT_EQ(FBar->PixelToValue(b.X), b.Value) << "max " << b.Max << " x " << b.X;
    }
}

TEST_F(ZelTrackbar, TrackEndsTheThumbCannotReachNarrowTheMapping)
{
    TTrackbarLook look;
    // Offsets of 10 at each end leave 240 usable pixels: 100 of 200 then lies 120 in, and 240 in
    // maps back to the maximum.
    look.TrackLeftOffset = 10;
    look.TrackRightOffset = 10;
    FBar->SetLook(look);
    FBar->SetMax(200);
    EXPECT_EQ(FBar->ValueToPixel(0), TrackLeft + 10);
    EXPECT_EQ(FBar->ValueToPixel(100), TrackLeft + 10 + 120);
    EXPECT_EQ(FBar->PixelToValue(TrackLeft + 10 + 240), 200);
}

TEST_F(ZelTrackbar, PositionHundredOfTwoHundredStandsMidTrack)
{
    Set(200, 0, 200, 100);
    // The thumb is 11 wide, so its left plus 5 is its centre; the track sits at y 20 with the
    // picture's height of 15, and TrackOffsetX is 11, the width of the handle pictures.
    EXPECT_EQ(FBar->ThumbRect().left() + FBar->ThumbRect().width() / 2, TrackLeft + 130);
    EXPECT_EQ(FBar->TrackRect(), QRect(TrackLeft, 20, TrackWidth, 15));
    EXPECT_EQ(FBar->TrackOffsetX(), 11);
}

TEST_F(ZelTrackbar, SettersClampAndDragThePositionAlong)
{
    Set(200, 30, 200, 100);
    QSignalSpy ticks(FBar.get(), &TZelTrackbar::tickChanged);
    QSignalSpy starts(FBar.get(), &TZelTrackbar::startChanged);
    QSignalSpy ends(FBar.get(), &TZelTrackbar::endChanged);

    // A start past max is clamped to 200, and the position, now left of the segment, is pushed up
    // to it: one tickChanged.
    FBar->SetSegStartPos(250);
    EXPECT_EQ(FBar->SegStartPos(), 200);
    EXPECT_EQ(FBar->Position(), 200);
    EXPECT_EQ(ticks.count(), 1);

    FBar->SetSegStartPos(30);
    // An end below the start is raised to the start, 30, and the position at 200 follows it down:
    // the second tickChanged.
    FBar->SetSegEndPos(10);
    EXPECT_EQ(FBar->SegEndPos(), 30);
    EXPECT_EQ(FBar->Position(), 30);
    EXPECT_EQ(ticks.count(), 2);

    FBar->SetSegEndPos(150);
    // Positions outside the segment clamp to the nearer edge, 150 and then 30, giving the third
    // and fourth tickChanged.
    FBar->SetPosition(500);
    EXPECT_EQ(FBar->Position(), 150);
    FBar->SetPosition(-5);
    EXPECT_EQ(FBar->Position(), 30);
    EXPECT_EQ(ticks.count(), 4);
    EXPECT_EQ(FBar->ThumbRect().center().x(), FBar->ValueToPixel(30));
    // Programmatic segment changes are not the user's: no start or end events.
    EXPECT_EQ(starts.count(), 0);
    EXPECT_EQ(ends.count(), 0);
}

TEST_F(ZelTrackbar, BoundsAreOnlyStoredAndShowSegmentResetsTheSegment)
{
    Set(200, 30, 150, 100);
    QSignalSpy ticks(FBar.get(), &TZelTrackbar::tickChanged);
    // A max of 50 below both the position and the segment end leaves them as they were; a min of
    // 120 above the position makes Position read 120, and neither change raises tickChanged.
    FBar->SetMax(50);
    EXPECT_EQ(FBar->Position(), 100);
    EXPECT_EQ(FBar->SegEndPos(), 150);
    FBar->SetMin(120);
    EXPECT_EQ(FBar->Position(), 120);
    EXPECT_EQ(ticks.count(), 0);

    FBar->SetMin(0);
    FBar->SetMax(200);
    // Hiding the segment resets it to the whole range, 0 to 200.
    FBar->SetShowSegment(false);
    EXPECT_EQ(FBar->SegStartPos(), 0);
    EXPECT_EQ(FBar->SegEndPos(), 200);
}

TEST_F(ZelTrackbar, DraggingTheThumbStopsAtTheSegmentEdges)
{
    Set(200, 50, 150, 100);
    QSignalSpy ticks(FBar.get(), &TZelTrackbar::tickChanged);
    QSignalSpy changes(FBar.get(), &TZelTrackbar::changed);
    QSignalSpy downs(FBar.get(), &TZelTrackbar::tickMouseDown);
    QSignalSpy ups(FBar.get(), &TZelTrackbar::tickMouseUp);
    // Taken before the press; every move keeps the thumb's row so only x decides the value.
    const QPoint thumb = Centre(FBar->ThumbRect());

    QTest::mousePress(FBar.get(), Qt::LeftButton, {}, thumb);
    EXPECT_EQ(FBar->Drag(), TZelTrackbar::TDrag::Thumb);
    EXPECT_EQ(FBar->ThumbVisual(), TZelTrackbar::TVisual::Pressed);
    // Inside the segment the position follows the pixel exactly.
    QTest::mouseMove(FBar.get(), {TrackLeft + 120, thumb.y()});
    EXPECT_EQ(FBar->Position(), FBar->PixelToValue(TrackLeft + 120));
    // x 290 lies past the segment end, so the thumb stops at 150; x 0 stops it at the segment
    // start, 50.
    QTest::mouseMove(FBar.get(), {290, thumb.y()});
    EXPECT_EQ(FBar->Position(), 150);
    EXPECT_EQ(FBar->ThumbRect().center().x(), FBar->ValueToPixel(150));
    QTest::mouseMove(FBar.get(), {0, thumb.y()});
    EXPECT_EQ(FBar->Position(), 50);
    QTest::mouseRelease(FBar.get(), Qt::LeftButton, {}, {0, thumb.y()});

    // Three moves give three tickChanged and three changed; the one press gives one tickMouseDown
    // and one tickMouseUp.
    EXPECT_EQ(ticks.count(), 3);
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(FBar->Drag(), TZelTrackbar::TDrag::None);
    EXPECT_EQ(FBar->ThumbVisual(), TZelTrackbar::TVisual::Normal);
}

TEST_F(ZelTrackbar, DraggingAHandleStopsAtTheOtherAndPushesTheThumb)
{
    // The position 60 lies just inside the segment, so dragging the start past it has to push it.
    Set(200, 50, 150, 60);
    QSignalSpy starts(FBar.get(), &TZelTrackbar::startChanged);
    QSignalSpy ends(FBar.get(), &TZelTrackbar::endChanged);
    const QPoint start = Centre(FBar->SegStartRect());

    QTest::mousePress(FBar.get(), Qt::LeftButton, {}, start);
    EXPECT_EQ(FBar->Drag(), TZelTrackbar::TDrag::SegStart);
    QTest::mouseMove(FBar.get(), {FBar->ValueToPixel(100), start.y()});
    EXPECT_EQ(FBar->SegStartPos(), 100);
    EXPECT_EQ(FBar->Position(), 100); // pushed along
    // Past the end handle the start stops at the end, 150, and takes the position with it.
    QTest::mouseMove(FBar.get(), {285, start.y()});
    EXPECT_EQ(FBar->SegStartPos(), 150);
    EXPECT_EQ(FBar->Position(), 150);
    QTest::mouseRelease(FBar.get(), Qt::LeftButton, {}, {285, start.y()});
    // Two moves of the start handle give two startChanged; the end handle was not touched.
    EXPECT_EQ(starts.count(), 2);
    EXPECT_EQ(ends.count(), 0);

    Set(200, 50, 150, 120);
    const QPoint end = Centre(FBar->SegEndRect());
    // The end handle dragged to x 2 stops at the start, 50, and carries the position down from 120
    // with it; one move, one endChanged.
    Drag(end, {2, end.y()});
    EXPECT_EQ(FBar->SegEndPos(), 50);
    EXPECT_EQ(FBar->Position(), 50);
    EXPECT_EQ(ends.count(), 1);
}

TEST_F(ZelTrackbar, HandleWinsWhereItOverlapsTheThumb)
{
    Set(200, 50, 150, 50);
    // The thumb is centred on the segment start, which is the start handle's right edge.
    const QRect overlap = FBar->SegStartRect().intersected(FBar->ThumbRect());
    ASSERT_FALSE(overlap.isEmpty());
    // A press in the area both cover picks the start handle, not the thumb.
    QTest::mousePress(FBar.get(), Qt::LeftButton, {}, overlap.center());
    EXPECT_EQ(FBar->Drag(), TZelTrackbar::TDrag::SegStart);
    QTest::mouseRelease(FBar.get(), Qt::LeftButton, {}, overlap.center());
}

TEST_F(ZelTrackbar, PressOnTheTrackMovesNothingAndEachMoveIsAChange)
{
    Set(200, 0, 200, 100);
    QSignalSpy changes(FBar.get(), &TZelTrackbar::changed);
    QSignalSpy ticks(FBar.get(), &TZelTrackbar::tickChanged);
    // y 22 lies within the track, which starts at y 20, and x 216 is well away from the thumb at
    // 146, so the press grabs the track.
    QTest::mousePress(FBar.get(), Qt::LeftButton, {}, {TrackLeft + 200, 22});
    EXPECT_EQ(FBar->Drag(), TZelTrackbar::TDrag::Track);
    QTest::mouseMove(FBar.get(), {TrackLeft + 210, 22});
    QTest::mouseMove(FBar.get(), {TrackLeft + 220, 22});
    QTest::mouseRelease(FBar.get(), Qt::LeftButton, {}, {TrackLeft + 220, 22});
    EXPECT_EQ(FBar->Position(), 100);
    // Each of the two moves raises changed, but the position stays at 100, so tickChanged never
    // fires.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(ticks.count(), 0);

    // A right press on the thumb starts no drag.
    QTest::mousePress(FBar.get(), Qt::RightButton, {}, Centre(FBar->ThumbRect()));
    EXPECT_EQ(FBar->Drag(), TZelTrackbar::TDrag::None);
    QTest::mouseRelease(FBar.get(), Qt::RightButton, {}, Centre(FBar->ThumbRect()));
}

// The dialogs' handlers of the ordinary press see the bar as it was before the press.
TEST_F(ZelTrackbar, OrdinaryPressComesFirstAndHoverShowsHot)
{
    Set(200, 50, 150, 100);
    // Seeded with a value other than the expected None, so the check fails if the handler never
    // runs.
    TZelTrackbar::TDrag seen = TZelTrackbar::TDrag::Track;
    QObject::connect(FBar.get(), &TZelTrackbar::mouseDown, [&] { seen = FBar->Drag(); });
    // Press and release at one point: mouseDown is handled while Drag still reads None, before the
    // press picks the thumb.
    Drag(Centre(FBar->ThumbRect()), Centre(FBar->ThumbRect()));
    EXPECT_EQ(seen, TZelTrackbar::TDrag::None);

    // Hovering with no button makes the part under the pointer Hot and leaves the rest Normal;
    // moving to the thumb swaps them.
    QTest::mouseMove(FBar.get(), Centre(FBar->SegEndRect()));
    EXPECT_EQ(FBar->SegEndVisual(), TZelTrackbar::TVisual::Hot);
    EXPECT_EQ(FBar->ThumbVisual(), TZelTrackbar::TVisual::Normal);
    QTest::mouseMove(FBar.get(), Centre(FBar->ThumbRect()));
    EXPECT_EQ(FBar->SegEndVisual(), TZelTrackbar::TVisual::Normal);
    EXPECT_EQ(FBar->ThumbVisual(), TZelTrackbar::TVisual::Hot);
}

TEST_F(ZelTrackbar, EmptyRangeDrawsEverythingAtTheTrackStart)
{
    // With everything at 0, the thumb's centre, the start handle's right edge and the end handle's
    // left edge all meet at the track start, and painting still yields an image.
    Set(0, 0, 0, 0);
    EXPECT_EQ(FBar->ThumbRect().left() + FBar->ThumbRect().width() / 2, TrackLeft);
    EXPECT_EQ(FBar->SegStartRect().right() + 1, TrackLeft);
    EXPECT_EQ(FBar->SegEndRect().left(), TrackLeft);
    EXPECT_FALSE(FBar->grab().isNull());
}

TEST_F(ZelTrackbar, BackgroundIsTheWindowColourUnlessTheLookSetsOne)
{
    struct TCase
    {
        QColor Look, Window, Shown;
    };
    // An invalid look colour falls back to the palette's Window colour; a valid one wins over it.
    const TCase cases[] = {{QColor(), QColor(44, 44, 44), QColor(44, 44, 44)},
                           {QColor(), QColor(200, 10, 10), QColor(200, 10, 10)},
                           {QColor(0, 0, 255), QColor(44, 44, 44), QColor(0, 0, 255)}};
    for (const TCase &test : cases) {
        // Built from the pictures in the distribution folder rather than the test pictures, and
        // grabbed without being shown.
        TZelTrackbar bar(TAppPaths::OnFolder(QStringLiteral(PICTAVO_DIST_DIR)));
        TTrackbarLook look;
        look.BGColor = test.Look;
        bar.SetLook(look);
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Window, test.Window);
        bar.setPalette(palette);
        bar.resize(292, 45);
        // Below the track, where only the background shows.
        EXPECT_EQ(bar.grab().toImage().pixelColor(2, 43), test.Shown) << test.Window.name().toStdString();
    }
}

// Saves a picture of a cut bar as "screenshots/trackbar.png" in the build folder, with the built-in pictures.
TEST(ZelTrackbarScreenshot, BarWithASegment)
{
    TZelTrackbar bar(TAppPaths::OnFolder(QStringLiteral(PICTAVO_DIST_DIR)));
    TTrackbarLook look;
    look.BGColor = QColor(44, 44, 44);
    bar.SetLook(look);
    bar.resize(292, 45);
    bar.SetMax(200);
    // The position is set last, so it is checked against the finished segment, 40 to 150.
    bar.SetSegEndPos(150);
    bar.SetSegStartPos(40);
    bar.SetPosition(90);
    const QImage picture = bar.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(292, 45));
    // Shaded left of the start handle, plain inside the segment, shaded right of the end handle.
    const QColor left = picture.pixelColor(TrackLeft + 10, 27);
    const QColor inside = picture.pixelColor(bar.ValueToPixel(120), 27);
    const QColor right = picture.pixelColor(TrackLeft + TrackWidth - 5, 27);
    // Each shaded part is checked by one channel: more green left of the start handle and more red
    // right of the end handle than at value 120 inside.
    EXPECT_GT(left.green(), inside.green());
    EXPECT_GT(right.red(), inside.red());
    EXPECT_NE(picture.pixelColor(bar.ThumbRect().center()), inside);
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    // mkpath makes the screenshots folder when it is missing, so the save can succeed on a fresh
    // build.
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + "/trackbar.png"));
}
