#include "FilmStripLayout.h"

#include "LayoutGeometry.h"

#include <cmath>

namespace {
constexpr int DefaultCells = 6;
constexpr int MostCells = 30;
} // namespace

int TFilmStripLayout::StripCells(const TPlayerTemplate &tmpl)
{
    return tmpl.HorizontalCount > 0 ? qMin(tmpl.HorizontalCount, MostCells) : DefaultCells;
}

int TFilmStripLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    return StripCells(tmpl);
}

QList<TLayoutSlot> TFilmStripLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    const int count = input.ItemCount;
    if (count <= 0 || input.Area.isEmpty())
        return places;
    const QRectF area = input.Area;
    const qreal stripHeight = area.height() * StripShare;
    const QRectF mainArea(area.left(), area.top(), area.width(), area.height() - stripHeight);
    const QRectF stripArea(area.left(), mainArea.bottom(), area.width(), stripHeight);

    TLayoutSlot main;
    main.Item = input.Current;
    main.Rect = TileInCell(mainArea, input.Template.ShowReflection, 0.04);
    main.Main = true;
    main.Current = true;
    main.Depth = 1;
    places.append(main);

    const int cells = StripCells(input.Template);
    const bool repeat = input.Template.AutoCycleItem && count < cells;
    const int shown = repeat ? cells : qMin(cells, count);
    const qreal cellWidth = area.width() / cells;
    // Scroll so the current item sits mid-strip, without running past either end.
    const qreal first = count > cells ? qBound<qreal>(0, input.Scroll - (cells - 1) / 2.0, count - cells) : 0;
    const int firstWhole = int(std::floor(first));
    const qreal shift = (first - firstWhole) * cellWidth;
    const qreal left = area.left() + (shown < cells ? (cells - shown) * cellWidth / 2 : 0);
    const int drawn = shift > 0 ? shown + 1 : shown;
    for (int k = 0; k < drawn; ++k) {
        const int index = firstWhole + k;
        if (!repeat && index >= count)
            break;
        const QRectF cell(left + k * cellWidth - shift, stripArea.top(), cellWidth, stripArea.height());
        TLayoutSlot slot;
        slot.Item = index % count;
        slot.Rect = TileInCell(cell, false, 0.08);
        slot.Current = index == input.Current;
        places.append(slot);
    }
    return places;
}
