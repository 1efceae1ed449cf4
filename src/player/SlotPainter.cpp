/*
 * Draws one laid-out slot. The painter first takes the slot's transform and opacity. The mount
 * then picks the frame and the box the picture goes in: a white photo card with a shadow that hugs
 * the picture, a postcard with stamp and address lines, or just the slot's rect. Cover slots get
 * the middle of the picture cropped to that box first. SlotPictureBox uses the same PostcardMargin
 * as the postcard drawing, so the picture and its card agree.
 */
#include "SlotPainter.h"

#include "LayoutGeometry.h"

namespace {
constexpr qreal PostcardMargin = 0.06; // of the card's height

QColor CardShadow()
{
    return QColor(0, 0, 0, 90);
}

void PaintCard(QPainter &painter, const QRectF &card, const QColor &paper)
{
    // The shadow offset grows with the card, 1.2 % of its width, but is never under 1.5 px.
    const qreal shadow = qMax<qreal>(1.5, card.width() * 0.012);
    painter.fillRect(card.translated(shadow, shadow), CardShadow());
    painter.fillRect(card, paper);
}

// A photo card hugs the picture: its border is a share of the shorter side.
QRectF MountCard(QPainter &painter, const QRectF &box, const QImage &picture)
{
    // The border is 4.5 % of the shorter side, e.g. a 200x150 box gets 6.75 px.
    const qreal border = qMin(box.width(), box.height()) * 0.045;
    const QRectF inner = box.adjusted(border, border, -border, -border);
    // The card is built around the fitted picture, not the box, so a landscape picture in a square
    // box gets a landscape card; without a picture the card fills the inner box.
    const QRectF shown = picture.isNull() ? inner : FitPictureRect(inner, QSizeF(picture.size()));
    PaintCard(painter, shown.adjusted(-border, -border, border, border), Qt::white);
    return shown;
}

// A postcard: the picture on the left, stamp and address lines on the right.
void MountPostcard(QPainter &painter, const QRectF &card)
{
    PaintCard(painter, card, QColor(252, 248, 238));
    const qreal margin = card.height() * PostcardMargin;
    const qreal stampWidth = card.width() * 0.1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 60, 60), qMax<qreal>(1, card.width() * 0.005), Qt::DashLine));
    // The stamp sits in the top-right corner inside the margin, 10 % of the card wide and 1.2
    // times as high.
    painter.drawRect(QRectF(card.right() - margin - stampWidth, card.top() + margin, stampWidth, stampWidth * 1.2));
    painter.setPen(QPen(QColor(170, 170, 170), qMax<qreal>(1, card.width() * 0.004)));
    const qreal lineLeft = card.left() + card.width() * 0.64;
    for (int line = 0; line < 3; ++line) {
        const qreal y = card.top() + card.height() * (0.56 + 0.13 * line);
        painter.drawLine(QPointF(lineLeft, y), QPointF(card.right() - margin, y));
    }
    // The divider at 61 % of the width separates the picture side from the address lines, which
    // start at 64 %.
    painter.drawLine(QPointF(card.left() + card.width() * 0.61, card.top() + margin),
                     QPointF(card.left() + card.width() * 0.61, card.bottom() - margin));
    painter.restore();
}
// The middle of the picture with the box's proportions, so it fills the box without bars.
QImage CroppedToBox(const QImage &picture, QSizeF box)
{
    if (picture.isNull() || box.isEmpty())
        return picture;
    // Fitting the box's size inside the picture keeps the box's proportions, e.g. a 400x300
    // picture for a 100x100 box keeps its 300x300 middle.
    const QSizeF kept = box.scaled(QSizeF(picture.size()), Qt::KeepAspectRatio);
    QRectF source(QPointF(0, 0), kept);
    source.moveCenter(QRectF(picture.rect()).center());
    // Intersecting with the image's rect keeps the rounded source rect from reaching outside the
    // picture.
    return picture.copy(source.toAlignedRect().intersected(picture.rect()));
}
} // namespace

QRectF SlotPictureBox(const TLayoutSlot &slot)
{
    if (slot.Mount != TSlotMount::Postcard)
        return slot.Rect;
    const QRectF card = slot.Rect;
    const qreal margin = card.height() * PostcardMargin;
    // The picture takes the left 58 % of the card less one margin, e.g. a 300x200 card (margin 12)
    // gives a 162x176 box 12 px in from its corner.
    return QRectF(card.left() + margin, card.top() + margin, card.width() * 0.58 - margin, card.height() - 2 * margin);
}

void PaintSlot(QPainter &painter, const TLayoutSlot &slot, const QImage &picture, const TItemLook &look)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(SlotTransform(slot), true);
    painter.setOpacity(painter.opacity() * look.Opacity);
    TItemLook mounted = look;
    // The slot's opacity is already on the painter, so the item is painted at full opacity and the
    // opacity is not applied twice.
    mounted.Opacity = 1;
    QRectF box = slot.Rect;
    if (slot.Mount == TSlotMount::Card)
        box = MountCard(painter, box, picture);
    else if (slot.Mount == TSlotMount::Postcard) {
        MountPostcard(painter, box);
        box = SlotPictureBox(slot);
    }
    PaintItem(painter, box, slot.Cover ? CroppedToBox(picture, box.size()) : picture, mounted);
    painter.restore();
}
