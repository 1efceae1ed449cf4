#pragma once

#include <QRectF>

// Geometry shared by the layouts.

// The picture box inside a cell: a margin all round, and room under it for a reflection when shown.
QRectF TileInCell(const QRectF &cell, bool reflection, qreal marginShare = 0.06);
// A 4:3 box of the given height centred on a point.
QRectF BoxAround(const QPointF &center, qreal width, qreal height);
// Shortest signed distance from a scroll position to an item on a ring of n items.
qreal RingDistance(qreal scroll, int item, int n);
// Integer modulo that is never negative.
int WrapIndex(int value, int n);
