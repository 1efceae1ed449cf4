/*
 * Lays out one page of a gallery as a mosaic. Tiles walks a columns x rows grid and gives each
 * free cell the next size from a repeating pattern, shrinking it where it would run off the grid
 * or onto cells already taken. Arrange turns those cell rectangles into widget rectangles for the
 * page holding the current item. PageSize counts the same tiles, so paging and arranging agree on
 * how many items a page holds.
 */
#include "MosaicLayout.h"

#include "GridLayout.h"
#include "LayoutGeometry.h"

#include <vector>

namespace {
constexpr int DefaultColumns = 6;
constexpr int DefaultRows = 4;
constexpr qreal Gap = 0.012; // of the area's width, between tiles

// The size each tile asks for, in turn; a tile that does not fit where it falls shrinks.
const QSize Pattern[] = {{2, 2}, {1, 1}, {2, 1}, {1, 2}, {1, 1}, {1, 1}, {2, 1}, {1, 1}, {1, 2}};

int ColumnsOf(const TPlayerTemplate &tmpl)
{
    // A stated column count goes through the grid layout's own rule; otherwise the mosaic uses its
    // default of 6.
    return tmpl.HorizontalCount > 0 ? TGridLayout::Columns(tmpl) : DefaultColumns;
}

int RowsOf(const TPlayerTemplate &tmpl)
{
    return tmpl.VerticalCount > 0 ? TGridLayout::Rows(tmpl) : DefaultRows;
}
} // namespace

QList<QRect> TMosaicLayout::Tiles(int columns, int rows)
{
    QList<QRect> tiles;
    // One flag per cell, row by row, marks cells already covered by an earlier tile.
    std::vector<bool> taken(size_t(columns * rows), false);
    // Cells past the right or bottom edge count as not free, so a size check there shrinks the
    // tile instead of reading outside taken.
    const auto free = [&](int column, int row) {
        return column < columns && row < rows && !taken[size_t(row * columns + column)];
    };
    int next = 0;
    // Cells are visited row by row, left to right, so tiles come out in reading order of their
    // top-left cells.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if (!free(column, row))
                continue;
            // The pattern index advances only for cells that start a tile, so the size sequence
            // does not depend on how many cells earlier tiles covered.
            QSize size = Pattern[next++ % std::size(Pattern)];
            // A 2x2 tile also needs its lower-right cell; if that cell or the right cell is taken,
            // the tile narrows to one column. Example, 3x2 grid: (0,0) gets 2x2, (2,0) gets 1x1,
            // and at (2,1) the 2x1 asked for narrows to 1x1, so a page holds 3 items.
            if (!free(column + size.width() - 1, row) ||
                (size.width() == 2 && size.height() == 2 && !free(column + 1, row + 1)))
                size.setWidth(1);
            if (!free(column, row + size.height() - 1))
                size.setHeight(1);
            for (int r = row; r < row + size.height(); ++r)
                for (int c = column; c < column + size.width(); ++c)
                    taken[size_t(r * columns + c)] = true;
            tiles.append(QRect(QPoint(column, row), size));
        }
    return tiles;
}

int TMosaicLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    return int(Tiles(ColumnsOf(tmpl), RowsOf(tmpl)).size());
}

QList<TLayoutSlot> TMosaicLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    if (input.ItemCount <= 0 || input.Area.isEmpty())
        return places;
    const int columns = ColumnsOf(input.Template);
    const int rows = RowsOf(input.Template);
    const QList<QRect> tiles = Tiles(columns, rows);
    // The page size is the tile count, so the current item's page starts at a multiple of it.
    const int first = PageStart(input.Current, int(tiles.size()));
    // The gap follows the area's width even between rows.
    const qreal gap = input.Area.width() * Gap;
    const qreal cellWidth = input.Area.width() / columns;
    const qreal cellHeight = input.Area.height() / rows;
    for (int k = 0; k < tiles.size(); ++k) {
        const int index = first + k;
        // Cells past this one also fail the test, so the loop can stop at the first empty cell.
        if (!ShowsPageCell(index, input.ItemCount, int(tiles.size()), input.Template.AutoCycleItem))
            break;
        const QRect &tile = tiles[k];
        TLayoutSlot slot;
        // Past the last item the index wraps, so a repeating gallery refills the page from its
        // first items.
        slot.Item = index % input.ItemCount;
        slot.Rect = QRectF(input.Area.left() + tile.x() * cellWidth, input.Area.top() + tile.y() * cellHeight,
                           tile.width() * cellWidth, tile.height() * cellHeight)
                        .adjusted(gap / 2, gap / 2, -gap / 2, -gap / 2);
        slot.Cover = true;
        slot.Current = index == input.Current;
        // The current tile gets the higher depth, so it is drawn after the others.
        slot.Depth = slot.Current ? 1 : 0;
        places.append(slot);
    }
    return places;
}
