#pragma once

#include "LayoutEngine.h"

// A page of postcards scattered over the table, each turned a little; the current card lies on top.
class TPostcardsLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Postcards; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;

    // Cards on one page: the template's horizontal count, else three.
    static int CardsPerPage(const TPlayerTemplate &tmpl);
};
