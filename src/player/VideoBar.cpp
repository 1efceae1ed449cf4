/*
 * Lays out and paints the control bar under a playing video: the play/pause square on the left,
 * the time text on the right and the seek groove between them. ArrangeVideoBar is where these
 * rectangles come from, so painting and SeekTargetMs map the same layout when given the same bar.
 */
#include "VideoBar.h"

#include <QPainterPath>
#include <QTime>

qreal VideoBarHeight(const QRectF &stage)
{
    // The bar is 5.5 % of the stage's height, kept between 22 and 40 px.
    return qBound<qreal>(22, stage.height() * 0.055, 40);
}

TVideoBarGeometry ArrangeVideoBar(const QRectF &bar)
{
    TVideoBarGeometry g;
    const qreal h = bar.height();
    g.PlayPause = QRectF(bar.left(), bar.top(), h, h);
    // The time area is 4.6 bar heights wide but at most 35 % of the bar, e.g. a 600x30 bar gives
    // 138 px.
    const qreal timeWidth = qMin(bar.width() * 0.35, h * 4.6);
    g.Time = QRectF(bar.right() - timeWidth, bar.top(), timeWidth, h);
    // The seek area keeps 0.3 of a height clear on each side, e.g. on a 600x30 bar it starts at 39
    // and is 600 - 138 - 30 - 18 = 414 wide.
    g.Seek = QRectF(g.PlayPause.right() + h * 0.3, bar.top(), g.Time.left() - g.PlayPause.right() - h * 0.6, h);
    return g;
}

QString VideoTimeText(qint64 ms)
{
    // Negative times show as 0:00.
    const QTime time = QTime(0, 0).addMSecs(int(qMax<qint64>(0, ms)));
    // From an hour on the hours are shown, e.g. 3725000 ms gives 1:02:05, while 65000 ms gives
    // 1:05.
    return time.toString(ms >= 3600000 ? QStringLiteral("h:mm:ss") : QStringLiteral("m:ss"));
}

qint64 SeekTargetMs(const TVideoBarGeometry &geometry, QPointF point, qint64 durationMs)
{
    if (geometry.Seek.width() <= 0)
        return 0;
    // Clicks beyond either end of the seek area clamp to its start or end; the middle of a 120000
    // ms video's seek area gives 60000.
    const qreal share = qBound<qreal>(0, (point.x() - geometry.Seek.left()) / geometry.Seek.width(), 1);
    return qint64(share * durationMs);
}

void PaintVideoBar(QPainter &painter, const QRectF &bar, bool paused, qint64 positionMs, qint64 durationMs)
{
    if (bar.isEmpty())
        return;
    const TVideoBarGeometry g = ArrangeVideoBar(bar);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(bar, QColor(0, 0, 0, 190));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const QRectF mark = g.PlayPause.adjusted(g.PlayPause.width() * 0.3, g.PlayPause.height() * 0.28,
                                             -g.PlayPause.width() * 0.3, -g.PlayPause.height() * 0.28);
    // A paused video shows the play triangle, a playing one the two pause bars.
    if (paused) {
        QPainterPath triangle;
        triangle.moveTo(mark.topLeft());
        triangle.lineTo(mark.right(), mark.center().y());
        triangle.lineTo(mark.bottomLeft());
        triangle.closeSubpath();
        painter.drawPath(triangle);
    } else {
        painter.drawRect(QRectF(mark.left(), mark.top(), mark.width() * 0.36, mark.height()));
        painter.drawRect(QRectF(mark.right() - mark.width() * 0.36, mark.top(), mark.width() * 0.36, mark.height()));
    }
    const qreal track = qMax<qreal>(3, bar.height() * 0.14);
    const QRectF groove(g.Seek.left(), g.Seek.center().y() - track / 2, g.Seek.width(), track);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawRoundedRect(groove, track / 2, track / 2);
    // Without a known duration the fill is empty and the knob stays at the start.
    const qreal share = durationMs > 0 ? qBound<qreal>(0, qreal(positionMs) / durationMs, 1) : 0;
    painter.setBrush(QColor(46, 160, 220));
    painter.drawRoundedRect(QRectF(groove.topLeft(), QSizeF(groove.width() * share, track)), track / 2, track / 2);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(groove.left() + groove.width() * share, groove.center().y()), track * 1.3, track * 1.3);
    QFont font = painter.font();
    font.setPixelSize(qMax(9, int(bar.height() * 0.42)));
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
    painter.drawText(g.Time, Qt::AlignCenter,
                     QStringLiteral("%1 / %2").arg(VideoTimeText(positionMs), VideoTimeText(durationMs)));
    painter.restore();
}
