#pragma once

#include "LayoutEngine.h"

// One item at a time, filling the area; a new item fades in as the scroll position reaches it.
class TSlideshowLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Slideshow; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &, int) const override { return 1; }
};
