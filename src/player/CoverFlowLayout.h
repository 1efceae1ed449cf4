#pragma once

#include "LayoutEngine.h"

// The current item flat and large in the middle; its neighbours stand turned away on both sides,
// overlapping towards the edges. The flow glides as the scroll position moves.
class TCoverFlowLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::CoverFlow; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;
    bool ScalesItems() const override { return true; }

    // Items seen on each side of the current one: half the template's horizontal count.
    static int SideCount(const TPlayerTemplate &tmpl);
};
