/*
 * Lays out one page of postcards in a near-square grid over the area. Each card is offset and
 * turned by up to nine degrees according to its item number, and the current card is marked and
 * raised. The page size is the template's horizontal count, and PageSize reports that same number
 * to the engine.
 */
#include "PostcardsLayout.h"

#include "LayoutGeometry.h"

#include <cmath>

namespace {
constexpr int DefaultCards = 3;
constexpr int MostCards = 16;
constexpr qreal MostTurn = 9;     // degrees
constexpr qreal CardRatio = 0.64; // height to width of a postcard
} // namespace

int TPostcardsLayout::CardsPerPage(const TPlayerTemplate &tmpl)
{
    // StatedCount is given a default of 3 and an upper bound of 16.
    return StatedCount(tmpl.HorizontalCount, DefaultCards, MostCards);
}

int TPostcardsLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    return CardsPerPage(tmpl);
}

QList<TLayoutSlot> TPostcardsLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    if (input.ItemCount <= 0 || input.Area.isEmpty())
        return places;
    const int perPage = CardsPerPage(input.Template);
    const int first = PageStart(input.Current, perPage);
    // When ShowsPageCell holds, a full page is drawn and indexes wrap round the item count.
    // Otherwise the last page holds only the items left; for example, 7 items at 3 per page give 1
    // card on a page starting at item 6.
    const bool repeat = ShowsPageCell(input.ItemCount, input.ItemCount, perPage, input.Template.AutoCycleItem);
    const int shown = repeat ? perPage : qMin(perPage, input.ItemCount - first);
    // The cards lie in a loose grid that overlaps a little, wider than tall like the area.
    const QRectF area = input.Area;
    // Columns are chosen so that cells come out near square: 6 cards in an 800x400 area give
    // ceil(sqrt(12)), which is 4 columns, and 2 rows.
    const int columns = qMax(1, int(std::ceil(std::sqrt(shown * area.width() / qMax<qreal>(1, area.height())))));
    const int rows = qMax(1, (shown + columns - 1) / columns);
    const qreal cellWidth = area.width() / columns;
    const qreal cellHeight = area.height() / rows;
    // Cards grow 8% past their cell so that neighbours overlap, limited by the tighter of width
    // and height, and then shrink to 90%. A 200x200 cell gives min(216, 337.5)*0.9, about 194 wide
    // and 124 high.
    const qreal width = qMin(cellWidth * 1.08, cellHeight * 1.08 / CardRatio) * 0.9;
    const qreal height = width * CardRatio;
    for (int k = 0; k < shown; ++k) {
        const int index = first + k;
        const int item = index % input.ItemCount;
        const int row = k / columns;
        // The last row's cards are centred when it is not full.
        const int inRow = row == rows - 1 ? shown - row * columns : columns;
        // A short last row is shifted by half its missing cells: 5 cards in 4 columns put the lone
        // fifth card under the middle of the row above.
        const qreal rowLeft = area.left() + (columns - inRow) * cellWidth / 2;
        // The offsets and the turn are computed from the item number, each with its own second
        // argument to ScatterOf, and are scaled by 8% of a cell and by MostTurn.
        const QPointF centre(rowLeft + (k % columns + 0.5) * cellWidth + ScatterOf(item, 4) * cellWidth * 0.08,
                             area.top() + (row + 0.5) * cellHeight + ScatterOf(item, 5) * cellHeight * 0.08);
        TLayoutSlot slot;
        slot.Item = item;
        slot.Rect = BoxAround(centre, width, height);
        slot.Angle = ScatterOf(item, 6) * MostTurn;
        slot.Mount = TSlotMount::Postcard;
        // The test compares the unwrapped index, so a wrapped repeat of the current item on the
        // same page is not marked current.
        slot.Current = index == input.Current;
        slot.Depth = slot.Current ? 1 : 0;
        places.append(slot);
    }
    return places;
}
