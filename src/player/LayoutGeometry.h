#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

struct TLayoutSlot;

// Geometry shared by the layouts.

// The picture box inside a cell: a margin all round, and room under it for a reflection when shown.
QRectF TileInCell(const QRectF &cell, bool reflection, qreal marginShare = 0.06);
// A 4:3 box of the given height centred on a point.
QRectF BoxAround(const QPointF &center, qreal width, qreal height);
// Shortest signed distance from a scroll position to an item on a ring of n items.
qreal RingDistance(qreal scroll, int item, int n);
// Integer modulo that is never negative.
int WrapIndex(int value, int n);
// Maps a slot's Rect to where it is drawn: turned about its centre or onto its perspective corners.
QTransform SlotTransform(const TLayoutSlot &slot);
// The outline a slot covers on the widget, for hit tests.
QPolygonF SlotOutline(const TLayoutSlot &slot);
// A small stable number per item, so scattered layouts keep each item's turn and offset.
qreal ScatterOf(int item, int salt);
// A count the template states (0 or less: none), kept to what fits on screen, else the layout's own.
int StatedCount(int stated, int fallback, int most);
// First item of the page that holds the current item.
int PageStart(int current, int perPage);
// Whether the page cell of item index `index` (counted on past the end) shows an item: past the last
// item only when the template repeats items and the gallery fills a page, so no item shows twice.
bool ShowsPageCell(int index, int itemCount, int perPage, bool repeat);
