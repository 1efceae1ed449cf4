/*
 * Draws a placeholder for a picture that failed to load: a dark rounded frame with a sun and a
 * mountain outline, torn along a zigzag crack. Each half is clipped to one side of the crack and
 * nudged apart, then the crack line is drawn over the gap. The painter is saved and restored
 * around everything, so the caller's pen, brush, clip and transform come back unchanged.
 */
#include "BrokenPicture.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <algorithm>

namespace {
void DrawPicture(QPainter &painter, const QRect &rect, const QColor &colour)
{
    // Scales with width: a 150-pixel rect gives unit 10 and a 5-pixel frame pen; the minimum of 1
    // keeps narrow rects drawable.
    const int unit = std::max(1, rect.width() / 15);
    painter.setPen(QPen(colour, std::max(2, unit / 2)));
    painter.setBrush(QColor(52, 52, 52));
    painter.drawRoundedRect(rect, unit, unit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPoint(rect.left() + rect.width() / 4, rect.top() + rect.height() / 4), unit + 1, unit + 1);
    painter.drawPolygon(QPolygon({QPoint(rect.left() + unit, rect.bottom() - unit),
                                  QPoint(rect.left() + rect.width() * 2 / 5, rect.top() + rect.height() * 2 / 5),
                                  QPoint(rect.left() + rect.width() * 3 / 5, rect.bottom() - rect.height() / 4),
                                  QPoint(rect.left() + rect.width() * 3 / 4, rect.top() + rect.height() / 2),
                                  QPoint(rect.right() - unit, rect.bottom() - unit)}));
}
} // namespace

void DrawBrokenPicture(QPainter &painter, const QRect &rect, const QColor &frameColour, const QColor &crackColour)
{
    const int crack = rect.left() + rect.width() / 2;
    const int shift = std::max(2, rect.width() / 20);
    // The crack starts shift above the top and ends shift below the bottom, so the clip regions
    // still cover the frame after the halves move vertically.
    const QPolygon tear({QPoint(crack, rect.top() - shift), QPoint(crack - 2 * shift, rect.top() + rect.height() / 3),
                         QPoint(crack + 2 * shift, rect.top() + rect.height() / 2),
                         QPoint(crack - shift, rect.top() + 2 * rect.height() / 3),
                         QPoint(crack + shift, rect.bottom() + shift)});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int half = 0; half < 2; ++half) {
        painter.save();
        QPolygon side = tear;
        // The tear is closed by two points 4 x shift beyond the left or right edge; with width
        // 100, shift is 5 and the left half is bounded at left minus 20.
        const int edge = half == 0 ? rect.left() - 4 * shift : rect.right() + 4 * shift;
        side << QPoint(edge, rect.bottom() + shift) << QPoint(edge, rect.top() - shift);
        painter.setClipRegion(QRegion(side));
        // The halves drift apart a little.
        painter.translate(half == 0 ? -shift : shift, half == 0 ? shift / 2 : -shift / 2);
        DrawPicture(painter, rect, frameColour);
        painter.restore();
    }
    painter.setPen(QPen(crackColour, std::max(2, shift / 2)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(tear);
    painter.restore();
}
