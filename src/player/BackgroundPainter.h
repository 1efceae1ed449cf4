#pragma once

#include "ImageCache.h"
#include "PlayerShow.h"

#include <QPainter>

// How a background picture is decoded for its fill type: covering the area for "fillMax" and
// "stretch", at its own size for "tile" and "center".
TScaleMode BackgroundScaleMode(TFillType fill);

// Fills the area with the background colour, then its picture by the fill type, all at the background's
// opacity. A null picture leaves the colour alone.
void PaintBackground(QPainter &painter, const QRectF &area, const TShowBackground &background, const QImage &picture);
