// Mouse and keyboard of the gallery player.
#include "GalleryPlayerWidget.h"
#include "LayoutGeometry.h"
#include "StageGeometry.h"
#include "VideoBar.h"
#include "VideoPlayback.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace {
// Horizontal pixels a held left button must pass before the press becomes a drag. Smaller moves
// still end as a click or a swipe on release.
constexpr qreal DragThreshold = 6;
constexpr qreal SwipeDistance = 40; // a press moved this far sideways and let go is a swipe
// FWheelRest is measured in these units, so each full WheelStep collected moves exactly one item.
constexpr int WheelStep = 120;      // one notch of a common mouse wheel
} // namespace

// Returns the index into ItemSlots() of the slot whose outline holds point, or -1 if none does.
// Where outlines overlap, the slot with the greatest Depth wins. PaintItems draws in ascending
// Depth, so this is the slot drawn on top. On equal Depth the earlier slot stays, because only a
// strictly greater Depth replaces it.
int TGalleryPlayerWidget::SlotAt(const QPointF &point) const
{
    const QList<TLayoutSlot> places = ItemSlots();
    int found = -1;
    for (int i = 0; i < places.size(); ++i)
        if (SlotOutline(places[i]).containsPoint(point, Qt::OddEvenFill) &&
            (found < 0 || places[i].Depth > places[found].Depth))
            found = i;
    return found;
}

// item indexes the current gallery's Items. The checks run in order: bring the item to the front,
// then open it large, then select it and follow its link.
void TGalleryPlayerWidget::ClickItem(int item)
{
    const TPlayerGallery &gallery = FShow.Galleries[FNavigator.Gallery()];
    const TPlayerItem &shown = gallery.Items[item];
    // On a carousel a side item is first turned to the front; where the current item is shown large,
    // a small one is first brought there.
    if ((FEngine->Kind() == TLayoutKind::Carousel || ShowsCurrentLarge()) && item != FNavigator.Item()) {
        selectItem(item);
        return;
    }
    // When the template opens big items, a click on the current item opens it and does not follow
    // its link.
    if (gallery.Template.ShowBigItem) {
        openBigItem(item);
        return;
    }
    // Otherwise the item becomes current and its link, if it has one, opens.
    selectItem(item);
    if (shown.HasLink())
        OpenLink(shown.Url, shown.UrlInNewWindow);
}

// Hit-tests the opened item's areas in a fixed order: video bar, close, previous, next, link,
// picture. The first match decides. A click that lands in none of them closes the big item.
void TGalleryPlayerWidget::ClickBigItem(const QPointF &point)
{
    const TBigItemGeometry geometry = BigItemGeometry();
    const TPlayerItem &item = FShow.Galleries[FNavigator.Gallery()].Items[FNavigator.Item()];
    if (geometry.VideoBar.contains(point)) {
        ClickVideoBar(ArrangeVideoBar(geometry.VideoBar), point);
        return;
    }
    if (geometry.Close.contains(point))
        closeBigItem();
    else if (geometry.Previous.contains(point))
        previousItem();
    else if (geometry.Next.contains(point))
        nextItem();
    else if (geometry.Link.contains(point))
        OpenLink(item.Url, item.UrlInNewWindow);
    else if (geometry.Picture.contains(point)) {
        // An item with a text link uses the link area for it, so the picture itself does not open
        // the link.
        if (!item.TextLink && item.HasLink())
            OpenLink(item.Url, item.UrlInNewWindow);
    } else
        closeBigItem();
}

// Play/pause flips the pause state of a running video and restarts one that is no longer active.
// Seeking works only on a running or ended video. update() redraws the bar in either case.
void TGalleryPlayerWidget::ClickVideoBar(const TVideoBarGeometry &bar, const QPointF &point)
{
    if (bar.PlayPause.contains(point)) {
        if (FVideo->IsActive())
            FVideo->SetPaused(!FVideo->IsPaused());
        else
            UpdateMedia(); // an ended video starts again
    } else if (bar.Seek.contains(point) && (FVideo->IsActive() || FVideo->HasEnded())) {
        // The target comes from the duration of the video as it is now, before any restart.
        const qint64 target = SeekTargetMs(bar, point, FVideo->DurationMs());
        if (!FVideo->IsActive())
            UpdateMedia(); // an ended video plays again from the time asked for
        FVideo->Seek(target);
    }
    update();
}

// Dispatch order is big item, then logo, then gallery menu, then item slots. Clicks are ignored
// while no show is set or pictures are still loading.
void TGalleryPlayerWidget::ClickAt(const QPointF &point)
{
    if (!FHasShow || FLoading)
        return;
    if (FBigItemOpen) {
        ClickBigItem(point);
        return;
    }
    if (CurrentLogoRect().contains(point)) {
        OpenLink(FShow.Logo.Url, FShow.Logo.NewWindow);
        return;
    }
    const QList<QRectF> menu = GalleryMenuRects();
    for (int i = 0; i < menu.size(); ++i)
        if (menu[i].contains(point)) {
            // A click on the current gallery's menu entry does nothing, but it still stops the
            // click from reaching the items below.
            if (i != FNavigator.Gallery())
                switch2Gallery(i);
            return;
        }
    const int slot = SlotAt(point);
    if (slot >= 0)
        ClickItem(ItemSlots()[slot].Item);
}

