/*
 * Renders two animated GIFs that show how a presentation opens an item. First, a pointer moves
 * over a 3x2 grid of photos to item 4. Then either the photo grows over a darkening stage
 * (zoom-in), or a page with a title bar grows out of its cell (thumbnail). Each GIF has ten
 * computed frames plus three copies of the last frame, all with the same delay.
 */
#include "Drawing.h"
#include "GenData.h"
#include "media/GifEncoder.h"
#include "platform/InstallationFiles.h"

#include <QPainterPath>

namespace {
const QSize PictureSize(200, 149);
const int Steps = 10;
// Recorded slowly; the dialog plays the pictures at five times this pace.
const int FrameDelayMs = 500;
const QRectF Stage(10, 10, 180, 129);

QRectF GridCell(int index)
{
    // The 180x129 stage gives cells 60 wide and 64.5 high, each inset 4 pixels per side. Example:
    // index 4 is column 1, row 1, giving the rectangle (74, 78.5) with size 52 × 56.5.
    const qreal width = Stage.width() / 3;
    const qreal height = Stage.height() / 2;
    return QRectF(Stage.left() + (index % 3) * width, Stage.top() + (index / 3) * height, width, height)
        .adjusted(4, 4, -4, -4);
}

void DrawGrid(QPainter &painter, int chosen)
{
    for (int i = 0; i < 6; ++i) {
        DrawPhoto(painter, GridCell(i), i);
        // Only the chosen cell gets the accent outline; passing −1 outlines none.
        if (i == chosen) {
            painter.setPen(QPen(Palette::Accent, 2));
            painter.drawRect(GridCell(i));
        }
    }
}

void DrawPointer(QPainter &painter, QPointF tip)
{
    // The path starts at the tip, so the arrow's point is exactly the position passed in.
    QPainterPath arrow(tip);
    arrow.lineTo(tip + QPointF(0, 14));
    arrow.lineTo(tip + QPointF(4, 10));
    arrow.lineTo(tip + QPointF(9, 10));
    arrow.closeSubpath();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
}

// Linear interpolation of every edge: t = 0 gives from, t = 1 gives to, and t = 0.5 gives the
// midpoint rectangle.
QRectF Between(const QRectF &from, const QRectF &to, qreal t)
{
    return QRectF(from.left() + (to.left() - from.left()) * t, from.top() + (to.top() - from.top()) * t,
                  from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t);
}

// Frame `step` of a presentation: the pointer goes to an item, then the item opens (zoom-in: it grows on the
// stage; thumbnail: its file opens in a page of its own).
QImage PresentationFrame(bool zoomIn, int step)
{
    QImage image = NewCanvas(PictureSize, Palette::FrameDark);
    QPainter painter;
    BeginPainter(painter, image);
    const int chosen = 4;
    const QPointF target = GridCell(chosen).center();
    // Steps 0 to 4 move the pointer. t = step / 4 runs 0, 0.25 … 1, so step 4 lands on the target,
    // and only that step outlines the cell.
    if (step < Steps / 2) {
        DrawGrid(painter, step == Steps / 2 - 1 ? chosen : -1);
        const qreal t = qreal(step) / (Steps / 2 - 1);
        DrawPointer(painter, QPointF(20, 130) + (target - QPointF(20, 130)) * t);
        return image;
    }
    // Steps 5 to 9 give t = (step − 4) / 5, that is 0.2 up to 1.0. The opening therefore moves at
    // once and never repeats the closed cell.
    const qreal t = qreal(step - Steps / 2 + 1) / (Steps / 2);
    if (zoomIn) {
        DrawGrid(painter, -1);
        // The shade over the grid deepens from alpha 32 at step 5 to 160 at step 9.
        painter.fillRect(Stage, QColor(0, 0, 0, int(160 * t)));
        DrawPhoto(painter, Between(GridCell(chosen), Stage.adjusted(20, 8, -20, -8), t), chosen);
    } else {
        // The page grows from the chosen cell to the full stage, with its title bar 10·t high and
        // the photo kept 20 % of the page width in from each side.
        const QRectF page = Between(GridCell(chosen), Stage, t);
        painter.fillRect(page, QColor(235, 235, 235));
        painter.fillRect(QRectF(page.left(), page.top(), page.width(), 10 * t), Palette::Accent);
        DrawPhoto(painter, page.adjusted(page.width() * 0.2, 14 * t + 4, -page.width() * 0.2, -6), chosen);
    }
    return image;
}

void WritePresentation(const QDir &dist, const QString &relative, bool zoomIn)
{
    QList<QImage> frames;
    for (int step = 0; step < Steps; ++step)
        frames.append(PresentationFrame(zoomIn, step));
    // The opened item stays a while before the show starts again.
    for (int hold = 0; hold < 3; ++hold)
        frames.append(frames.last());
    // Every frame, the repeated last ones included, gets the same delay.
    SaveBytes(EncodeAnimatedGif(frames, FrameDelayMs), dist, relative);
}
} // namespace

void WritePresetPictures(const QDir &dist)
{
    WritePresentation(dist, InstallationFiles::PresetZoomInPicture, true);
    WritePresentation(dist, InstallationFiles::PresetThumbnailPicture, false);
}
