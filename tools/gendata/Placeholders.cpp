/*
 * Draws the installation's fixed placeholder pictures on 160x120 canvases: a blank thumbnail, a
 * movie badge and a video badge. It saves them with a 64-pixel program icon, creates the music
 * folder and writes a sectioned settings file of web addresses and a mail recipient. FramedBadge
 * supplies the shared rounded gradient frame on a transparent canvas and then lets a glyph
 * callback draw the content over it. If the music folder cannot be made, EInOutError is thrown
 * before the settings file is written.
 */
#include "Drawing.h"
#include "GenData.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"

#include <QPainterPath>
#include <functional>

namespace {
constexpr QSize PlaceholderSize(160, 120);

QImage DrawBlankThumb()
{
    QImage image = NewCanvas(PlaceholderSize, Palette::Frame);
    QPainter painter;
    BeginPainter(painter, image);
    FillVertical(painter, QRectF(QPointF(0, 0), PlaceholderSize), QColor(70, 70, 70), QColor(40, 40, 40));
    painter.setPen(QPen(QColor(120, 120, 120), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // The dashed box spans x 20 to 140 and y 16 to 104, so its centre is (80, 60), the canvas
    // centre. The plus sign's two 28-pixel strokes cross at that point.
    painter.drawRoundedRect(QRectF(20, 16, 120, 88), 6, 6);
    painter.setPen(QPen(QColor(150, 150, 150), 3));
    painter.drawLine(QPointF(80, 46), QPointF(80, 74));
    painter.drawLine(QPointF(66, 60), QPointF(94, 60));
    return image;
}

QImage FramedBadge(const QColor &top, const QColor &bottom, const std::function<void(QPainter &)> &glyph)
{
    // The canvas is ARGB and transparent, so the corners outside the rounded frame stay
    // see-through, unlike the opaque blank thumbnail.
    QImage image = NewCanvas(PlaceholderSize, Qt::transparent, QImage::Format_ARGB32);
    QPainter painter;
    BeginPainter(painter, image);
    QLinearGradient gradient(0, 0, 0, PlaceholderSize.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // The frame spans x 4 to 156 and y 4 to 112 (112 high), leaving a 4-pixel margin on every side
    // of the 160x120 canvas.
    painter.drawRoundedRect(QRectF(4, 4, 152, 112), 10, 10);
    // The glyph runs after the frame, so it draws on top. It inherits no pen and a gradient brush,
    // so each glyph sets its own pen and brush before drawing.
    glyph(painter);
    return image;
}

QImage DrawFlashBadge()
{
    return FramedBadge(QColor(220, 60, 50), QColor(140, 20, 20), [](QPainter &painter) {
        // A stylised "f" stroke, the sign of a movie item.
        QPainterPath path;
        path.moveTo(104, 30);
        path.cubicTo(70, 26, 74, 60, 72, 74);
        path.cubicTo(70, 92, 62, 96, 52, 92);
        painter.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.drawLine(QPointF(58, 58), QPointF(98, 58));
    });
}

QImage DrawVideoBadge()
{
    return FramedBadge(QColor(70, 80, 95), QColor(30, 34, 42), [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 60));
        // Sprocket holes sit at x = 12, 28, … 140, which gives nine pairs. The top row is at y 10
        // and the bottom row at y 102, ending at 110.
        for (int x = 12; x < 150; x += 16) {
            painter.drawRect(QRectF(x, 10, 8, 8));
            painter.drawRect(QRectF(x, 102, 8, 8));
        }
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(80, 60), 28, 28);
        painter.setBrush(QColor(50, 56, 66));
        // The triangle's points sit inside the white disc of radius 28 around (80, 60), forming a
        // play mark.
        painter.drawPolygon(QPolygonF({QPointF(71, 45), QPointF(71, 75), QPointF(97, 60)}));
    });
}

} // namespace

void WritePlaceholders(const QDir &dist)
{
    using namespace InstallationFiles;
    SaveImage(DrawBlankThumb(), dist, BlankThumb);
    SaveImage(DrawFlashBadge(), dist, FlashPlaceholder);
    SaveImage(DrawVideoBadge(), dist, VideoPlaceholder);
    SaveIcon(ProgramMark(64), dist, ProgramIcon);
    // The folder is created relative to dist, and a failure stops generation with the full path in
    // the message.
    if (!QDir().mkpath(dist.filePath(MusicFolder)))
        throw EInOutError(QStringLiteral("Cannot create %1").arg(dist.filePath(MusicFolder)));
    // The settings text uses CR LF line ends and bracketed sections, and is written byte for byte
    // as given.
    SaveBytes("[CorvaneURL]\r\nHelpPage=https://pictavo.example.org/help\r\n"
              "DownloadPage=https://pictavo.example.org/download\r\n"
              "UpdateServer=https://pictavo.example.org\r\n"
              // No mail server by default: the contact form then hands its message to the mail program.
              "\r\n[Mail]\r\nRecipient=support@pictavo.example.org\r\n",
              dist, UrlFile);
}
