/*
 * Mouse and keyboard handling of the track bar. A left press hit-tests the rectangles in a fixed
 * priority (start handle, end handle, thumb, track) and records the winner in FDrag. While the
 * button is down, moves feed that element's drag routine; without it, they only update the hover
 * visuals. The release clears FDrag and raises the matching mouse-up signal. Every handler raises
 * the general mouse signal before its own work.
 */
#include "ZelTrackbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

QPoint PointOf(const QMouseEvent *event)
{
    return event->position().toPoint();
}
} // namespace

void TZelTrackbar::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = PointOf(event);
    emit mouseDown(event->button(), event->modifiers(), at);
    // Other buttons still raise mouseDown but start no drag and leave FButtonDown untouched.
    if (event->button() != Qt::LeftButton) {
        FDrag = TDrag::None;
        return;
    }
    setFocus(Qt::MouseFocusReason);
    FButtonDown = true;
    // The start handle is tested first, so it wins where the handles overlap; the pressed
    // element's pixel jumps to the pointer at once.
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
    // First onto the reachable track, then between the handles; the value is clamped into the
    // segment again because rounding may land just outside it. Example: handles at 50 and 120,
    // pointer at 200 gives 120.
    x = Within(x, FTrackLeft + FLook.TrackLeftOffset, FTrackLeft + FTrackWidth - FLook.TrackRightOffset);
    FThumbX = Within(x, FStartX, FEndX);
    FPosition = Within(ClampedValue(FThumbX), FSegStartPos, FSegEndPos);
    emit tickChanged();
    emit changed();
}

void TZelTrackbar::DragSegStart(int x)
{
    // The start cannot pass the end handle, and a thumb left of the new start is pushed along
    // before the start's value is taken.
    int startX = std::min(x, FEndX);
    if (FThumbX < startX) {
        FThumbX = startX;
        FPosition = ClampedValue(startX);
    }
    // Never left of the track's left edge.
    FStartX = std::max(startX, FTrackLeft);
    FSegStartPos = std::min(ClampedValue(FStartX), FSegEndPos);
    FPosition = std::max(FPosition, FSegStartPos); // rounding never leaves the position outside the segment
    emit startChanged();
}

void TZelTrackbar::DragSegEnd(int x)
{
    // The mirror of DragSegStart: the end cannot pass the start, and a thumb to its right is
    // pulled back.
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
    // Start beats end, and either handle beats the thumb, as in the press priority.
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
    // Reads and clears the drag in one step, so the signal below names the element that was being
    // dragged.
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
    // During a drag the pressed look stays even when the pointer leaves the bar.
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
