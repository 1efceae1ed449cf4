/*
 * Lays out a showcase: the current item in a large tile over the left MainShare of the area,
 * beside a grid of small tiles on the right. Columns and rows come from the template's counts,
 * defaulting to 2 and 3 and capped at 8 each. The grid shows the page that PageStart gives for the
 * current item, and the small tile of the current item is marked as current too.
 */
#include "ShowcaseLayout.h"

#include "LayoutGeometry.h"

namespace {
constexpr int DefaultColumns = 2;
constexpr int DefaultRows = 3;
constexpr int MostCells = 8;
} // namespace

int TShowcaseLayout::Columns(const TPlayerTemplate &tmpl)
{
    return StatedCount(tmpl.HorizontalCount, DefaultColumns, MostCells);
}

int TShowcaseLayout::Rows(const TPlayerTemplate &tmpl)
{
    return StatedCount(tmpl.VerticalCount, DefaultRows, MostCells);
}

int TShowcaseLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    return Columns(tmpl) * Rows(tmpl);
}

QList<TLayoutSlot> TShowcaseLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    // No items or an empty area gives no slots; this also keeps the modulo below from dividing by
    // zero.
    if (input.ItemCount <= 0 || input.Area.isEmpty())
        return places;
    const QRectF area = input.Area;
    const bool reflection = input.Template.ShowReflection;
    const QRectF mainArea(area.left(), area.top(), area.width() * MainShare, area.height());
    TLayoutSlot main;
    main.Item = input.Current;
    main.Rect = TileInCell(mainArea, reflection, 0.04);
    main.Reflection = reflection;
    main.Main = true;
    main.Current = true;
    main.Depth = 1;
    places.append(main);

    const int columns = Columns(input.Template);
    const int rows = Rows(input.Template);
    const int perPage = columns * rows;
    const int first = PageStart(input.Current, perPage);
    const QRectF side(mainArea.right(), area.top(), area.width() - mainArea.width(), area.height());
    const qreal cellWidth = side.width() / columns;
    const qreal cellHeight = side.height() / rows;
    // Filling stops at the first cell ShowsPageCell rejects, so every cell after it stays empty.
    for (int cell = 0; cell < perPage; ++cell) {
        const int index = first + cell;
        if (!ShowsPageCell(index, input.ItemCount, perPage, input.Template.AutoCycleItem))
            break;
        // Cells fill row by row, e.g. with 2 columns cell 4 lands in column 0 of the third row.
        const QRectF cellRect(side.left() + (cell % columns) * cellWidth, side.top() + (cell / columns) * cellHeight,
                              cellWidth, cellHeight);
        TLayoutSlot slot;
        // The modulo folds indices of a cycling page back to the first items.
        slot.Item = index % input.ItemCount;
        slot.Rect = TileInCell(cellRect, false, 0.07);
        slot.Current = index == input.Current;
        places.append(slot);
    }
    return places;
}
