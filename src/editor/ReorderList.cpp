/*
 * Turns mouse presses, moves and releases on a static icon-mode list into a reorder gesture. A
 * left press on a tile arms it, moving past the start-drag distance starts it, and the release
 * reports the sorted selected rows and the gap under the cursor through reorderDropped. While a
 * drag is under way the base class gets no mouse moves, so the selection stays fixed, and
 * paintEvent draws an insertion line at the gap DropPlaceAt computes. The owner carries out the
 * move; this widget never reorders its items itself.
 */
#include "ReorderList.h"

#include "EditorStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TReorderList::TReorderList(QWidget *parent) : QListWidget(parent)
{
    // Static movement and disabled drag support keep the view's own item moving and drag-and-drop
    // out of the way, so only the mouse handlers below reorder.
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setDragEnabled(false);
    setSpacing(8);
}

int TReorderList::DropPlaceAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (index.isValid()) {
        const QRect tile = visualRect(index);
        // The left half of a tile lands in front of it and the right half after it: a tile at row
        // 2 centred at x 100 gives 2 for x 90 and 3 for x 110.
        return pos.x() < tile.center().x() ? index.row() : index.row() + 1;
    }
    // Between tiles or after the last one: the gap after the last tile that starts before `pos`.
    int place = 0;
    for (int row = 0; row < count(); ++row) {
        const QRect tile = visualRect(model()->index(row, 0));
        // A tile counts as before `pos` when it ends above that point, or starts at or above it
        // and lies wholly to its left; the highest such row plus one is the result, and 0 when
        // none qualifies.
        const bool before = tile.bottom() < pos.y() || (tile.top() <= pos.y() && tile.right() < pos.x());
        if (before)
            place = row + 1;
    }
    return place;
}

QList<int> TReorderList::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TReorderList::mousePressEvent(QMouseEvent *event)
{
    FPressPos = event->position().toPoint();
    FPressedOnTile = event->button() == Qt::LeftButton && indexAt(FPressPos).isValid();
    // A left press in free space only reports the click; the base class never sees it, so the
    // selection is left as it was.
    if (event->button() == Qt::LeftButton && !indexAt(FPressPos).isValid()) {
        emit emptySpaceClicked();
        return;
    }
    // A press on a tile that is already part of a multiple selection keeps the selection for a drag.
    const QModelIndex pressed = indexAt(FPressPos);
    if (FPressedOnTile && selectionModel()->isSelected(pressed) && event->modifiers() == Qt::NoModifier &&
        SelectedRows().size() > 1) {
        // The base class is skipped so the multiple selection survives for a drag; a release
        // without a drag narrows the selection to this tile.
        FSelectOnRelease = true;
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TReorderList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (FPressedOnTile && (event->buttons() & Qt::LeftButton) && !FDragging &&
        (pos - FPressPos).manhattanLength() >= QApplication::startDragDistance())
        FDragging = true;
    if (!FDragging)
        return QListWidget::mouseMoveEvent(event);
    FDropPlace = DropPlaceAt(pos);
    viewport()->update();
}

void TReorderList::mouseReleaseEvent(QMouseEvent *event)
{
    if (!FDragging) {
        const QModelIndex pressed = indexAt(FPressPos);
        if (FSelectOnRelease && pressed.isValid())
            selectionModel()->setCurrentIndex(pressed, QItemSelectionModel::ClearAndSelect);
        FSelectOnRelease = false;
        FPressedOnTile = false;
        return QListWidget::mouseReleaseEvent(event);
    }
    const int place = DropPlaceAt(event->position().toPoint());
    const QList<int> rows = SelectedRows();
    viewport()->update();
    // The owner edits the list while the drag still counts as under way.
    emit reorderDropped(rows, place);
    FDragging = false;
    FPressedOnTile = false;
    FSelectOnRelease = false;
    FDropPlace = -1;
}

void TReorderList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (!FDragging || FDropPlace < 0 || count() == 0)
        return;
    const bool after = FDropPlace >= count();
    const QRect tile = visualRect(model()->index(after ? count() - 1 : FDropPlace, 0));
    // With the default spacing of 8 the line sits 4 pixels left of the tile at the drop place, or
    // 4 pixels right of the last tile when the place equals count.
    const int x = after ? tile.right() + spacing() / 2 : tile.left() - spacing() / 2;
    QPainter painter(viewport());
    painter.setPen(QPen(EditorStyle::Accent, 3));
    painter.drawLine(x, tile.top(), x, tile.bottom());
}
