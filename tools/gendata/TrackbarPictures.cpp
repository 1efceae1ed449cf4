/*
 * Draws the track bar's bitmaps and saves each one as a 24-bit BMP in the track bar folder. They
 * are the track, the segment start and end brackets, a pin for each of four tick states, and the
 * two cut marks. Each piece is drawn hard-edged on its key colour, black for handles and ticks and
 * light grey for cut marks, which the track bar turns transparent.
 */
#include "Drawing.h"
#include "GenData.h"
#include "platform/InstallationFiles.h"

#include <QPainterPath>

namespace {
// Key colours the track bar makes transparent.
const QColor HandleKey(0, 0, 0);
const QColor CutKey(231, 231, 231);

QImage Track()
{
    // The 260x15 track has a 9-pixel groove from y 3 to 12, shading from dark to lighter. A dark
    // line at y 3 and a light line at y 11 border it.
    QImage image = NewCanvas({260, 15}, QColor(30, 30, 30));
    QPainter painter;
    BeginPainter(painter, image, false);
    FillVertical(painter, QRectF(0, 3, 260, 9), QColor(22, 22, 22), QColor(58, 58, 58));
    painter.setPen(QColor(16, 16, 16));
    painter.drawLine(0, 3, 259, 3);
    painter.setPen(QColor(84, 84, 84));
    painter.drawLine(0, 11, 259, 11);
    return image;
}

// A bracket on the track: its bar stands on the cut, its arms reach over the part cut off.
QImage SegmentHandle(bool start)
{
    QImage image = NewCanvas({11, 19}, HandleKey);
    QPainter painter;
    BeginPainter(painter, image, false);
    const QColor face(72, 190, 120);
    const QColor edge(36, 120, 72);
    // The start bracket puts its bar at x 6 to 10, with arms reaching left over x 0 to 5. The end
    // bracket mirrors this, with the bar at x 0 to 4 and arms over x 5 to 10.
    const int bar = start ? 6 : 0;
    painter.fillRect(bar, 0, 5, 19, edge);
    painter.fillRect(bar + 1, 1, 3, 17, face);
    const int arm = start ? 0 : 5;
    painter.fillRect(arm, 0, 6, 3, edge);
    painter.fillRect(arm, 16, 6, 3, edge);
    return image;
}

// A pin pointing down at the position; the states differ in colour only.
QImage Tick(const QColor &face)
{
    QImage image = NewCanvas({11, 18}, HandleKey);
    QPainter painter;
    BeginPainter(painter, image, false);
    QPainterPath pin;
    // Half-pixel coordinates put the one-pixel outline on pixel centres, so the unsmoothed pen
    // hits whole pixels. The point ends at (5.5, 17.5) on the 11x18 canvas.
    pin.moveTo(0.5, 0.5);
    pin.lineTo(10.5, 0.5);
    pin.lineTo(10.5, 11.5);
    pin.lineTo(5.5, 17.5);
    pin.lineTo(0.5, 11.5);
    pin.closeSubpath();
    // The outline is the face darkened by 170 % and the top highlight is the face lightened to 130
    // %, so every state keeps the same shading.
    painter.setPen(face.darker(170));
    painter.setBrush(face);
    painter.drawPath(pin);
    painter.setPen(face.lighter(130));
    painter.drawLine(2, 2, 8, 2);
    return image;
}

// A small downward wedge over the cut.
QImage CutMark(const QColor &colour)
{
    QImage image = NewCanvas({11, 9}, CutKey);
    QPainter painter;
    BeginPainter(painter, image, false);
    painter.setPen(colour.darker(130));
    painter.setBrush(colour);
    painter.drawPolygon(QPolygon({QPoint(1, 1), QPoint(9, 1), QPoint(5, 7)}));
    return image;
}
} // namespace

void WriteTrackbarPictures(const QDir &dist)
{
    const QString folder = InstallationFiles::TrackbarFolder;
    const auto save = [&](const QImage &image, const char *name) {
        // Converting to RGB888 drops any alpha channel, so the saved BMP holds only colour and the
        // key pixels.
        SaveImage(image.convertToFormat(QImage::Format_RGB888), dist, folder + QLatin1String(name), "bmp");
    };
    save(Track(), "TRACK.bmp");
    save(SegmentHandle(true), "SEGMENTSTART.bmp");
    save(SegmentHandle(false), "SEGMENTEND.bmp");
    save(Tick(QColor(205, 205, 205)), "TICKUP.bmp");
    save(Tick(Palette::Accent), "TICKDOWN.bmp");
    save(Tick(QColor(245, 245, 245)), "TICKHOT.bmp");
    save(Tick(QColor(110, 110, 110)), "TICKDISABLE.bmp");
    save(CutMark(QColor(50, 101, 76)), "STARTCUT.bmp");
    save(CutMark(QColor(101, 50, 75)), "ENDCUT.bmp");
}