// Records where and at what scroll a left press began. A later drag moves relative to
// FDragStartScroll, not to wherever the scroll has eased to since.
void TGalleryPlayerWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    // Focus is taken for any button, so keys work after any click.
    if (event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    FDragging = false;
    FPressPoint = event->position();
    FDragStartScroll = FScroll;
}

void TGalleryPlayerWidget::mouseMoveEvent(QMouseEvent *event)
{
    FMousePoint = event->position();
    // A value of zero or less means the current layout cannot be dragged at all.
    const qreal perItem = FEngine->DragPixelsPerItem(LayoutInput());
    if (FPressed && perItem > 0 && !FBigItemOpen && FNavigator.ItemCount() > 1) {
        const qreal dx = FMousePoint.x() - FPressPoint.x();
        if (FDragging || std::abs(dx) > DragThreshold) {
            FDragging = true;
            // Dragging left moves forward. Example: perItem 200 and dx -300 give FDragStartScroll
            // + 1.5.
            FScroll = FScrollTarget = FDragStartScroll - dx / perItem;
            // Only the carousel may scroll past its ends. Other layouts are clamped to
            // 0..ItemCount-1.
            if (FEngine->Kind() != TLayoutKind::Carousel)
                FScroll = FScrollTarget = qBound<qreal>(0, FScroll, FNavigator.ItemCount() - 1);
            FMotionTimer.start();
            update();
            return;
        }
    }
    // Nothing behind an opened item is hovered.
    const int hovered = FBigItemOpen ? -1 : SlotAt(FMousePoint);
    if (hovered != FHoveredSlot) {
        FHoveredSlot = hovered;
        update();
    }
    // In MouseMove mode the timer is restarted on each move, so OnMotionTick keeps turning towards
    // the pointer.
    if (perItem > 0 && MoveType() == TMoveType::MouseMove)
        FMotionTimer.start();
}

void TGalleryPlayerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    if (FDragging) {
        FDragging = false;
        // The current item after a drag is the rounded scroll, mapped onto an item index by
        // WrapIndex.
        const int front = WrapIndex(int(std::lround(FScroll)), FNavigator.ItemCount());
        // The target snaps to the nearest whole position, and the motion timer eases FScroll onto
        // it.
        FScrollTarget = std::round(FScroll);
        FMotionTimer.start();
        if (front != FNavigator.Item()) {
            FNavigator.SelectItem(front);
            UpdateMedia();
            emit currentItemChanged(FNavigator.Gallery(), front);
        }
        return;
    }
    const QPointF moved = event->position() - FPressPoint;
    // A swipe needs more than 40 px sideways and more than twice the vertical travel. Example:
    // (-50, 20) is a swipe to the next item; (-50, 30) fails 50 > 60 and counts as a click.
    if (std::abs(moved.x()) > SwipeDistance && std::abs(moved.x()) > 2 * std::abs(moved.y())) {
        moved.x() < 0 ? nextItem() : previousItem();
        return;
    }
    ClickAt(event->position());
}

void TGalleryPlayerWidget::wheelEvent(QWheelEvent *event)
{
    if (!FHasShow) {
        QWidget::wheelEvent(event);
        return;
    }
    const QPoint delta = event->angleDelta();
    // Touch pads send small steps: they add up to whole items.
    FWheelRest += std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
    // Example: three touch-pad steps of -40 add up to -120, which moves one item forward. Any
    // remainder stays in FWheelRest for the next event.
    while (FWheelRest <= -WheelStep) {
        FWheelRest += WheelStep;
        nextItem();
    }
    while (FWheelRest >= WheelStep) {
        FWheelRest -= WheelStep;
        previousItem();
    }
    event->accept();
}

void TGalleryPlayerWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (FHoveredSlot >= 0) {
        FHoveredSlot = -1;
        update();
    }
    // Only when autoplay is off, so a playing show keeps its own movement.
    if (IsMovable() && !FPlaying) {
        // A ring or strip turned by the mouse settles on its front item.
        FScrollTarget = std::round(FScroll);
        FMotionTimer.start();
    }
}

void TGalleryPlayerWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape always leaves full screen, so a viewer is never shut in.
    if (event->key() == Qt::Key_Escape && (FBigItemOpen || FFullScreen)) {
        // An opened item is closed first. Full screen is left only when no item is open.
        FBigItemOpen ? closeBigItem() : setPlayerFullScreen(false);
        return;
    }
    // With keyboard use switched off in the settings, keys pass to QWidget unhandled.
    if (!FHasShow || !FShow.Settings.AllowKeyboard) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
        nextItem();
        break;
    case Qt::Key_Left:
        previousItem();
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        nextPage();
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        previousPage();
        break;
    case Qt::Key_Home:
        selectItem(0);
        break;
    case Qt::Key_End:
        selectItem(FNavigator.ItemCount() - 1);
        break;
    case Qt::Key_Space:
        togglePlay();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter open the current item or close the opened one.
        FBigItemOpen ? closeBigItem() : openBigItem(FNavigator.Item());
        break;
    case Qt::Key_F:
    case Qt::Key_F11:
        setPlayerFullScreen(!FFullScreen);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
