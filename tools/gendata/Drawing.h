#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

// Palette of the installation pictures.
namespace Palette {
inline const QColor Frame(44, 44, 44);
inline const QColor FrameLight(64, 64, 64);
inline const QColor FrameDark(28, 28, 28);
inline const QColor Text(225, 225, 225);
inline const QColor Accent(46, 160, 220);
inline const QColor AccentDark(24, 110, 165);
inline const QColor Olive(128, 128, 0);   // key colour of command buttons
inline const QColor Fuchsia(255, 0, 255); // key colour of window buttons
} // namespace Palette

QImage NewCanvas(QSize size, const QColor &fill, QImage::Format format = QImage::Format_RGB32);
void BeginPainter(QPainter &painter, QImage &image, bool antialias = true);
void FillVertical(QPainter &painter, const QRectF &rect, const QColor &top, const QColor &bottom);
// A little landscape standing for a photo; variant picks the colours.
void DrawPhoto(QPainter &painter, const QRectF &rect, int variant);
// The program's mark: a stack of photos on a rounded accent square.
QImage ProgramMark(int size);
QFont UiFont(int pixelSize, bool bold = false);
