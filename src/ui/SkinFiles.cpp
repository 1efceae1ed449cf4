/*
 * Reads skin bitmaps through QImageReader and turns a missing or undecodable file into an
 * ESkinLoadError that names the file and gives the reader's reason. Keyed bitmaps also have their
 * key colour masked out.
 */
#include "SkinFiles.h"

#include <QBitmap>
#include <QFileInfo>
#include <QImageReader>

QPixmap LoadSkinBitmap(const QString &fileName)
{
    // Checked first so that a missing file gets its own message rather than the reader's error.
    if (!QFileInfo::exists(fileName))
        throw ESkinLoadError(QStringLiteral("Cannot load skin file \"%1\": the file does not exist").arg(fileName));
    QImageReader reader(fileName);
    const QImage image = reader.read();
    if (image.isNull())
        throw ESkinLoadError(QStringLiteral("Cannot load skin file \"%1\": %2").arg(fileName, reader.errorString()));
    return QPixmap::fromImage(image);
}

QPixmap WithTransparentKey(const QPixmap &pixmap, const QColor &key)
{
    // The mask is set on a copy, so the pixmap passed in stays unmasked.
    QPixmap keyed = pixmap;
    keyed.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
    return keyed;
}

QPixmap LoadKeyedSkinBitmap(const QString &fileName, const QColor &key)
{
    return WithTransparentKey(LoadSkinBitmap(fileName), key);
}

QPixmap LoadOptionalSkinBitmap(const QString &fileName)
{
    // A file that exists but cannot be read still raises.
    return QFileInfo::exists(fileName) ? LoadSkinBitmap(fileName) : QPixmap();
}
