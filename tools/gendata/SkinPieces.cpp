/*
 * Paints skin pieces for the interface: state name suffixes, gradient strips, edge pieces with a
 * light border line, and rounded button faces whose colours follow TButtonState. FaceTop,
 * FaceBottom and GlyphColour give each state's colours, and ButtonFace combines them. ButtonFace
 * paints the face and outline hard-edged over the key colour, then turns antialiasing on just for
 * the glyph callback, which receives the face rectangle inset by one pixel.
 */
#include "SkinPieces.h"

#include "Drawing.h"

const char *StateSuffix(TButtonState state)
{
    switch (state) {
    case TButtonState::Up:
        return "up";
    case TButtonState::Down:
        return "down";
    case TButtonState::Hot:
        return "hot";
    case TButtonState::Disabled:
        return "dis";
    }
    // Reached only when state holds a value outside the four listed ones, which then falls back to
    // the "up" suffix.
    return "up";
}

QImage StripPiece(QSize size, const QColor &top, const QColor &bottom, bool topHighlight, bool bottomShadow)
{
    // The canvas starts filled with the bottom colour, and the gradient then covers the whole
    // rectangle.
    QImage image = NewCanvas(size, bottom);
    QPainter painter;
    BeginPainter(painter, image, false);
    FillVertical(painter, QRectF(QPointF(0, 0), size), top, bottom);
    if (topHighlight)
        painter.fillRect(QRect(0, 0, size.width(), 1), top.lighter(140));
    if (bottomShadow)
        painter.fillRect(QRect(0, size.height() - 1, size.width(), 1), Palette::FrameDark);
    return image;
}

QImage EdgePiece(QSize size, const QColor &top, const QColor &bottom, bool leftSide)
{
    QImage image = StripPiece(size, top, bottom, false, false);
    // This paints straight on the strip without BeginPainter, a one-pixel column at x = 0 for the
    // left side or x = width − 1 for the right.
    QPainter painter(&image);
    painter.fillRect(QRect(leftSide ? 0 : size.width() - 1, 0, 1, size.height()), Palette::FrameLight.lighter(120));
    return image;
}

QColor FaceTop(TButtonState state)
{
    switch (state) {
    case TButtonState::Hot:
        return QColor(96, 96, 96);
    case TButtonState::Down:
        return QColor(40, 40, 40);
    case TButtonState::Disabled:
        return QColor(58, 58, 58);
    // Up, like any value not listed, falls through to the default colours.
    default:
        return QColor(78, 78, 78);
    }
}

QColor FaceBottom(TButtonState state)
{
    switch (state) {
    case TButtonState::Hot:
        return QColor(70, 70, 70);
    case TButtonState::Down:
        return QColor(58, 58, 58);
    case TButtonState::Disabled:
        return QColor(50, 50, 50);
    default:
        return QColor(56, 56, 56);
    }
}

QColor GlyphColour(TButtonState state)
{
    return state == TButtonState::Disabled ? QColor(120, 120, 120) : Palette::Text;
}

QImage ButtonFace(QSize size, const QColor &key, TButtonState state, qreal radius,
                  const std::function<void(QPainter &, const QRectF &, TButtonState)> &glyph)
{
    QImage image = NewCanvas(size, key);
    QPainter painter;
    // The outline stays hard-edged: blended pixels would keep a tint of the key colour.
    BeginPainter(painter, image, false);
    // The face is one pixel smaller than the image, so the outline pen stays inside it. For
    // example, a 20x20 image gives a face from 0 to 19.
    const QRectF face(0, 0, size.width() - 1, size.height() - 1);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, FaceTop(state));
    gradient.setColorAt(1, FaceBottom(state));
    painter.setBrush(gradient);
    painter.setPen(state == TButtonState::Hot ? Palette::Accent : QColor(30, 30, 30));
    painter.drawRoundedRect(face, radius, radius);
    // Antialiasing is switched on only after the outline is drawn, so only the glyph is smoothed.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    glyph(painter, face.adjusted(1, 1, -1, -1), state);
    return image;
}
