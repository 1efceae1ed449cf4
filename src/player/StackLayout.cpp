#include "StackLayout.h"

#include "LayoutGeometry.h"

#include <cmath>

namespace {
constexpr int DefaultPile = 5;
constexpr int MostPile = 12;
constexpr qreal MostTurn = 16; // degrees, for cards under the top one
} // namespace

int TStackLayout::PileSize(const TPlayerTemplate &tmpl)
{
    return StatedCount(tmpl.HorizontalCount, DefaultPile, MostPile);
}

QList<TLayoutSlot> TStackLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    const int count = input.ItemCount;
    if (count <= 0 || input.Area.isEmpty())
        return places;
    const QRectF area = input.Area;
    const qreal height = qMin(area.height() * 0.68, area.width() * 0.5 * 0.75);
    const qreal width = height * 4 / 3;
    const int pile = qMin(PileSize(input.Template), count);
    const bool cycle = input.Template.AutoCycleItem;
    // Positions run from the card being dealt away (below 0) through the top (0) down the pile.
    const int top = int(std::floor(input.Scroll));
    for (int k = -1; k < pile; ++k) {
        const int position = top + k;
        if (!cycle && (position < 0 || position >= count))
            continue;
        const qreal place = position - input.Scroll; // 0 on top, negative while being dealt away
        if (place <= -1 || place > pile - 1)
            continue;
        const int item = WrapIndex(position, count);
        const qreal settled = qMin<qreal>(1, qMax<qreal>(0, place)); // 0 on top, 1 from the second card on
        const QPointF lie(ScatterOf(item, 1) * width * 0.12 * settled, ScatterOf(item, 2) * height * 0.1 * settled);
        const qreal dealt = qMax<qreal>(0, -place); // 0..1 as the top card flies off
        const QPointF centre = area.center() + lie + QPointF(-dealt * area.width() * 0.7, -dealt * area.height() * 0.1);
        TLayoutSlot slot;
        slot.Item = item;
        slot.Rect = BoxAround(centre, width, height);
        slot.Angle = ScatterOf(item, 3) * MostTurn * settled - dealt * 25;
        slot.Mount = TSlotMount::Card;
        slot.Depth = -place;
        slot.Opacity = 1 - dealt;
        slot.Current = position == input.Current;
        places.append(slot);
    }
    return places;
}
