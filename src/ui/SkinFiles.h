#pragma once

#include "support/Exceptions.h"

#include <QColor>
#include <QPixmap>
#include <QString>

// A skin bitmap that is missing or cannot be decoded.
class ESkinLoadError : public Exception
{
    using Exception::Exception;
};

// Transparent key colours of the skinned buttons.
inline const QColor OliveKey(128, 128, 0);
inline const QColor FuchsiaKey(255, 0, 255);

// Reads one skin bitmap; raises ESkinLoadError naming the file when it is missing or unreadable.
QPixmap LoadSkinBitmap(const QString &fileName);
// Same, with every pixel of `key` made transparent.
QPixmap LoadKeyedSkinBitmap(const QString &fileName, const QColor &key);
QPixmap WithTransparentKey(const QPixmap &pixmap, const QColor &key);
// Same, but a file that does not exist gives an empty pixmap (the optional title icon).
QPixmap LoadOptionalSkinBitmap(const QString &fileName);
