/*
 * Shared painting helpers for the generated pictures. NewCanvas and BeginPainter set up an image
 * and a painter; FillVertical, DrawPhoto and ProgramMark draw on them, with ProgramMark building
 * the program's mark from a gradient tile and three DrawPhoto cards. Geometry is given as
 * fractions of the target rectangle or size, so the same drawing scales to any requested size.
 */
#include "Drawing.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <array>

QImage NewCanvas(QSize size, const QColor &fill, QImage::Format format)
{
    QImage image(size, format);
    image.fill(fill);
    return image;
}

void BeginPainter(QPainter &painter, QImage &image, bool antialias)
{
    painter.begin(&image);
    // All three hints follow one flag, so a caller asking for hard edges gets them for shapes,
    // text and scaled images alike.
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setRenderHint(QPainter::TextAntialiasing, antialias);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
}

void FillVertical(QPainter &painter, const QRectF &rect, const QColor &top, const QColor &bottom)
{
    // The gradient runs from the rectangle's top-left to its bottom-left, so the colour changes
    // only with height.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect, gradient);
}

void DrawPhoto(QPainter &painter, const QRectF &rect, int variant)
{
    struct TScene
    {
        QColor SkyTop, SkyBottom, Sun, HillFar, HillNear;
    };
    static const std::array<TScene, 5> scenes = {{
        {QColor(90, 160, 230), QColor(190, 225, 250), QColor(255, 230, 120), QColor(90, 150, 90), QColor(50, 115, 60)},
        {QColor(240, 130, 80), QColor(255, 210, 150), QColor(255, 245, 200), QColor(150, 90, 110), QColor(90, 50, 80)},
        {QColor(40, 60, 120), QColor(110, 130, 190), QColor(240, 240, 255), QColor(70, 90, 130), QColor(30, 45, 80)},
        {QColor(120, 200, 210), QColor(220, 245, 240), QColor(255, 255, 210), QColor(220, 200, 140),
         QColor(60, 150, 170)},
        {QColor(200, 170, 220), QColor(250, 225, 235), QColor(255, 250, 230), QColor(140, 170, 120),
         QColor(95, 130, 85)},
    }};
    // The cast and modulo map any variant onto the five scenes; for example, variant 7 picks scene
    // 2 (7 mod 5).
    const TScene &scene = scenes[static_cast<size_t>(variant) % scenes.size()];
    // save, clip and the matching restore keep the clip, pen and brush changes from leaking into
    // the caller's painter.
    painter.save();
    painter.setClipRect(rect);
    FillVertical(painter, rect, scene.SkyTop, scene.SkyBottom);
    const qreal w = rect.width(), h = rect.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(scene.Sun);
    // The sun's radius is 18% of the shorter side; its centre moves 12% of the width to the right
    // for each step of variant mod 4, so variant 3 puts it at 61% across.
    const qreal sun = std::min(w, h) * 0.18;
    painter.drawEllipse(QPointF(rect.left() + w * (0.25 + 0.12 * (variant % 4)), rect.top() + h * 0.3), sun, sun);
    // Both hills are closed shapes running from the bottom-left corner along a curved ridge to the
    // bottom-right corner; the near hill, drawn second, covers the lower part of the far one.
    QPainterPath far;
    far.moveTo(rect.left(), rect.bottom());
    far.lineTo(rect.left(), rect.top() + h * 0.65);
    far.quadTo(rect.left() + w * 0.35, rect.top() + h * 0.35, rect.left() + w * 0.7, rect.top() + h * 0.6);
    far.quadTo(rect.left() + w * 0.85, rect.top() + h * 0.5, rect.right(), rect.top() + h * 0.62);
    far.lineTo(rect.right(), rect.bottom());
    painter.setBrush(scene.HillFar);
    painter.drawPath(far);
    QPainterPath near;
    near.moveTo(rect.left(), rect.bottom());
    near.lineTo(rect.left(), rect.top() + h * 0.85);
    near.quadTo(rect.left() + w * 0.5, rect.top() + h * 0.62, rect.right(), rect.top() + h * 0.8);
    near.lineTo(rect.right(), rect.bottom());
    painter.setBrush(scene.HillNear);
    painter.drawPath(near);
    painter.restore();
}

QImage ProgramMark(int size)
{
    // A premultiplied ARGB image filled with transparency lets the rounded corners show through in
    // icons.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter;
    BeginPainter(painter, image);
    const qreal s = size;
    QLinearGradient gradient(0, 0, s, s);
    gradient.setColorAt(0, Palette::Accent);
    gradient.setColorAt(1, Palette::AccentDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.2, s * 0.2);
    // Moving the origin to the centre makes each card rotate about the middle of the tile; save
    // and restore undo each rotation, so the angles -14, 0 and 14 do not add up.
    painter.translate(s / 2, s / 2);
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.rotate(-14 + 14 * i);
        const QRectF card(-s * 0.3, -s * 0.24, s * 0.6, s * 0.48);
        painter.setBrush(Qt::white);
        painter.drawRect(card);
        // The photo is inset 4% of the size inside the white card, leaving a border; variants 2, 3
        // and 4 give each card different colours.
        DrawPhoto(painter, card.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04), i + 2);
        painter.restore();
    }
    return image;
}

QFont UiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
