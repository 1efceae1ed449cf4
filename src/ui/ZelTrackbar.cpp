/*
 * Keeps the bar's values (bounds, position, segment ends) together with their pixel counterparts,
 * maps between values and pixels, and keys the pictures' transparency colours. Setters clamp a
 * value, recompute its pixel and repaint. Layout recomputes the track geometry and the pixel of
 * each element from the stored values, so it runs after every change of size, look or pictures.
 * The rectangles computed here serve both hit-testing and painting.
 */
#include "ZelTrackbar.h"

#include "SkinFiles.h"
#include "platform/AppPaths.h"

#include <algorithm>
#include <cmath>

// The pictures are loaded as the argument of the other constructor, so a missing one throws before
// that constructor runs.
TZelTrackbar::TZelTrackbar(const TAppPaths &paths, QWidget *parent)
    : TZelTrackbar(TTrackbarPictures::Load(paths.InstallDir()), parent)
{
}

TZelTrackbar::TZelTrackbar(TTrackbarPictures pictures, QWidget *parent)
    : QWidget(parent), FPictures(std::move(pictures))
{
    // Mouse tracking lets moves without a pressed button reach the hover logic; the opaque
    // attribute matches Paint, which fills every pixel of the widget.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // FKeyed must be filled before the first paint, and Layout gives the initial values their
    // pixels.
    KeyPictures();
    Layout();
}

QSize TZelTrackbar::sizeHint() const
{
    // Width: the track plus a start-handle width on each side plus both margins; height: the
    // track's top offset plus a handle's height.
    return {FPictures.Track.width() + 2 * FPictures.SegmentStart.width() + 2 * FLook.MarginOffsetX,
            FLook.TrackOffsetY + FPictures.SegmentStart.height()};
}

void TZelTrackbar::SetMin(int64_t value)
{
    // Only the position is raised here; the segment and the pixel positions stay as they are until
    // a setter or layout recomputes them.
    FMin = value;
    FPosition = std::max(FPosition, value);
}

void TZelTrackbar::SetMax(int64_t value)
{
    FMax = value;
}

void TZelTrackbar::SetPosition(int64_t value)
{
    // Bounds first, then the segment; example: range 0..100, segment 20..60, value 75 becomes 75,
    // then 60.
    FPosition = Within(Within(value, FMin, FMax), FSegStartPos, FSegEndPos);
    FThumbX = ValueToPixel(FPosition);
    update();
    emit tickChanged();
}

void TZelTrackbar::SetSegStartPos(int64_t value)
{
    // Capped by the end so the handles cannot cross; with the end at 60, a request for 80 gives
    // 60.
    FSegStartPos = Within(value, FMin, FSegEndPos);
    // The position is pulled in first, which also raises tickChanged.
    if (FPosition < FSegStartPos)
        SetPosition(FSegStartPos);
    FStartX = ValueToPixel(FSegStartPos);
    update();
}

void TZelTrackbar::SetSegEndPos(int64_t value)
{
    FSegEndPos = Within(value, FSegStartPos, FMax);
    if (FPosition > FSegEndPos)
        SetPosition(FSegEndPos);
    FEndX = ValueToPixel(FSegEndPos);
    update();
}

void TZelTrackbar::SetShowSegment(bool show)
{
    FShowSegment = show;
    // Any change of visibility resets the segment to the full range, so the position is no longer
    // limited by old handles.
    FSegStartPos = FMin;
    FSegEndPos = FMax;
    FStartX = ValueToPixel(FMin);
    FEndX = ValueToPixel(FMax);
    update();
}

void TZelTrackbar::SetShowCut(bool show)
{
    FShowCut = show;
    update();
}

void TZelTrackbar::SetLook(TTrackbarLook look)
{
    FLook = std::move(look);
    KeyPictures();
    Layout();
    update();
}

void TZelTrackbar::SetPictures(TTrackbarPictures pictures)
{
    FPictures = std::move(pictures);
    KeyPictures();
    Layout();
    update();
}

