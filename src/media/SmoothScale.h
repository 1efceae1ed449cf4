#pragma once

#include <QImage>

// The picture at `size` for photos and thumbnails. A reduction to no less than half size is drawn
// bilinearly: there it looks like area averaging (within 2 % on a fine grain) at less than half the cost.
// Stronger reductions and enlargements average areas.
QImage SmoothlyScaled(const QImage &image, QSize size);
