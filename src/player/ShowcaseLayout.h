#pragma once

#include "LayoutEngine.h"

// The current item large on the left beside a column of small items, a page of columns x rows of them.
class TShowcaseLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Showcase; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;

    static int Columns(const TPlayerTemplate &tmpl);
    static int Rows(const TPlayerTemplate &tmpl);
    // The large item's share of the area's width.
    static constexpr qreal MainShare = 0.62;
};
