#pragma once

// Small pictures carrying Exif, XMP and IPTC tags, written by exiftool as a camera or a photo program would.
#include "FFmpegTool.h"

#include <QFileInfo>
#include <QImage>

// Writes a 64 x 48 picture in the format its extension names and sets the tags ("-XMP-dc:Title=Harbour", ...).
// A ".heic" or ".avif" is encoded by heif-enc from a tagged JPEG, which hands its Exif and XMP on. Empty when it
// worked; otherwise why not.
inline QString MakeTaggedPicture(const QString &path, const QStringList &tags)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool heic = suffix == QLatin1String("heic") || suffix == QLatin1String("avif");
    const QString picture = heic ? path + QStringLiteral(".jpg") : path;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(picture, heic ? "jpeg" : nullptr))
        return QStringLiteral("Cannot write ") + picture;
    if (!tags.isEmpty())
        if (QString error = RunTool(QStringLiteral("exiftool"),
                                    QStringList{"-q", "-overwrite_original", "-m"} + tags + QStringList{picture});
            !error.isEmpty())
            return error;
    if (!heic)
        return {};
    const QString error = RunTool(QStringLiteral("heif-enc"), {"-q", "60", picture, "-o", path});
    QFile::remove(picture);
    return error;
}
