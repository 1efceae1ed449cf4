#include "WallLayout.h"

#include "GridLayout.h"
#include "LayoutGeometry.h"

namespace {
constexpr qreal NearHalfHeight = 0.46; // of the area's height, at the wall's left edge
constexpr qreal FarHalfHeight = 0.3;   // at its right edge
constexpr qreal CellMargin = 0.05;     // of a cell, on each side

// A point on the wall: u runs left to right, v top to bottom, both 0..1.
QPointF OnWall(const QRectF &area, qreal centreY, qreal u, qreal v)
{
    const qreal half = area.height() * (NearHalfHeight - (NearHalfHeight - FarHalfHeight) * u);
    // The far end is foreshortened: equal steps on the wall get narrower to the right.
    const qreal across = u * (1 + 0.35) / (1 + 0.35 * u);
    return QPointF(area.left() + area.width() * (0.04 + 0.92 * across), centreY - half + 2 * half * v);
}
} // namespace

int TWallLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    return TGridLayout::Columns(tmpl) * TGridLayout::Rows(tmpl);
}

QList<TLayoutSlot> TWallLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    if (input.ItemCount <= 0 || input.Area.isEmpty())
        return places;
    const int columns = TGridLayout::Columns(input.Template);
    const int rows = TGridLayout::Rows(input.Template);
    const int perPage = columns * rows;
    const int first = PageStart(input.Current, perPage);
    const bool reflection = input.Template.ShowReflection;
    const QRectF area = input.Area;
    const qreal centreY = area.center().y() - (reflection ? area.height() * 0.08 : 0);
    const qreal wallRows = reflection ? rows / (1 - ReflectionShare / 2) : rows;
    for (int cell = 0; cell < perPage; ++cell) {
        const int index = first + cell;
        if (!ShowsPageCell(index, input.ItemCount, perPage, input.Template.AutoCycleItem))
            break;
        const int column = cell % columns;
        const int row = cell / columns;
        const qreal u0 = (column + CellMargin) / columns, u1 = (column + 1 - CellMargin) / columns;
        const qreal v0 = (row + CellMargin) / wallRows, v1 = (row + 1 - CellMargin) / wallRows;
        TLayoutSlot slot;
        slot.Item = index % input.ItemCount;
        slot.Quad = QPolygonF({OnWall(area, centreY, u0, v0), OnWall(area, centreY, u1, v0),
                               OnWall(area, centreY, u1, v1), OnWall(area, centreY, u0, v1)});
        slot.Rect = slot.Quad.boundingRect();
        slot.Reflection = reflection;
        slot.Current = index == input.Current;
        slot.Depth = slot.Current ? 1 : 0;
        places.append(slot);
    }
    return places;
}
