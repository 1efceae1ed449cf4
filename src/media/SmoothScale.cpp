/*
 * Scales a picture, drawing with QPainter's bilinear filter for reductions to between half and
 * full size, and leaving every other size change to QImage.
 */
#include "SmoothScale.h"

#include <QPainter>

namespace {
bool AtLeastHalf(QSize from, QSize to)
{
    // Both sides must shrink, by no more than half: 1000x800 to 500x400 passes, to 499x400 does
    // not, and any enlargement fails.
    return 2 * to.width() >= from.width() && 2 * to.height() >= from.height() && to.width() <= from.width() &&
           to.height() <= from.height();
}
} // namespace

QImage SmoothlyScaled(const QImage &image, QSize size)
{
    if (image.size() == size)
        return image;
    if (!AtLeastHalf(image.size(), size))
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage scaled(size, image.format());
    scaled.setDotsPerMeterX(image.dotsPerMeterX());
    scaled.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter painter(&scaled);
    // Source mode writes the drawn pixels over the new, unfilled buffer, alpha included, instead
    // of blending them in.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    painter.end();
    return scaled;
}
