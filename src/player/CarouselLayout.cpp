/*
 * Lays the items round an ellipse in the middle of the area, one slot per ring position, and turns
 * it by the fractional scroll. RingSize fixes how many positions there are, PageSize reports that
 * number but never less than one, and Arrange works out one tile size, the ellipse's radii and
 * each slot's angle, size, depth and opacity. Of the slots showing the current item, the one
 * nearest the front is marked current.
 */
#include "CarouselLayout.h"

#include "LayoutGeometry.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int DefaultRing = 9;
constexpr int MostRing = 40;
constexpr qreal BackScale = 0.45;
constexpr qreal BackOpacity = 0.4;
} // namespace

int TCarouselLayout::RingSize(const TPlayerTemplate &tmpl, int itemCount)
{
    const int wanted = StatedCount(tmpl.HorizontalCount, DefaultRing, MostRing);
    // With repeating on and a stated count, the ring keeps its full size even when the gallery has
    // fewer items, so items come round more than once.
    if (tmpl.AutoCycleItem && tmpl.HorizontalCount > 0)
        return wanted;
    return qMin(wanted, itemCount);
}

int TCarouselLayout::PageSize(const TPlayerTemplate &tmpl, int itemCount) const
{
    // An empty gallery makes RingSize 0 through qMin, so the floor keeps the page at one.
    return qMax(1, RingSize(tmpl, itemCount));
}

QList<TLayoutSlot> TCarouselLayout::Arrange(const TLayoutInput &input) const
{
    QList<TLayoutSlot> places;
    const int count = input.ItemCount;
    if (count <= 0 || input.Area.isEmpty())
        return places;
    const int ring = qMax(1, RingSize(input.Template, count));
    const QRectF area = input.Area;
    const bool reflection = input.Template.ShowReflection;

    // The tile is held by both the height and the width of the area and is 4:3 wide; reflections
    // take some of the height.
    const qreal tileHeight = qMin(area.height() * (reflection ? 0.42 : 0.5), area.width() * 0.3 * 0.75);
    const qreal tileWidth = tileHeight * 4 / 3;
    const qreal radiusX = qMax<qreal>(0, (area.width() - tileWidth) / 2 * 0.96);
    const qreal radiusY = area.height() * 0.1;
    const qreal centerY = area.center().y() - (reflection ? tileHeight * 0.2 : 0) - radiusY * 0.4;

    // Halves round up, negative ones too, as the browser player rounds.
    const int base = int(std::floor(input.Scroll + 0.5));
    // Ring positions are centred on base: a ring of 9 gives offsets -4..4, and a ring of 4 gives
    // -1..2.
    const int firstOffset = -(ring - 1) / 2;
    int currentSlot = -1;
    // This starts larger than any angle the loop makes, so the first match always wins.
    qreal currentAngle = 10;
    for (int j = firstOffset; j < firstOffset + ring; ++j) {
        const int position = base + j;
        // Angle 0 is the front. With ring 9 and scroll 2.3, base is 2, and offset 0 gives
        // 2π·(-0.3)/9, about -0.21.
        const qreal angle = 2 * std::numbers::pi * (position - input.Scroll) / ring;
        const qreal nearness = (1 + std::cos(angle)) / 2; // 1 at the front, 0 at the back
        const qreal scale = BackScale + (1 - BackScale) * nearness;
        const QPointF center(area.center().x() + radiusX * std::sin(angle), centerY + radiusY * std::cos(angle));
        TLayoutSlot slot;
        slot.Item = WrapIndex(position, count);
        slot.Rect = BoxAround(center, tileWidth * scale, tileHeight * scale);
        slot.Depth = std::cos(angle);
        slot.Opacity = BackOpacity + (1 - BackOpacity) * nearness;
        slot.Reflection = reflection;
        // A ring larger than the gallery shows the current item more than once; only the copy
        // closest to the front is marked.
        if (slot.Item == input.Current && std::abs(angle) < currentAngle) {
            currentAngle = std::abs(angle);
            currentSlot = int(places.size());
        }
        places.append(slot);
    }
    if (currentSlot >= 0)
        places[currentSlot].Current = true;
    return places;
}
