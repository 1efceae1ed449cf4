#pragma once

#include "LayoutEngine.h"

// An open photo album: two facing pages, each holding columns x rows mounted photos; the next page
// turns to the next spread.
class TAlbumLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::Album; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;
    void PaintBackdrop(QPainter &painter, const TLayoutInput &input) const override;

    // Photos across one page: half the template's horizontal count (it counts the whole spread).
    static int ColumnsPerPage(const TPlayerTemplate &tmpl);
    static int Rows(const TPlayerTemplate &tmpl);
    // The open book inside the area.
    static QRectF Book(const QRectF &area);
};
