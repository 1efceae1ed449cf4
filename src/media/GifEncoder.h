#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A GIF file of the image: a palette of up to 256 colours chosen for the picture, with one
// transparent entry when the picture has transparent parts. Raises EImageError on failure.
QByteArray EncodeGif(const QImage &image);
// An animated GIF that loops for ever: every frame (all of the first frame's size) with its own
// palette, shown for `delayMs` milliseconds (in steps of 10). Raises EImageError on failure.
QByteArray EncodeAnimatedGif(const QList<QImage> &frames, int delayMs);
