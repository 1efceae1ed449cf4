#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The mark of an item whose file is gone: a picture frame with a mountain and a sun, torn in two by a jagged
// crack in `crackColour`, drawn into `rect`.
void DrawBrokenPicture(QPainter &painter, const QRect &rect, const QColor &frameColour, const QColor &crackColour);
