#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <functional>

// Button states as the skins name them.
enum class TButtonState {
    Up,
    Down,
    Hot,
    Disabled,
};

const char *StateSuffix(TButtonState state);

// A strip piece: vertical gradient, a highlight line on top and a dark line at the bottom.
QImage StripPiece(QSize size, const QColor &top, const QColor &bottom, bool topHighlight, bool bottomShadow);
// An edge piece of a strip whose outer side (left or right) carries a lighter border line.
QImage EdgePiece(QSize size, const QColor &top, const QColor &bottom, bool leftSide);
// A rounded button face on the transparent key colour; glyph draws the content in the face rectangle.
QImage ButtonFace(QSize size, const QColor &key, TButtonState state, qreal radius,
                  const std::function<void(QPainter &, const QRectF &, TButtonState)> &glyph);
// Face colours of a state, shared by every skinned button.
QColor FaceTop(TButtonState state);
QColor FaceBottom(TButtonState state);
QColor GlyphColour(TButtonState state);
