/*
 * File output used by every writer: each file is built in memory and then written through
 * SaveBytes after its parent folders are created. Any failure raises EInOutError naming the path.
 */
#include "GenData.h"

#include "support/Exceptions.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

QString MakeParentFolder(const QDir &dist, const QString &relative)
{
    const QString path = dist.filePath(relative);
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw EInOutError(QStringLiteral("Cannot create the folder of %1").arg(path));
    return path;
}

void SaveBytes(const QByteArray &bytes, const QDir &dist, const QString &relative)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any previous file in place.
    QSaveFile file(MakeParentFolder(dist, relative));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

void SaveImage(const QImage &image, const QDir &dist, const QString &relative, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Without an explicit format, the lower-cased file suffix picks the encoder; for example,
    // icons/x.PNG gives png.
    const QByteArray kind = format ? QByteArray(format) : QFileInfo(relative).suffix().toLower().toLatin1();
    QImageWriter writer(&buffer, kind);
    if (kind == "jpg" || kind == "jpeg")
        writer.setQuality(90);
    if (!writer.write(image))
        throw EInOutError(QStringLiteral("Cannot encode %1: %2").arg(relative, writer.errorString()));
    SaveBytes(bytes, dist, relative);
}

void SaveIcon(const QImage &image, const QDir &dist, const QString &relative)
{
    const QImage icon =
        image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    SaveImage(icon, dist, relative, "ico");
}
