#pragma once

#include "ItemPainter.h"
#include "LayoutEngine.h"

// Draws one laid-out item: mounted as its slot says, turned or put in perspective.
void PaintSlot(QPainter &painter, const TLayoutSlot &slot, const QImage &picture, const TItemLook &look);
// Where the picture goes inside the slot's Rect, before the slot's turn or perspective.
QRectF SlotPictureBox(const TLayoutSlot &slot);
