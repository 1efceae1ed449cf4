#pragma once

#include "LayoutEngine.h"

// A ring of items seen from the front: the current item large at the front, the others smaller and
// fainter towards the back. It turns as the scroll position moves.
class TCarouselLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Carousel; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;
    bool ScalesItems() const override { return true; }
    qreal DragPixelsPerItem(const TLayoutInput &input) const override { return input.Area.width() / 3; }

    // Places on the ring: the template's horizontal count, else up to nine; the gallery's own count when
    // it has fewer items and repeating is off.
    static int RingSize(const TPlayerTemplate &tmpl, int itemCount);
};
