/*
 * Paints the loading screen over the stage. It fills the stage with the preloader's background
 * colour at its opacity. It then centres either the given picture or a quarter arc that turns with
 * the phase, and can write the clamped percentage just below whichever mark was drawn. The
 * painter's state is saved and restored around all of it, so the caller's pen, font and hints are
 * unchanged afterwards.
 */
#include "PreloaderPainter.h"

#include "ItemPainter.h"

#include <QCoreApplication>

void PaintPreloader(QPainter &painter, const QRectF &stage, const TPlayerPreloader &preloader, const QImage &picture,
                    int percentDone, int phase)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QColor background = preloader.BackgroundColor;
    // Opacity is a percentage clamped to 0..100 before it becomes alpha, e.g. 150 gives 1.0 and -5
    // gives 0.
    background.setAlphaF(qBound(0, preloader.Opacity, 100) / 100.0);
    painter.fillRect(stage, background);
    QRectF mark;
    if (!picture.isNull()) {
        // The picture may use at most the middle half of the stage in each direction; smaller
        // pictures keep their own size, larger ones shrink keeping their proportions.
        const QRectF room(stage.center() - QPointF(stage.width() / 4, stage.height() / 4),
                          QSizeF(stage.width() / 2, stage.height() / 2));
        QSizeF size(picture.size());
        if (size.width() > room.width() || size.height() > room.height())
            size = size.scaled(room.size(), Qt::KeepAspectRatio);
        mark = QRectF(QPointF(0, 0), size);
        mark.moveCenter(stage.center());
        painter.drawImage(mark, picture);
    } else {
        // The ring's radius is 6 % of the shorter stage side, e.g. an 800x600 stage gives 36 px
        // and a 72 px ring.
        const qreal radius = qMin(stage.width(), stage.height()) * 0.06;
        mark = QRectF(stage.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        // The ink contrasts with the background: dark grey on light colours, light grey on dark
        // ones.
        const QColor ink = background.lightness() > 128 ? QColor(40, 40, 40) : QColor(230, 230, 230);
        painter.setPen(QPen(QColor(ink.red(), ink.green(), ink.blue(), 60), radius * 0.25));
        painter.drawEllipse(mark);
        painter.setPen(QPen(ink, radius * 0.25, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in sixteenths of a degree and negative turns clockwise, so each phase step
        // moves the quarter arc 12 degrees and phase 30 makes a full turn.
        painter.drawArc(mark, -phase * 16 * 12, 90 * 16);
    }
    if (preloader.ShowText) {
        const QColor ink = background.lightness() > 128 ? Qt::black : Qt::white;
        QFont font = painter.font();
        font.setPixelSize(qBound(10, int(stage.height() * 0.035), 28));
        painter.setFont(font);
        painter.setPen(ink);
        // The text line starts 0.8 of a font size below the mark, so it follows the picture or the
        // ring, whichever was drawn.
        const QRectF line(stage.left(), mark.bottom() + font.pixelSize() * 0.8, stage.width(), font.pixelSize() * 1.6);
        painter.drawText(
            line, Qt::AlignHCenter | Qt::AlignTop,
            QCoreApplication::translate("TGalleryPlayerWidget", "Loading... %1%").arg(qBound(0, percentDone, 100)));
    }
    painter.restore();
}
