#pragma once

// JPEG pictures read and written by libjpeg itself: straight into and out of the 32-bit pixels the pictures are
// kept in, without Qt's conversions, and at any of libjpeg's reduced decoding scales.
#include <QImage>
#include <optional>

class QIODevice;

// Decodes the JPEG read from `source` at numerator/8 of its stored size with libjpeg's reduced decode (any
// numerator from 1 to 8), as stored: the orientation tag is left to the caller. The result is Format_RGB32.
// Returns nothing for the colour spaces it leaves to Qt's reader (CMYK). Raises EImageError with the reason;
// a file that ends before its end marker raises "the JPEG data is cut off.".
std::optional<QImage> DecodeJpeg(QIODevice &source, int numerator);

// Writes a Format_RGB32 picture to `target` as Qt's JPEG writer does by default (quality 75, the picture's
// resolution in the header). A failed write shows on the device, as with Qt's writer.
void EncodeJpeg(const QImage &image, QIODevice &target);
