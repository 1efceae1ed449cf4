/*
 * For each preloader name that InstallationFiles lists, writes a one-frame 120x120 movie in the
 * preloader's background colour and a 120x90 preview picture. In the preview, the matching drawing
 * function paints its indicator at the centre over a vertical gradient. Looks maps each name to
 * its background and drawing. The lookup uses at, so a listed name with no entry in the map throws
 * std::out_of_range and stops generation.
 */
#include "Drawing.h"
#include "GenData.h"
#include "MovieWriter.h"
#include "platform/InstallationFiles.h"

#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>

namespace {
constexpr QSize PreloaderStage(120, 120);
constexpr QSize PictureSize(120, 90);

using TPreloaderDrawing = std::function<void(QPainter &, QPointF centre)>;

struct TPreloaderLook
{
    QColor Background;
    TPreloaderDrawing Draw;
};

void SpinnerDots(QPainter &painter, QPointF centre)
{
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 10; ++i) {
        // Ten dots are spaced 36 degrees apart. Alpha rises by 21 per dot, from 40 to 229, so the
        // brightness fades round the circle like a spinner's tail.
        const qreal angle = i * 2 * M_PI / 10;
        painter.setBrush(QColor(255, 255, 255, 40 + 21 * i));
        // Each dot lies 24 pixels from the centre and has a radius of 4.5.
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * 24, 4.5, 4.5);
    }
}

void ProgressBar(QPainter &painter, QPointF centre)
{
    // The track is 88 by 10 pixels, centred on the given point. The label is drawn in the 16
    // pixels just below it.
    const QRectF track(centre.x() - 44, centre.y() - 5, 88, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawRoundedRect(track, 5, 5);
    painter.setBrush(Qt::white);
    // The filled part is 0.62 of 88, about 54.6 pixels, which matches the fixed "62%" label.
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * 0.62, track.height()), 5, 5);
    painter.setFont(UiFont(11, true));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(track.left(), track.bottom() + 4, track.width(), 16), Qt::AlignCenter,
                     QStringLiteral("62%"));
}

void ArcRing(QPainter &painter, QPointF centre)
{
    const QRectF ring(centre.x() - 24, centre.y() - 24, 48, 48);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 50), 6));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree. The arc starts at 90 degrees (twelve o'clock),
    // and the negative span sweeps 250 degrees clockwise over the faint full ring.
    painter.drawArc(ring, 90 * 16, -250 * 16);
}

void BouncingDots(QPainter &painter, QPointF centre)
{
    painter.setPen(Qt::NoPen);
    // The lifts offset the three dots vertically. They sit at x −20, 0 and +20 from the centre,
    // with alpha 255, 195 and 135.
    const qreal lift[] = {6, -6, 2};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(QColor(255, 255, 255, 255 - 60 * i));
        painter.drawEllipse(centre + QPointF(-20 + 20 * i, lift[i]), 7, 7);
    }
}

void PulseRings(QPainter &painter, QPointF centre)
{
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        painter.setPen(QPen(QColor(255, 255, 255, 220 - 70 * i), 3));
        // Ring radii are 10, 21 and 32, with alpha 220, 150 and 80. The outer ring spans y 13 to
        // 77 about the 45-pixel centre of the 90-pixel-high preview.
        painter.drawEllipse(centre, 10.0 + 11 * i, 10.0 + 11 * i);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 5, 5);
}

const std::map<QString, TPreloaderLook> &Looks()
{
    // The static map is built once, on the first call, and every later call returns the same
    // table.
    static const std::map<QString, TPreloaderLook> looks = {
        {"Cirle", {QColor(32, 36, 44), SpinnerDots}},  {"Bar", {QColor(24, 110, 165), ProgressBar}},
        {"Ring", {QColor(60, 40, 80), ArcRing}},       {"Dots", {QColor(190, 80, 60), BouncingDots}},
        {"Pulse", {QColor(30, 120, 100), PulseRings}},
    };
    return looks;
}

QImage Picture(const TPreloaderLook &look)
{
    QImage image = NewCanvas(PictureSize, look.Background);
    QPainter painter;
    BeginPainter(painter, image);
    // The gradient runs from the background lightened to 125 % at the top down to the plain
    // background at the bottom.
    FillVertical(painter, QRectF(QPointF(0, 0), PictureSize), look.Background.lighter(125), look.Background);
    look.Draw(painter, QPointF(PictureSize.width() / 2.0, PictureSize.height() / 2.0));
    return image;
}
} // namespace

void WritePreloaders(const QDir &dist)
{
    for (const QString &name : InstallationFiles::Preloaders()) {
        const TPreloaderLook &look = Looks().at(name);
        const QString base = InstallationFiles::PreloaderFolder + name;
        // The movie uses the 120x120 stage, while the preview picture is 120x90; both share the
        // base path and differ only by extension.
        SaveMovie({PreloaderStage, look.Background, true, 9, false, name + QStringLiteral(" preloader")}, dist,
                  base + QStringLiteral(".swf"));
        SaveImage(Picture(look), dist, base + QStringLiteral(".jpg"));
    }
}
