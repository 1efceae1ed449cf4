#pragma once

#include "PlayerShow.h"

#include <QImage>
#include <QPainter>

// The preloader over the stage while a gallery loads: its picture (or a turning ring when it has none)
// centred on its background colour at its opacity, with "Loading..." and the share done when wanted.
void PaintPreloader(QPainter &painter, const QRectF &stage, const TPlayerPreloader &preloader, const QImage &picture,
                    int percentDone, int phase);
