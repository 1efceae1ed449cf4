/*
 * Lays out and paints an open book of two facing pages for the player. Book fits a 1.5:1 rectangle
 * inside the area, and both PaintBackdrop and Arrange derive the pages from it, so the photos land
 * on the painted paper. Arrange fills the left page row by row, then the right, starting at the
 * first item of the spread that holds the current one. PageSize counts the cells of both pages,
 * and that count is also the step Arrange passes to PageStart.
 */
#include "AlbumLayout.h"

#include "LayoutGeometry.h"

#include <QLinearGradient>

namespace {
constexpr int MostCells = 6;
constexpr qreal BookRatio = 1.5; // width to height of the open book

// Side 0 is the left half of the book and side 1 the right half.
QRectF PageOf(const QRectF &book, int side)
{
    return QRectF(book.left() + side * book.width() / 2, book.top(), book.width() / 2, book.height());
}
} // namespace

int TAlbumLayout::ColumnsPerPage(const TPlayerTemplate &tmpl)
{
    // The horizontal count covers the whole spread, so 5 gives 2 columns per page and 14 gives 7,
    // held to 6. A count of 1 or less gives 1.
    return tmpl.HorizontalCount > 1 ? qMin(tmpl.HorizontalCount / 2, MostCells) : 1;
}

int TAlbumLayout::Rows(const TPlayerTemplate &tmpl)
{
    return StatedCount(tmpl.VerticalCount, 1, MostCells);
}

int TAlbumLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    // The item count plays no part: 2 columns by 3 rows per page hold 12 items a spread.
    return 2 * ColumnsPerPage(tmpl) * Rows(tmpl);
}

QRectF TAlbumLayout::Book(const QRectF &area)
{
    // Keeps 5% of the width and 7% of the height clear on each side.
    const QRectF room =
        area.adjusted(area.width() * 0.05, area.height() * 0.07, -area.width() * 0.05, -area.height() * 0.07);
    // The lesser of the room's height and its width over 1.5: a 900x500 room gives a height of
    // min(500, 600) = 500, so the book is 750x500, centred in the room.
    const qreal height = qMin(room.height(), room.width() / BookRatio);
    QRectF book(0, 0, height * BookRatio, height);
    book.moveCenter(room.center());
    return book;
}

void TAlbumLayout::PaintBackdrop(QPainter &painter, const TLayoutInput &input) const
{
    const QRectF book = Book(input.Area);
    const qreal cover = book.height() * 0.025;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    // The cover reaches `cover` beyond the book on every side. The shadow is the same shape moved
    // down and right by `cover`, and it is drawn first, so the cover hides all of it but the lower
    // and right edges.
    painter.drawRoundedRect(book.adjusted(-cover, -cover, cover, cover).translated(cover, cover), cover, cover);
    painter.setBrush(QColor(110, 60, 50));
    painter.drawRoundedRect(book.adjusted(-cover, -cover, cover, cover), cover, cover);
    for (int side = 0; side < 2; ++side) {
        const QRectF page = PageOf(book, side);
        QLinearGradient paper(page.topLeft(), page.topRight());
        // Each page darkens towards the spine.
        paper.setColorAt(side == 0 ? 0 : 1, QColor(250, 246, 236));
        // The stops mirror each other, so both pages are darkest where they meet in the middle of
        // the book.
        paper.setColorAt(side == 0 ? 0.85 : 0.15, QColor(244, 238, 224));
        paper.setColorAt(side == 0 ? 1 : 0, QColor(214, 204, 184));
        painter.fillRect(page, paper);
    }
    painter.restore();
}

QList<TLayoutSlot> TAlbumLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    if (input.ItemCount <= 0 || input.Area.isEmpty())
        return places;
    const int columns = ColumnsPerPage(input.Template);
    const int rows = Rows(input.Template);
    const int perPage = columns * rows;
    // The spread is 2 * perPage items wide, the same size PageSize reports.
    const int first = PageStart(input.Current, 2 * perPage);
    const QRectF book = Book(input.Area);
    for (int cell = 0; cell < 2 * perPage; ++cell) {
        const int index = first + cell;
        // The first cell that ShowsPageCell turns down ends the spread, and no later cell is
        // tried.
        if (!ShowsPageCell(index, input.ItemCount, 2 * perPage, input.Template.AutoCycleItem))
            break;
        // With 2 columns by 3 rows, cells 0 to 5 fall on the left page and 6 to 11 on the right.
        const QRectF page = PageOf(book, cell / perPage);
        const QRectF inner =
            page.adjusted(page.width() * 0.1, page.height() * 0.09, -page.width() * 0.1, -page.height() * 0.14);
        const int onPage = cell % perPage;
        const qreal cellWidth = inner.width() / columns;
        const qreal cellHeight = inner.height() / rows;
        // onPage 4 with 2 columns sits in column 0, row 2.
        const QRectF cellRect(inner.left() + (onPage % columns) * cellWidth,
                              inner.top() + (onPage / columns) * cellHeight, cellWidth, cellHeight);
        TLayoutSlot slot;
        // An index past the last item wraps back to the start whenever ShowsPageCell lets it
        // through.
        slot.Item = index % input.ItemCount;
        slot.Rect = TileInCell(cellRect, false, 0.05);
        slot.Mount = TSlotMount::Card;
        slot.Current = index == input.Current;
        // Only the current item is raised to depth 1.
        slot.Depth = slot.Current ? 1 : 0;
        places.append(slot);
    }
    return places;
}
