/*
 * Splits the area into a main part and a band of thumbnails below it, with StripHeight setting the
 * band's height. PaintBackdrop draws the band and its sprocket holes, and Arrange gives the
 * current item's main slot first, then the strip's cells, shifted by the scroll. DragPixelsPerItem
 * ties one item of dragging to one cell's width.
 */
#include "FilmStripLayout.h"

#include "LayoutGeometry.h"

#include <cmath>

namespace {
constexpr int DefaultCells = 6;
constexpr int MostCells = 30;
} // namespace

int TFilmStripLayout::StripCells(const TPlayerTemplate &tmpl)
{
    return StatedCount(tmpl.HorizontalCount, DefaultCells, MostCells);
}

int TFilmStripLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    return StripCells(tmpl);
}

qreal TFilmStripLayout::StripHeight(const TLayoutInput &input)
{
    const qreal height = input.Area.height();
    // Without a thumbnail width, the band takes a fixed share of the height.
    if (input.ThumbnailWidth <= 0)
        return height * StripShare;
    // A 4:3 thumbnail plus the room for the sprocket holes and the tile margins.
    return qBound(height * 0.1, input.ThumbnailWidth * 0.75 / 0.72, height * 0.4);
}

qreal TFilmStripLayout::DragPixelsPerItem(const TLayoutInput &input) const
{
    return input.Area.width() / StripCells(input.Template);
}

void TFilmStripLayout::PaintBackdrop(QPainter &painter, const TLayoutInput &input) const
{
    const QRectF area = input.Area;
    if (input.ItemCount <= 0 || area.isEmpty())
        return;
    const qreal height = StripHeight(input);
    const QRectF band(area.left(), area.bottom() - height, area.width(), height);
    painter.fillRect(band, QColor(14, 14, 14, 230));
    // Sprocket holes along both edges, the size of the strip.
    const qreal hole = qMax<qreal>(2, height * 0.045);
    // The holes repeat every 2.6 hole widths and stop short of the right edge.
    for (qreal x = band.left() + hole; x < band.right() - hole; x += hole * 2.6) {
        painter.fillRect(QRectF(x, band.top() + hole * 0.6, hole * 1.3, hole), QColor(190, 190, 190));
        painter.fillRect(QRectF(x, band.bottom() - hole * 1.6, hole * 1.3, hole), QColor(190, 190, 190));
    }
}

QList<TLayoutSlot> TFilmStripLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    const int count = input.ItemCount;
    if (count <= 0 || input.Area.isEmpty())
        return places;
    const QRectF area = input.Area;
    const qreal stripHeight = StripHeight(input);
    const QRectF mainArea(area.left(), area.top(), area.width(), area.height() - stripHeight);
    const QRectF stripArea(area.left(), mainArea.bottom(), area.width(), stripHeight);

    TLayoutSlot main;
    // The main slot always comes first and shows the current item, whatever the scroll.
    main.Item = input.Current;
    main.Rect = TileInCell(mainArea, input.Template.ShowReflection, 0.04);
    main.Reflection = input.Template.ShowReflection;
    main.Main = true;
    main.Current = true;
    main.Depth = 1;
    places.append(main);

    const int cells = StripCells(input.Template);
    // Repeating only fills the strip when there are fewer items than cells.
    const bool repeat = input.Template.AutoCycleItem && count < cells;
    const int shown = repeat ? cells : qMin(cells, count);
    const qreal cellWidth = area.width() / cells;
    // Scroll so the current item sits mid-strip, without running past either end.
    const qreal first = count > cells ? qBound<qreal>(0, input.Scroll - (cells - 1) / 2.0, count - cells) : 0;
    const int firstWhole = int(std::floor(first));
    const qreal shift = (first - firstWhole) * cellWidth;
    // A short strip is centred: 4 items in 6 cells start one cell in.
    const qreal left = area.left() + (shown < cells ? (cells - shown) * cellWidth / 2 : 0);
    // A fractional shift shows part of one more cell at the right.
    const int drawn = shift > 0 ? shown + 1 : shown;
    for (int k = 0; k < drawn; ++k) {
        const int index = firstWhole + k;
        // Without repeating, the strip stops after the last item.
        if (!repeat && index >= count)
            break;
        const QRectF cell(left + k * cellWidth - shift, stripArea.top(), cellWidth, stripArea.height());
        TLayoutSlot slot;
        // Repeated copies wrap to earlier items, but only the unwrapped index is compared with the
        // current one.
        slot.Item = index % count;
        // Clear of the sprocket holes above and below.
        slot.Rect = TileInCell(cell.adjusted(0, cell.height() * 0.1, 0, -cell.height() * 0.1), false, 0.06);
        slot.Current = index == input.Current;
        places.append(slot);
    }
    return places;
}
