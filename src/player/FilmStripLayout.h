#pragma once

#include "LayoutEngine.h"

// The current item large above a strip of thumbnails that scrolls to keep it in view.
class TFilmStripLayout : public TLayoutEngine
{
public:
    TLayoutKind Kind() const override { return TLayoutKind::FilmStrip; }
    QList<TLayoutSlot> Arrange(const TLayoutInput &input) const override;
    int PageSize(const TPlayerTemplate &tmpl, int itemCount) const override;
    void PaintBackdrop(QPainter &painter, const TLayoutInput &input) const override;
    qreal DragPixelsPerItem(const TLayoutInput &input) const override;

    static int StripCells(const TPlayerTemplate &tmpl);
    // The strip's share of the area's height without a thumbnail width.
    static constexpr qreal StripShare = 0.24;
    // The strip's height: tall enough for thumbnails of the wanted width, within sane bounds.
    static qreal StripHeight(const TLayoutInput &input);
};
