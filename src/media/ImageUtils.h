#pragma once

#include "support/Exceptions.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

class EImageError : public Exception
{
    using Exception::Exception;
};

// Pictures with more pixels are refused before decoding.
inline constexpr qint64 MaxImagePixels = 200'000'000;
// Larger picture files are refused unread: even uncompressed, the largest picture fits in this.
inline constexpr qint64 MaxImageFileBytes = MaxImagePixels * 4 + 1024 * 1024;
// Empty for a picture of `size` within MaxImagePixels; else the reason it is refused.
QString PixelLimitFailure(QSize size);
// The largest side of an output box; the largest the setting dialogs offer (the movie's stage) fits.
inline constexpr int MaxBoxSide = 2000;

// The size a picture of `source` size gets in `box`: fitted with the aspect kept (halves rounded to
// even), or the source's own size for a 0 x 0 box.
QSize FittedSize(QSize source, QSize box);

// Every helper recognises the source's format by content, turns it upright by its orientation tag,
// and raises EImageError on any failure. They are safe to call from several threads at once.

// The upright size, read from the file's header without decoding the pixels.
QSize GetImageSize(const QString &file);
// Writes the source fitted into the box (0 x 0 keeps its size); returns the written size.
QSize ScaleImageToFit(const QString &source, const QString &target, int boxWidth, int boxHeight);
// Writes the source stretched to exactly width x height; returns the written size.
QSize StretchImage(const QString &source, const QString &target, int width, int height);
// The format a picture named so is written in ("png", "jpeg", "gif", "bmp", "tiff", "webp"); empty for other names.
QByteArray ImageFormatOfName(const QString &target);
// Writes the image in the format named by the target's extension: .png, .jpg/.jpeg, .gif, .bmp, .tif, .webp.
void SaveImageByExtension(const QImage &image, const QString &target);
// Puts a copy of the source at the target in the format the target's extension names: the file itself when it
// already holds that format, else the picture written anew at its own size.
void CopyImageAs(const QString &source, const QString &target);
// Writes the image in `format` ("jpeg", "bmp", "png", "gif", "tiff") whatever the target's name.
void SaveImageAs(const QImage &image, const QString &target, const QByteArray &format);

struct TFitOutput
{
    QString Target;
    int BoxWidth = 0;
    int BoxHeight = 0;
};

// Decodes the source once and writes every output from that decode, each fitted as ScaleImageToFit does.
// The picture is first turned `quarterTurns` quarter turns clockwise (negative: counter-clockwise).
void ScaleImageToFitMany(const QString &source, const std::vector<TFitOutput> &outputs, int quarterTurns = 0);
