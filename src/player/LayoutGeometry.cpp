#include "LayoutGeometry.h"

#include "LayoutEngine.h"

#include <cmath>

QRectF TileInCell(const QRectF &cell, bool reflection, qreal marginShare)
{
    const qreal margin = qMin(cell.width(), cell.height()) * marginShare;
    QRectF box = cell.adjusted(margin, margin, -margin, -margin);
    if (reflection)
        box.setHeight(box.height() * (1 - ReflectionShare));
    return box;
}

QRectF BoxAround(const QPointF &center, qreal width, qreal height)
{
    return QRectF(center.x() - width / 2, center.y() - height / 2, width, height);
}

qreal RingDistance(qreal scroll, int item, int n)
{
    if (n <= 0)
        return 0;
    qreal distance = std::fmod(item - scroll, qreal(n));
    if (distance > n / 2.0)
        distance -= n;
    if (distance < -n / 2.0)
        distance += n;
    return distance;
}

int WrapIndex(int value, int n)
{
    if (n <= 0)
        return 0;
    const int rest = value % n;
    return rest < 0 ? rest + n : rest;
}
