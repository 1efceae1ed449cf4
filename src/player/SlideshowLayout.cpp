#include "SlideshowLayout.h"

#include "LayoutGeometry.h"

#include <cmath>

// Shows only the current item over the whole area. Its opacity follows its ring distance from the
// scroll position, capped at one item, so it runs from 1 when reached down to 0.15.
QList<TLayoutSlot> TSlideshowLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    if (input.ItemCount <= 0 || input.Area.isEmpty())
        return places;
    const qreal away = qMin<qreal>(1, std::abs(RingDistance(input.Scroll, input.Current, input.ItemCount)));
    TLayoutSlot slot;
    slot.Item = input.Current;
    slot.Rect = TileInCell(input.Area, input.Template.ShowReflection, 0.04);
    slot.Reflection = input.Template.ShowReflection;
    slot.Opacity = 1 - 0.85 * away;
    slot.Current = true;
    slot.Main = true;
    slot.Depth = 1;
    places.append(slot);
    return places;
}
