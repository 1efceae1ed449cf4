/*
 * Draws check boxes for a Fusion-based proxy style: drawPrimitive sends the check box indicator
 * and the item view check indicator to DrawCheckBox, and every other primitive to Fusion.
 * DrawCheckBox reads only the option's state and rectangle, so the same drawing serves widgets and
 * item views. The colour constants below are its whole palette.
 */
#include "CheckBoxStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace {
const QColor Field(30, 30, 30);
const QColor DisabledField(48, 48, 48);
const QColor Edge(170, 170, 170);
const QColor DisabledEdge(90, 90, 90);
const QColor Accent(64, 156, 232);
const QColor DisabledAccent(80, 80, 80);

void DrawCheckBox(const QStyleOption &option, QPainter &painter)
{
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool checked = option.state & QStyle::State_On;
    const bool partly = option.state & QStyle::State_NoChange;
    // Pulling each side in by half a pixel puts the one-pixel antialiased outline on pixel
    // centres, so it stays sharp instead of smearing over two pixels.
    const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled wins over hover, and hover over checked, so a hovered box shows the accent edge
    // whether it is checked or not.
    painter.setPen(!enabled                                 ? DisabledEdge
                   : option.state & QStyle::State_MouseOver ? Accent
                   : checked || partly                      ? QColor(225, 225, 225)
                                                            : Edge);
    painter.setBrush(checked || partly ? (enabled ? Accent : DisabledAccent) : (enabled ? Field : DisabledField));
    painter.drawRoundedRect(box, 2, 2);
    // The mark's pen grows with the box but never drops below 1.5: a 13-pixel box is 12 wide after
    // the inset, and 12 / 7 ≈ 1.71.
    painter.setPen(QPen(Qt::white, std::max(1.5, box.width() / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Checked takes precedence over partly, so a state carrying both draws the tick.
    if (checked) {
        QPainterPath tick;
        // The tick's three points are fractions of the box, so it scales with any indicator size.
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        painter.drawPath(tick);
    } else if (partly) {
        const qreal middle = box.center().y();
        painter.drawLine(QPointF(box.left() + box.width() * 0.25, middle),
                         QPointF(box.right() - box.width() * 0.25, middle));
    }
    painter.restore();
}
} // namespace

TCheckBoxStyle::TCheckBoxStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void TCheckBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck)
        DrawCheckBox(*option, *painter);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}
