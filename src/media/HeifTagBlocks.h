#pragma once

#include <QByteArray>
#include <QString>

// The Exif and XMP blocks of the primary picture of a HEIF file (HEIC, AVIF), read with libheif, which knows
// every way such a file may place them.
struct THeifTagBlocks
{
    QByteArray Exif; // from the TIFF header on, as an Exif reader takes it
    QByteArray Xmp;
};

// Raise nothing: a file that cannot be read gives no blocks.
THeifTagBlocks ReadHeifTagBlocks(const QString &file);
THeifTagBlocks ReadHeifTagBlocks(const QByteArray &bytes);
