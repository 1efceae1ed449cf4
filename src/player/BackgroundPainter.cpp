/*
 * Chooses how a background picture is decoded for its fill type and paints the background colour
 * and picture into an area. Everything is clipped to the area and drawn at the background's
 * opacity, combined with the painter's own.
 */
#include "BackgroundPainter.h"

TScaleMode BackgroundScaleMode(TFillType fill)
{
    switch (fill) {
    case TFillType::Tile:
    case TFillType::Center:
        return TScaleMode::Original;
    case TFillType::Stretch:
    case TFillType::FillMax:
        break;
    }
    // Stretch and FillMax reach this return through the break, as does any value the switch does
    // not name.
    return TScaleMode::Cover;
}

namespace {
void PaintPicture(QPainter &painter, const QRectF &area, TFillType fill, const QImage &picture)
{
    switch (fill) {
    case TFillType::Tile:
        // Tiles are laid from the painter's origin, with no offset into the picture.
        painter.drawTiledPixmap(area, QPixmap::fromImage(picture), QPointF(0, 0));
        return;
    case TFillType::Stretch:
        painter.drawImage(area, picture);
        return;
    case TFillType::Center: {
        QRectF target(QPointF(0, 0), QSizeF(picture.size()));
        target.moveCenter(area.center());
        painter.drawImage(target, picture);
        return;
    }
    case TFillType::FillMax: {
        // A 400x300 picture in a 1000x500 area grows to 1000x750, centred, so the clip cuts 125
        // from its top and 125 from its bottom.
        QRectF target(QPointF(0, 0), QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding));
        target.moveCenter(area.center());
        painter.drawImage(target, picture);
        return;
    }
    }
}
} // namespace

void PaintBackground(QPainter &painter, const QRectF &area, const TShowBackground &background, const QImage &picture)
{
    painter.save();
    // Keeps Center and FillMax pictures larger than the area inside it.
    painter.setClipRect(area, Qt::IntersectClip);
    // Multiplies the painter's opacity: 50% on a painter at 0.8 gives 0.4.
    painter.setOpacity(painter.opacity() * background.Opacity / 100.0);
    painter.fillRect(area, background.Color);
    if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        PaintPicture(painter, area, background.Fill, picture);
    }
    painter.restore();
}
