/*
 * Stateless geometry helpers shared by the layouts: the picture box inside a cell, distances and
 * index wrapping for layouts that loop round, the transform and outline of a turned or perspective
 * slot, a stable per-item scatter value, and page arithmetic. SlotOutline maps the slot's Rect
 * through SlotTransform.
 */
#include "LayoutGeometry.h"

#include "LayoutEngine.h"

#include <cmath>

QRectF TileInCell(const QRectF &cell, bool reflection, qreal marginShare)
{
    // The margin follows the shorter side. Example: a 100x80 cell at 0.06 gets 4.8 on each side,
    // so the box is 90.4x70.4.
    const qreal margin = qMin(cell.width(), cell.height()) * marginShare;
    QRectF box = cell.adjusted(margin, margin, -margin, -margin);
    // Only the height shrinks and the top stays put, so the room left for the reflection is at the
    // foot: 70.4 becomes 54.9 with ReflectionShare 0.22.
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
    // fmod keeps the sign of item - scroll, so the result lies in (-n, n); the two checks below
    // fold it into about -n/2..n/2. Example: n 10, scroll 9, item 1 gives -8, which becomes 2.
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
    // In C++ % keeps the dividend's sign: -3 % 5 is -3, so it is moved up to 2.
    const int rest = value % n;
    return rest < 0 ? rest + n : rest;
}

QTransform SlotTransform(const TLayoutSlot &slot)
{
    QTransform transform;
    // A perspective Quad wins over Angle. The four Rect corners are listed in the same clockwise
    // order as the Quad's corners.
    if (slot.Quad.size() == 4) {
        const QRectF r = slot.Rect;
        QTransform::quadToQuad(QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}), slot.Quad,
                               transform);
        return transform;
    }
    // The translate, rotate, translate-back sequence turns the slot about the centre of Rect
    // rather than the widget origin.
    if (slot.Angle != 0) {
        const QPointF centre = slot.Rect.center();
        transform.translate(centre.x(), centre.y());
        transform.rotate(slot.Angle);
        transform.translate(-centre.x(), -centre.y());
    }
    return transform;
}

QPolygonF SlotOutline(const TLayoutSlot &slot)
{
    return SlotTransform(slot).map(QPolygonF(slot.Rect));
}

qreal ScatterOf(int item, int salt)
{
    // Spreads evenly over -1..1 without looking ordered.
    const quint32 mixed = quint32(item + 1) * 2654435761u ^ quint32(salt) * 40503u;
    // mixed % 2001 lies in 0..2000, which becomes 0..2 after the division and -1..1 after the
    // subtraction; the same item and salt always give the same value.
    return (mixed % 2001) / 1000.0 - 1;
}

int PageStart(int current, int perPage)
{
    // Integer division rounds down to the page: current 13 with 6 per page gives 12. A page size
    // of 0 or less gives 0.
    return perPage > 0 ? (current / perPage) * perPage : 0;
}

int StatedCount(int stated, int fallback, int most)
{
    // Example: stated 8, most 5 gives 5; stated 0 gives the fallback, which is not checked against
    // most.
    return stated > 0 ? qMin(stated, most) : fallback;
}

bool ShowsPageCell(int index, int itemCount, int perPage, bool repeat)
{
    // Example: 10 items, 6 per page, repeat on: index 11 shows (the layout wraps it to item 1).
    // With only 4 items a page would show items twice, so the cells past the end stay empty.
    return index < itemCount || (repeat && itemCount >= perPage);
}
