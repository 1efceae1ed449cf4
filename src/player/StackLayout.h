#pragma once

#include "LayoutEngine.h"

// A loose pile of photo cards, the current item on top; moving on deals the top card off to the side
// and uncovers the next.
class TStackLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Stack; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &, int) const override { return 1; }

    // Cards seen in the pile: the template's horizontal count, else five.
    static int PileSize(const TPlayerTemplate &tmpl);
};
