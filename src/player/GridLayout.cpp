/*
 * Lays out grid items a page at a time. The template's column and row counts set the page size.
 * The page that holds the current item is found by rounding Current down to a multiple of that
 * size. Each cell of the area, filled row by row, gets one slot until ShowsPageCell says no more
 * are shown.
 */
#include "GridLayout.h"

#include "LayoutGeometry.h"

namespace {
constexpr int DefaultColumns = 4;
constexpr int DefaultRows = 3;
constexpr int MostCells = 60; // beyond this a cell would be too small to see
} // namespace

int TGridLayout::Columns(const TPlayerTemplate &tmpl)
{
    // The template's horizontal count goes to StatedCount with 4 as the default and 60 as the
    // most.
    return StatedCount(tmpl.HorizontalCount, DefaultColumns, MostCells);
}

int TGridLayout::Rows(const TPlayerTemplate &tmpl)
{
    return StatedCount(tmpl.VerticalCount, DefaultRows, MostCells);
}

int TGridLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    return Columns(tmpl) * Rows(tmpl);
}

QList<TLayoutSlot> TGridLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    if (input.ItemCount <= 0 || input.Area.isEmpty())
        return places;
    const int columns = Columns(input.Template);
    const int rows = Rows(input.Template);
    const int perPage = columns * rows;
    // Example: 4 columns x 3 rows gives 12 per page, and Current 14 gives first 12, so items 12 to
    // 23 are candidates.
    const int first = (input.Current / perPage) * perPage;
    const qreal cellWidth = input.Area.width() / columns;
    const qreal cellHeight = input.Area.height() / rows;
    for (int cell = 0; cell < perPage; ++cell) {
        const int index = first + cell;
        if (!ShowsPageCell(index, input.ItemCount, perPage, input.Template.AutoCycleItem))
            break;
        // Row-major order: with 4 columns, cell 5 sits in column 1 of row 1.
        const QRectF cellRect(input.Area.left() + (cell % columns) * cellWidth,
                              input.Area.top() + (cell / columns) * cellHeight, cellWidth, cellHeight);
        TLayoutSlot slot;
        // The modulo keeps the item in range when a cell past the last index is still shown.
        slot.Item = index % input.ItemCount;
        slot.Rect = TileInCell(cellRect, input.Template.ShowReflection);
        slot.Reflection = input.Template.ShowReflection;
        slot.Current = index == input.Current;
        // Only the current item gets depth 1; every other slot gets 0.
        slot.Depth = slot.Current ? 1 : 0;
        places.append(slot);
    }
    return places;
}
