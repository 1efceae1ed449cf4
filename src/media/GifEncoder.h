#pragma once

#include <QByteArray>
#include <QImage>

// A GIF file of the image: a palette of up to 256 colours chosen for the picture, with one
// transparent entry when the picture has transparent parts. Raises EImageError on failure.
QByteArray EncodeGif(const QImage &image);