void TZelTrackbar::KeyPictures()
{
    // Null pictures pass through unchanged and never reach WithTransparentKey.
    const auto keyed = [](const QPixmap &picture, const QColor &key) {
        return picture.isNull() ? picture : WithTransparentKey(picture, key);
    };
    // The track is copied as loaded: the look holds no transparency colour for it.
    FKeyed.Track = FPictures.Track;
    FKeyed.SegmentStart = keyed(FPictures.SegmentStart, FLook.SegStartTransparency);
    FKeyed.SegmentEnd = keyed(FPictures.SegmentEnd, FLook.SegEndTransparency);
    FKeyed.TickUp = keyed(FPictures.TickUp, FLook.TickTransparency);
    FKeyed.TickDown = keyed(FPictures.TickDown, FLook.TickTransparency);
    FKeyed.TickHot = keyed(FPictures.TickHot, FLook.TickTransparency);
    FKeyed.TickDisable = keyed(FPictures.TickDisable, FLook.TickTransparency);
    FKeyed.StartCut = keyed(FPictures.StartCut, FLook.StartCutTransparency);
    FKeyed.EndCut = keyed(FPictures.EndCut, FLook.EndCutTransparency);
}

// The elements stand at their values after every layout, so a resized bar still shows them where they belong.
void TZelTrackbar::Layout()
{
    // The track sits inside the margins with a start-handle width on each side. Example: widget
    // 200, handle 10, margin 5 gives width 200 - 20 - 10 = 170 and left 15.
    FTrackOffsetX = FPictures.SegmentStart.width();
    FTrackWidth = width() - 2 * FTrackOffsetX - 2 * FLook.MarginOffsetX;
    FTrackLeft = FLook.MarginOffsetX + FPictures.SegmentStart.width();
    FThumbX = ValueToPixel(FPosition);
    FStartX = ValueToPixel(FSegStartPos);
    FEndX = ValueToPixel(FSegEndPos);
}

void TZelTrackbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

int TZelTrackbar::ValueToPixel(int64_t value) const
{
    // Example: left 15, width 170, no offsets, range 0..100: value 50 gives round(50 * 170 / 100)
    // = 85, plus 15 = 100.
    const int usable = FTrackWidth - FLook.TrackLeftOffset - FLook.TrackRightOffset;
    const int start = FTrackLeft + FLook.TrackLeftOffset;
    // An empty or inverted range, or a track with no usable width, puts every value at the start
    // instead of dividing by zero.
    if (FMax <= FMin || usable <= 0)
        return start;
    // nearbyint rounds halves to even; the quotient of two exact doubles is exact at a half.
    return int(std::nearbyint(double(value - FMin) * usable / double(FMax - FMin))) + start;
}

int64_t TZelTrackbar::PixelToValue(int x) const
{
    const int usable = FTrackWidth - FLook.TrackLeftOffset - FLook.TrackRightOffset;
    if (FMax <= FMin || usable <= 0)
        return FMin;
    // The inverse of ValueToPixel: pixel 100 in that example gives round(85 * 100 / 170) = 50.
    // Pixels left of the track give values below Min, so callers clamp.
    const double along = x - FTrackLeft - FLook.TrackLeftOffset;
    return int64_t(std::nearbyint(along * double(FMax - FMin) / usable)) + FMin;
}

// A dragged element never yields a value outside the bounds.
int64_t TZelTrackbar::ClampedValue(int x) const
{
    // std::max keeps the bounds ordered; when Max lies below Min every pixel yields Min.
    return Within(PixelToValue(x), FMin, std::max(FMin, FMax));
}

QRect TZelTrackbar::TrackRect() const
{
    return {FTrackLeft, FLook.TrackOffsetY, FTrackWidth, FPictures.Track.height()};
}

QRect TZelTrackbar::ThumbRect() const
{
    // The thumb is centred on FThumbX, sized by the resting tick picture whatever its visual.
    const QSize size = FPictures.TickUp.size();
    return {FThumbX - size.width() / 2, FLook.TickOffsetY, size.width(), size.height()};
}

QRect TZelTrackbar::SegStartRect() const
{
    const QSize size = FPictures.SegmentStart.size();
    // At Min the handle rests on the left margin; otherwise its right edge meets FStartX. With
    // margin 5 and handle 10, Min's pixel 15 gives the same left edge, 5.
    const int left = FSegStartPos == FMin ? FLook.MarginOffsetX : FStartX - size.width();
    return {left, FLook.SegOffsetY, size.width(), size.height()};
}

QRect TZelTrackbar::SegEndRect() const
{
    const QSize size = FPictures.SegmentEnd.size();
    // An empty range keeps the end handle at the track's start, where every value stands.
    const int left = FSegEndPos == FMax && FMax > FMin ? FTrackLeft + FTrackWidth : FEndX;
    return {left, FLook.SegOffsetY, size.width(), size.height()};
}
