#pragma once

#include "LayoutEngine.h"

// A page of columns x rows items on a wall seen at an angle: it stands tall on the left and recedes
// to the right.
class TWallLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Wall; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;
};
