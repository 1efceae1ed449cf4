#include "CoverFlowLayout.h"

#include <cmath>

namespace {
constexpr int DefaultSide = 3;
constexpr int MostSide = 12;
constexpr qreal FarEdgeShrink = 0.22; // a turned item's far edge is this much shorter
constexpr qreal TurnedWidth = 0.45;   // a turned item's width against the middle one
} // namespace

int TCoverFlowLayout::SideCount(const TPlayerTemplate &tmpl)
{
    return tmpl.HorizontalCount > 0 ? qBound(1, tmpl.HorizontalCount / 2, MostSide) : DefaultSide;
}

int TCoverFlowLayout::PageSize(const TPlayerTemplate &tmpl, int) const
{
    return 2 * SideCount(tmpl) + 1;
}

QList<TLayoutSlot> TCoverFlowLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    const int count = input.ItemCount;
    if (count <= 0 || input.Area.isEmpty())
        return places;
    const QRectF area = input.Area;
    const int side = SideCount(input.Template);
    const bool reflection = input.Template.ShowReflection;
    const qreal height = qMin(area.height() * (reflection ? 0.56 : 0.7), area.width() * 0.34 * 0.75);
    const qreal width = height * 4 / 3;
    const qreal centreY = area.center().y() - (reflection ? height * 0.14 : 0);
    // The first turned item sits just off the middle one; the rest share the room to the edge.
    const qreal firstOffset = width * 0.68;
    const qreal step =
        qMax<qreal>(width * 0.04, (area.width() / 2 - firstOffset - width * TurnedWidth / 2) / qMax(1, side - 1));

    const int first = qMax(0, int(std::floor(input.Scroll)) - side);
    const int last = qMin(count - 1, int(std::ceil(input.Scroll)) + side);
    for (int index = first; index <= last; ++index) {
        const qreal offset = index - input.Scroll;
        const qreal away = std::abs(offset);
        if (away > side + 0.5)
            continue;
        const qreal turn = qMin<qreal>(1, away); // 0 flat, 1 fully turned
        const qreal direction = offset < 0 ? -1 : 1;
        const qreal centreX =
            area.center().x() + direction * (away < 1 ? away * firstOffset : firstOffset + (away - 1) * step);
        const qreal shownWidth = width * (1 - (1 - TurnedWidth) * turn);
        const qreal farHalf = height / 2 * (1 - FarEdgeShrink * turn);
        const qreal nearX = centreX - direction * shownWidth / 2;
        const qreal farX = centreX + direction * shownWidth / 2;
        TLayoutSlot slot;
        slot.Item = index;
        slot.Rect = QRectF(centreX - width / 2, centreY - height / 2, width, height);
        slot.Reflection = reflection;
        const QPointF nearTop(nearX, centreY - height / 2), nearBottom(nearX, centreY + height / 2);
        const QPointF farTop(farX, centreY - farHalf), farBottom(farX, centreY + farHalf);
        slot.Quad = direction < 0 ? QPolygonF({farTop, nearTop, nearBottom, farBottom})
                                  : QPolygonF({nearTop, farTop, farBottom, nearBottom});
        slot.Depth = -away;
        // Opaque, so the nearer item covers the one behind it; only the outermost fade in and out.
        slot.Opacity = qBound<qreal>(0, side + 1 - away, 1);
        slot.Current = index == input.Current;
        places.append(slot);
    }
    return places;
}
