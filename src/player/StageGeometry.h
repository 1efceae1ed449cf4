#pragma once

#include "PlayerShow.h"

#include <QList>
#include <QRectF>

// The stage fitted into an area keeping the movie's width:height: a stage wider than the area (by
// width / height) fills the area's width, otherwise its height; the result is centred.
QRectF FitStageRect(const QRectF &area, QSizeF stage);

// The gallery menu strip along the top of the stage, and its entries left to right. A thumbnail width
// (widget pixels) sizes the entries; 0 keeps the strip's own height.
QRectF GalleryMenuStrip(const QRectF &stage, qreal thumbnailWidth = 0);
QList<QRectF> GalleryMenuEntries(const QRectF &strip, int galleryCount);
// The thumbnail part of a menu entry (the rest holds the name).
QRectF MenuThumbRect(const QRectF &entry);

// The logo in its corner: its own size times `scale`, kept within a third of the stage, off the edges.
QRectF LogoRect(const QRectF &stage, QSizeF logo, TCorner corner, qreal scale);

// Height of the controls bar in widget pixels.
constexpr int ControlsBarHeight = 34;
