#pragma once

#include "LayoutEngine.h"

// Grids and walls: pages of columns x rows cells, the current item's page shown.
class TGridLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Grid; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;

    static int Columns(const TPlayerTemplate &tmpl);
    static int Rows(const TPlayerTemplate &tmpl);
};
