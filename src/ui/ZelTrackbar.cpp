#include "ZelTrackbar.h"

#include "SkinFiles.h"
#include "platform/AppPaths.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
// Clamps into low..high where high wins should the two cross.
template <typename T> T Within(T value, T low, T high)
{
    return std::min(std::max(value, low), high);
}

QPoint PointOf(const QMouseEvent *event)
{
    return event->position().toPoint();
}
} // namespace

TZelTrackbar::TZelTrackbar(const TAppPaths &paths, QWidget *parent)
    : TZelTrackbar(TTrackbarPictures::Load(paths.InstallDir()), parent)
{
}

TZelTrackbar::TZelTrackbar(TTrackbarPictures pictures, QWidget *parent)
    : QWidget(parent), FPictures(std::move(pictures))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    KeyPictures();
    Layout();
}

QSize TZelTrackbar::sizeHint() const
{
    return {FPictures.Track.width() + 2 * FPictures.SegmentStart.width() + 2 * FLook.MarginOffsetX,
            FLook.TrackOffsetY + FPictures.SegmentStart.height()};
}

void TZelTrackbar::SetMin(int64_t value)
{
    FMin = value;
    FPosition = std::max(FPosition, value);
}

void TZelTrackbar::SetMax(int64_t value)
{
    FMax = value;
}

void TZelTrackbar::SetPosition(int64_t value)
{
    FPosition = Within(Within(value, FMin, FMax), FSegStartPos, FSegEndPos);
    FThumbX = ValueToPixel(FPosition);
    update();
    emit tickChanged();
}

void TZelTrackbar::SetSegStartPos(int64_t value)
{
    FSegStartPos = Within(value, FMin, FSegEndPos);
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
    const auto keyed = [](const QPixmap &picture, const QColor &key) {
        return picture.isNull() ? picture : WithTransparentKey(picture, key);
    };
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
    const int usable = FTrackWidth - FLook.TrackLeftOffset - FLook.TrackRightOffset;
    const int start = FTrackLeft + FLook.TrackLeftOffset;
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
    const double along = x - FTrackLeft - FLook.TrackLeftOffset;
    return int64_t(std::nearbyint(along * double(FMax - FMin) / usable)) + FMin;
}

// A dragged element never yields a value outside the bounds.
int64_t TZelTrackbar::ClampedValue(int x) const
{
    return Within(PixelToValue(x), FMin, std::max(FMin, FMax));
}

QRect TZelTrackbar::TrackRect() const
{
    return {FTrackLeft, FLook.TrackOffsetY, FTrackWidth, FPictures.Track.height()};
}

QRect TZelTrackbar::ThumbRect() const
{
    const QSize size = FPictures.TickUp.size();
    return {FThumbX - size.width() / 2, FLook.TickOffsetY, size.width(), size.height()};
}

QRect TZelTrackbar::SegStartRect() const
{
    const QSize size = FPictures.SegmentStart.size();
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

void TZelTrackbar::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = PointOf(event);
    emit mouseDown(event->button(), event->modifiers(), at);
    if (event->button() != Qt::LeftButton) {
        FDrag = TDrag::None;
        return;
    }
    setFocus(Qt::MouseFocusReason);
    FButtonDown = true;
    if (FShowSegment && SegStartRect().contains(at)) {
        FDrag = TDrag::SegStart;
        FStartVisual = TVisual::Pressed;
        FStartX = at.x();
        emit segStartMouseDown(event->button(), event->modifiers(), at);
    } else if (FShowSegment && SegEndRect().contains(at)) {
        FDrag = TDrag::SegEnd;
        FEndVisual = TVisual::Pressed;
        FEndX = at.x();
        emit segEndMouseDown(event->button(), event->modifiers(), at);
    } else if (FCanDragTick && ThumbRect().contains(at)) {
        FDrag = TDrag::Thumb;
        FThumbVisual = TVisual::Pressed;
        FThumbX = at.x();
        emit tickMouseDown(event->button(), event->modifiers(), at);
    } else {
        FDrag = TrackRect().contains(at) ? TDrag::Track : TDrag::None;
    }
    update();
}

void TZelTrackbar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = PointOf(event);
    emit mouseMove(event->modifiers(), at);
    if (!FButtonDown)
        Hover(at);
    else if (FDrag == TDrag::Thumb)
        DragThumb(at.x());
    else if (FDrag == TDrag::SegStart)
        DragSegStart(at.x());
    else if (FDrag == TDrag::SegEnd)
        DragSegEnd(at.x());
    else if (FDrag == TDrag::Track)
        emit changed();
    update();
}

void TZelTrackbar::DragThumb(int x)
{
    x = Within(x, FTrackLeft + FLook.TrackLeftOffset, FTrackLeft + FTrackWidth - FLook.TrackRightOffset);
    FThumbX = Within(x, FStartX, FEndX);
    FPosition = Within(ClampedValue(FThumbX), FSegStartPos, FSegEndPos);
    emit tickChanged();
    emit changed();
}

void TZelTrackbar::DragSegStart(int x)
{
    int startX = std::min(x, FEndX);
    if (FThumbX < startX) {
        FThumbX = startX;
        FPosition = ClampedValue(startX);
    }
    FStartX = std::max(startX, FTrackLeft);
    FSegStartPos = std::min(ClampedValue(FStartX), FSegEndPos);
    FPosition = std::max(FPosition, FSegStartPos); // rounding never leaves the position outside the segment
    emit startChanged();
}

void TZelTrackbar::DragSegEnd(int x)
{
    int endX = std::max(x, FStartX);
    if (FThumbX > endX) {
        FThumbX = endX;
        FPosition = ClampedValue(endX);
    }
    FEndX = std::min(endX, FTrackLeft + FTrackWidth);
    FSegEndPos = std::max(ClampedValue(FEndX), FSegStartPos);
    FPosition = std::min(FPosition, FSegEndPos);
    emit endChanged();
}

void TZelTrackbar::Hover(QPoint at)
{
    const bool overStart = FShowSegment && SegStartRect().contains(at);
    const bool overEnd = !overStart && FShowSegment && SegEndRect().contains(at);
    FStartVisual = overStart ? TVisual::Hot : TVisual::Normal;
    FEndVisual = overEnd ? TVisual::Hot : TVisual::Normal;
    FThumbVisual = !overStart && !overEnd && ThumbRect().contains(at) ? TVisual::Hot : TVisual::Normal;
}

void TZelTrackbar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = PointOf(event);
    emit mouseUp(event->button(), event->modifiers(), at);
    FButtonDown = false;
    const TDrag ended = std::exchange(FDrag, TDrag::None);
    if (ended == TDrag::Thumb) {
        FThumbVisual = TVisual::Normal;
        emit tickMouseUp(event->button(), event->modifiers(), at);
    } else if (ended == TDrag::SegStart) {
        FStartVisual = TVisual::Normal;
        emit segStartMouseUp(event->button(), event->modifiers(), at);
    } else if (ended == TDrag::SegEnd) {
        FEndVisual = TVisual::Normal;
        emit segEndMouseUp(event->button(), event->modifiers(), at);
    }
    update();
}

void TZelTrackbar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit mouseLeave();
    if (!FButtonDown) {
        FThumbVisual = FStartVisual = FEndVisual = TVisual::Normal;
        update();
    }
}

// The bar has no keyboard operation: the arrow keys stop here instead of moving the focus.
void TZelTrackbar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
