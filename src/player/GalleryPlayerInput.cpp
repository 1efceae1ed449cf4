// Mouse and keyboard of the gallery player.
#include "GalleryPlayerWidget.h"
#include "LayoutGeometry.h"
#include "StageGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace {
constexpr qreal DragThreshold = 6;
}

int TGalleryPlayerWidget::SlotAt(const QPointF &point) const
{
    const QList<TLayoutSlot> places = ItemSlots();
    int found = -1;
    for (int i = 0; i < places.size(); ++i)
        if (places[i].Rect.contains(point) && (found < 0 || places[i].Depth > places[found].Depth))
            found = i;
    return found;
}

void TGalleryPlayerWidget::ClickItem(int item)
{
    const TPlayerGallery &gallery = FShow.Galleries[FNavigator.Gallery()];
    const TPlayerItem &shown = gallery.Items[item];
    // On a carousel a side item is first turned to the front.
    if (FEngine->Kind() == TLayoutKind::Carousel && item != FNavigator.Item()) {
        selectItem(item);
        return;
    }
    if (gallery.Template.ShowBigItem) {
        openBigItem(item);
        return;
    }
    selectItem(item);
    if (shown.HasLink())
        OpenLink(shown.Url, shown.UrlInNewWindow);
}

void TGalleryPlayerWidget::ClickBigItem(const QPointF &point)
{
    const TBigItemGeometry geometry = BigItemGeometry();
    const TPlayerItem &item = FShow.Galleries[FNavigator.Gallery()].Items[FNavigator.Item()];
    if (geometry.Close.contains(point))
        closeBigItem();
    else if (geometry.Previous.contains(point))
        previousItem();
    else if (geometry.Next.contains(point))
        nextItem();
    else if (geometry.Link.contains(point))
        OpenLink(item.Url, item.UrlInNewWindow);
    else if (geometry.Picture.contains(point)) {
        if (!item.TextLink && item.HasLink())
            OpenLink(item.Url, item.UrlInNewWindow);
    } else
        closeBigItem();
}

void TGalleryPlayerWidget::ClickAt(const QPointF &point)
{
    if (!FHasShow || FLoading)
        return;
    if (CurrentLogoRect().contains(point)) {
        OpenLink(FShow.Logo.Url, FShow.Logo.NewWindow);
        return;
    }
    if (FBigItemOpen) {
        ClickBigItem(point);
        return;
    }
    const QList<QRectF> menu = GalleryMenuRects();
    for (int i = 0; i < menu.size(); ++i)
        if (menu[i].contains(point)) {
            if (i != FNavigator.Gallery())
                switch2Gallery(i);
            return;
        }
    const int slot = SlotAt(point);
    if (slot >= 0)
        ClickItem(ItemSlots()[slot].Item);
}

void TGalleryPlayerWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus();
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
    const bool carousel = FEngine->Kind() == TLayoutKind::Carousel;
    if (FPressed && carousel && !FBigItemOpen && FNavigator.ItemCount() > 1) {
        const qreal dx = FMousePoint.x() - FPressPoint.x();
        if (FDragging || std::abs(dx) > DragThreshold) {
            // Dragging turns the ring: a third of the area's width per item.
            FDragging = true;
            FScroll = FScrollTarget = FDragStartScroll - dx / qMax<qreal>(1, ItemsArea().width() / 3);
            FMotionTimer.start();
            update();
            return;
        }
    }
    const int hovered = FBigItemOpen ? -1 : SlotAt(FMousePoint);
    if (hovered != FHoveredSlot) {
        FHoveredSlot = hovered;
        update();
    }
    const TMoveType move = FNavigator.Gallery() < FShow.Galleries.size()
                               ? FShow.Galleries[FNavigator.Gallery()].Template.Move
                               : TMoveType::Drag;
    if (carousel && move == TMoveType::MouseMove)
        FMotionTimer.start();
}

void TGalleryPlayerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    if (FDragging) {
        FDragging = false;
        const int front = WrapIndex(int(std::lround(FScroll)), FNavigator.ItemCount());
        FScrollTarget = std::round(FScroll);
        FMotionTimer.start();
        if (front != FNavigator.Item()) {
            FNavigator.SelectItem(front);
            UpdateMedia();
            emit currentItemChanged(FNavigator.Gallery(), front);
        }
        return;
    }
    ClickAt(event->position());
}

void TGalleryPlayerWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (FHoveredSlot >= 0) {
        FHoveredSlot = -1;
        update();
    }
    if (FEngine->Kind() == TLayoutKind::Carousel && !FPlaying) {
        // A ring turned by the mouse settles on its front item.
        FScrollTarget = std::round(FScroll);
        FMotionTimer.start();
    }
}

void TGalleryPlayerWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape always leaves full screen, so a viewer is never shut in.
    if (event->key() == Qt::Key_Escape && (FBigItemOpen || FFullScreen)) {
        FBigItemOpen ? closeBigItem() : setPlayerFullScreen(false);
        return;
    }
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
