#include "ItemPainter.h"

#include <QLinearGradient>
#include <QPainterPath>

// Keeps the aspect ratio and centres the result. Example: box 200x100 with a 400x400 picture gives
// 100x100 at x 50 to 150. An empty picture size returns the box itself.
QRectF FitPictureRect(const QRectF &box, QSizeF picture)
{
    if (picture.isEmpty())
        return box;
    QRectF rect(QPointF(0, 0), picture.scaled(box.size(), Qt::KeepAspectRatio));
    rect.moveCenter(box.center());
    return rect;
}

qreal PhotoFrameWidth(const QRectF &picture)
{
    // The frame is 3.5% of the shorter side, held between 2 and 12; 200x150 gives 5.25.
    return qBound<qreal>(2, qMin(picture.width(), picture.height()) * 0.035, 12);
}

void PaintPlaceholder(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.fillRect(rect, QColor(60, 60, 60));
    QPen pen(QColor(120, 120, 120), qMax<qreal>(1, rect.width() / 60));
    painter.setPen(pen);
    // A cross-marked rectangle 30% of each side, centred in the cell.
    const QRectF mark = QRectF(0, 0, rect.width() * 0.3, rect.height() * 0.3)
                            .translated(rect.center() - QPointF(rect.width() * 0.15, rect.height() * 0.15));
    painter.drawRect(mark);
    painter.drawLine(mark.topLeft(), mark.bottomRight());
    painter.drawLine(mark.topRight(), mark.bottomLeft());
    painter.restore();
}

void PaintKindMark(QPainter &painter, const QRectF &picture, TItemKind kind)
{
    if (kind == TItemKind::Picture)
        return;
    // The badge is 22% of the shorter side, held between 10 and 48, and is inset a quarter of its
    // size from the bottom-left corner.
    const qreal size = qBound<qreal>(10, qMin(picture.width(), picture.height()) * 0.22, 48);
    const QRectF badge(picture.left() + size * 0.25, picture.bottom() - size * 1.25, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 160));
    painter.drawEllipse(badge);
    painter.setBrush(Qt::white);
    // Videos get a play triangle; every other non-picture kind gets a bold "f".
    if (kind == TItemKind::Video) {
        QPainterPath triangle;
        triangle.moveTo(badge.left() + size * 0.38, badge.top() + size * 0.27);
        triangle.lineTo(badge.left() + size * 0.75, badge.center().y());
        triangle.lineTo(badge.left() + size * 0.38, badge.bottom() - size * 0.27);
        triangle.closeSubpath();
        painter.drawPath(triangle);
    } else {
        QFont font = painter.font();
        font.setPixelSize(int(size * 0.6));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("f"));
    }
    painter.restore();
}

namespace {
void PaintReflection(QPainter &painter, const QRectF &picture, const QImage &image)
{
    const qreal height = picture.height() * ReflectionHeightShare();
    // Reflections shorter than 2 pixels are skipped.
    if (height < 2)
        return;
    QImage mirrored(QSize(int(picture.width()), int(height)), QImage::Format_ARGB32_Premultiplied);
    mirrored.fill(Qt::transparent);
    {
        QPainter mirror(&mirrored);
        mirror.setRenderHint(QPainter::SmoothPixmapTransform);
        // The flip draws the picture upside down, so only its bottom 28% fits in the mirrored
        // image. A missing picture is mirrored as a grey block.
        mirror.translate(0, picture.height());
        mirror.scale(1, -1);
        if (image.isNull())
            mirror.fillRect(QRectF(0, 0, picture.width(), picture.height()), QColor(60, 60, 60));
        else
            mirror.drawImage(QRectF(0, 0, picture.width(), picture.height()), image);
        mirror.resetTransform();
        QLinearGradient fade(0, 0, 0, height);
        fade.setColorAt(0, QColor(0, 0, 0, 110));
        fade.setColorAt(1, QColor(0, 0, 0, 0));
        // DestinationIn multiplies the mirrored pixels' alpha by the gradient, fading from 110 of
        // 255 at the top to nothing.
        mirror.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mirror.fillRect(mirrored.rect(), fade);
    }
    // Drawn 1 pixel below the picture's bottom edge.
    painter.drawImage(QPointF(picture.left(), picture.bottom() + 1), mirrored);
}

void PaintLight(QPainter &painter, const QRectF &picture)
{
    // A white gloss over the top half, fading from alpha 110 to none.
    QLinearGradient gloss(picture.topLeft(), QPointF(picture.left(), picture.top() + picture.height() * 0.5));
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(picture.left(), picture.top(), picture.width(), picture.height() * 0.5), gloss);
}

void PaintFrame(QPainter &painter, const QRectF &picture, const TItemLook &look)
{
    const qreal width = PhotoFrameWidth(picture);
    if (look.Hovered || look.Current) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Three glow rings, the widest first: ring 3 has alpha 50 and pen 2.4 x width, and ring 1
        // has alpha 150 and pen 0.8 x width.
        for (int ring = 3; ring >= 1; --ring) {
            QColor glow = look.FrameColor;
            glow.setAlpha(50 * (4 - ring));
            painter.setPen(QPen(glow, width * ring * 0.8));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(picture.adjusted(-width, -width, width, width));
        }
        painter.restore();
    }
    painter.setPen(QPen(look.FrameColor, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The path is moved out by half the pen width, so the stroke runs from the picture's edge to
    // one frame width outside it and covers no pixels.
    painter.drawRect(picture.adjusted(-width / 2, -width / 2, width / 2, width / 2));
}
} // namespace

qreal ReflectionHeightShare()
{
    return 0.28;
}

void PaintItem(QPainter &painter, const QRectF &box, const QImage &picture, const TItemLook &look)
{
    painter.save();
    // Multiplies the painter's existing opacity, so a fade set by the caller combines with the
    // item's own.
    painter.setOpacity(painter.opacity() * look.Opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF rect = picture.isNull() ? box : FitPictureRect(box, QSizeF(picture.size()));
    if (look.Reflection)
        PaintReflection(painter, rect, picture);
    if (picture.isNull()) {
        // A failed picture gets the placeholder; one still loading gets a translucent dark box.
        if (look.Failed)
            PaintPlaceholder(painter, rect);
        else
            painter.fillRect(rect, QColor(40, 40, 40, 160));
    } else {
        painter.drawImage(rect, picture);
    }
    if (look.LightEffect)
        PaintLight(painter, rect);
    if (look.PhotoFrame)
        PaintFrame(painter, rect, look);
    else if (look.Current || look.Hovered)
        painter.fillRect(QRectF(rect.left(), rect.bottom() - 3, rect.width(), 3), QColor(255, 255, 255, 200));
    // The badge is painted last, so it sits above the gloss and the frame.
    PaintKindMark(painter, rect, look.Kind);
    painter.restore();
}
