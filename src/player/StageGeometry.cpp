/*
 * Computes rectangles on the stage in widget coordinates and paints nothing. These are the
 * letterboxed stage, the gallery menu strip with its centred row of entries and their thumbnail
 * parts, and the logo placed in a corner or the centre.
 */
#include "StageGeometry.h"

QRectF FitStageRect(const QRectF &area, QSizeF stage)
{
    if (stage.isEmpty() || area.isEmpty())
        return area;
    QSizeF size;
    // The width:height ratios are compared, e.g. a 16:9 stage in a 4:3 area is the wider, so it
    // takes the area's full width and a shorter height.
    if (stage.width() / stage.height() > area.width() / area.height())
        size = QSizeF(area.width(), area.width() * stage.height() / stage.width());
    else
        size = QSizeF(area.height() * stage.width() / stage.height(), area.height());
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

// An entry's width is 1.12 times the strip's height (4:3 over 84 %), so dividing a thumbnail width
// by 1.12 makes the entries that wide, within 36 px and 22 % of the stage; without one the strip
// is 16 % of the stage, within 36 and 130 px.
QRectF GalleryMenuStrip(const QRectF &stage, qreal thumbnailWidth)
{
    // An entry is 4:3 over 84 % of the strip's height (see GalleryMenuEntries).
    const qreal height = thumbnailWidth > 0 ? qBound<qreal>(36, thumbnailWidth / 1.12, stage.height() * 0.22)
                                            : qBound<qreal>(36, stage.height() * 0.16, 130);
    return QRectF(stage.left(), stage.top(), stage.width(), height);
}

QList<QRectF> GalleryMenuEntries(const QRectF &strip, int galleryCount)
{
    QList<QRectF> entries;
    if (galleryCount <= 0)
        return entries;
    const qreal gap = strip.height() * 0.08;
    const qreal wanted = (strip.height() - 2 * gap) * 4 / 3;
    // Entries shrink when that many 4:3 entries would not fit, e.g. a 1000x100 strip with 20
    // galleries has gap 8 and wanted 112, but only (992 / 20) - 8 = 41.6 fits.
    const qreal width = qMin(wanted, (strip.width() - gap) / galleryCount - gap);
    const qreal total = galleryCount * (width + gap) - gap;
    // The row is centred, so a few galleries leave equal space on both sides.
    qreal left = strip.center().x() - total / 2;
    for (int i = 0; i < galleryCount; ++i) {
        entries.append(QRectF(left, strip.top() + gap, width, strip.height() - 2 * gap));
        left += width + gap;
    }
    return entries;
}

QRectF MenuThumbRect(const QRectF &entry)
{
    return QRectF(entry.left(), entry.top(), entry.width(), entry.height() * 0.72);
}

QRectF LogoRect(const QRectF &stage, QSizeF logo, TCorner corner, qreal scale)
{
    if (logo.isEmpty())
        return {};
    QSizeF size = logo * scale;
    const QSizeF most(stage.width() / 3, stage.height() / 3);
    // A logo larger than a third of the stage either way shrinks to fit, keeping its proportions.
    if (size.width() > most.width() || size.height() > most.height())
        size = size.scaled(most, Qt::KeepAspectRatio);
    // The margin grows with the scale but stays at least 4 px.
    const qreal margin = qMax<qreal>(4, 10 * scale);
    QRectF rect(QPointF(0, 0), size);
    switch (corner) {
    case TCorner::TopLeft:
        rect.moveTopLeft(stage.topLeft() + QPointF(margin, margin));
        break;
    case TCorner::TopRight:
        rect.moveTopRight(stage.topRight() + QPointF(-margin, margin));
        break;
    case TCorner::BottomLeft:
        rect.moveBottomLeft(stage.bottomLeft() + QPointF(margin, -margin));
        break;
    case TCorner::BottomRight:
        rect.moveBottomRight(stage.bottomRight() + QPointF(-margin, -margin));
        break;
    case TCorner::Center:
        rect.moveCenter(stage.center());
        break;
    }
    return rect;
}
