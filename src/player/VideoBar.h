#pragma once

#include <QPainter>
#include <QRectF>

// The bar under an opened video: play/pause button, seek bar, current and total time.
struct TVideoBarGeometry
{
    QRectF PlayPause;
    QRectF Seek;
    QRectF Time;
};

qreal VideoBarHeight(const QRectF &stage);
TVideoBarGeometry ArrangeVideoBar(const QRectF &bar);
// "m:ss", or "h:mm:ss" from an hour on.
QString VideoTimeText(qint64 ms);
// The time a click on the seek bar asks for.
qint64 SeekTargetMs(const TVideoBarGeometry &geometry, QPointF point, qint64 durationMs);
void PaintVideoBar(QPainter &painter, const QRectF &bar, bool paused, qint64 positionMs, qint64 durationMs);
