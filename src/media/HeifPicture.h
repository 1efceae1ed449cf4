#pragma once

#include "HeifKind.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

struct heif_context;
struct heif_image_handle;
class QIODevice;

// The primary picture of a HEIF file (HEIC, HEIF or AVIF), read with libheif. Sizes and pixels are upright:
// the file's own rotation and mirroring (irot/imir) are applied, and an orientation tag in its EXIF block is
// ignored, since those files repeat the turn there. Raises EImageError with libheif's reason.
class THeifPicture
{
public:
    explicit THeifPicture(QByteArray data);
    ~THeifPicture();
    THeifPicture(const THeifPicture &) = delete;
    THeifPicture &operator=(const THeifPicture &) = delete;

    QSize Size() const { return FSize; }
    // The pixels in Format_RGB32, or Format_ARGB32_Premultiplied with an alpha channel, from the file's
    // thumbnail picture when that covers `needed`, else from the picture; an opaque one at the smallest halving
    // (down to an eighth) that still covers `needed`.
    QImage Decode(QSize needed) const;

private:
    void Release();
    QImage DecodeOpaque(heif_image_handle *handle, QSize needed) const;
    QImage DecodeThroughLibheif(heif_image_handle *handle) const;
    heif_image_handle *ThumbnailCovering(QSize needed) const;

    QByteArray FData; // libheif reads from it without a copy
    heif_context *FContext = nullptr;
    heif_image_handle *FPrimary = nullptr;
    QSize FSize;
};
