#pragma once

#include "LayoutEngine.h"

#include <QRect>

// A page of tiles of mixed sizes on a grid of columns x rows cells: some items span two cells
// across, some two down, some a square of four; the tiles fill the page without gaps.
class TMosaicLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Mosaic; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;

    // The tiles of one page, in cells, in item order.
    static QList<QRect> Tiles(int columns, int rows);
};
