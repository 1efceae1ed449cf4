/*
 * Composes a full frame of the track bar into an image and copies it to the widget. The frame
 * holds the background, the track, the thumb and, when shown, the segment handles with their cut
 * marks and the shaded cut-off parts. It draws the keyed pictures at the rectangles and pixels
 * kept by the layout and input code.
 */
#include "ZelTrackbar.h"

#include <QPainter>

namespace {
// Fixed vertical positions of the cut marks and lines, independent of the look's offsets.
constexpr int CutMarkTop = 5;
constexpr int CutLineTop = 15;
constexpr int CutLineBottom = 20;
const QColor StartCutLine(50, 101, 76);
const QColor EndCutLine(101, 50, 75);
constexpr qreal SegmentOpacity = 0.8;

qreal OpacityOf(TZelTrackbar::TVisual visual)
{
    // A handle under the pointer or in the hand stands out from the resting one.
    return visual == TZelTrackbar::TVisual::Normal ? SegmentOpacity : 1.0;
}
} // namespace

void TZelTrackbar::paintEvent(QPaintEvent *)
{
    // Drawn off screen first and shown in one step, so a drag never flickers.
    QPainter(this).drawImage(0, 0, Paint());
}

QImage TZelTrackbar::Paint() const
{
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    // The image is used only when it is switched on and loaded; an invalid BGColor gives way to
    // the palette's window colour.
    if (FLook.UseBGImage && !FLook.BGImage.isNull())
        painter.drawPixmap(canvas.rect(), FLook.BGImage);
    else
        painter.fillRect(canvas.rect(),
                         FLook.BGColor.isValid() ? FLook.BGColor.rgb() : palette().color(QPalette::Window).rgb());
    // Back to front: the track, then the thumb, then the segment, so the handles are drawn over
    // the thumb.
    painter.drawPixmap(TrackRect(), FKeyed.Track);
    painter.drawPixmap(ThumbRect().topLeft(), ThumbPicture());
    PaintSegment(painter);
    return canvas;
}

const QPixmap &TZelTrackbar::ThumbPicture() const
{
    switch (FThumbVisual) {
    case TVisual::Pressed:
        return FKeyed.TickDown;
    case TVisual::Hot:
        return FKeyed.TickHot;
    default:
        return FKeyed.TickUp;
    }
}

void TZelTrackbar::PaintSegment(QPainter &painter) const
{
    if (!FShowSegment)
        return;
    const QRect track = TrackRect();
    const QRect start = SegStartRect();
    const QRect end = SegEndRect();
    painter.setOpacity(OpacityOf(FStartVisual));
    painter.drawPixmap(start.topLeft(), FKeyed.SegmentStart);
    if (FShowCut) {
        painter.setOpacity(SegmentOpacity);
        // The start cut mark ends at the start handle's right edge, and its line sits one pixel
        // left of that edge.
        painter.drawPixmap(FStartX - FKeyed.StartCut.width(), CutMarkTop, FKeyed.StartCut);
        painter.setOpacity(1.0);
        painter.setPen(StartCutLine);
        painter.drawLine(FStartX - 1, CutLineTop, FStartX - 1, CutLineBottom);
        // Shades from the track's left end to the start handle's left edge.
        painter.fillRect(QRect(track.left(), track.top(), start.left() - track.left(), track.height()),
                         FLook.LeftBrushColor);
    }
    painter.setOpacity(OpacityOf(FEndVisual));
    painter.drawPixmap(end.topLeft(), FKeyed.SegmentEnd);
    if (FShowCut) {
        painter.setOpacity(SegmentOpacity);
        // The end cut mark and its line begin at the end handle's left edge.
        painter.drawPixmap(FEndX, CutMarkTop, FKeyed.EndCut);
        painter.setOpacity(1.0);
        painter.setPen(EndCutLine);
        painter.drawLine(FEndX, CutLineTop, FEndX, CutLineBottom);
        const int right = track.left() + track.width();
        // Shades from the end handle's right edge to the track's right end.
        const int shadeLeft = end.left() + end.width();
        painter.fillRect(QRect(shadeLeft, track.top(), right - shadeLeft, track.height()), FLook.RightBrushColor);
    }
    painter.setOpacity(1.0);
}
