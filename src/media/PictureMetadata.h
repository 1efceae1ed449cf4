#pragma once

#include <QByteArray>
#include <QString>

// What a picture says about itself in its Exif, XMP and IPTC tags. Every field may be empty.
struct TPictureMetadata
{
    QString DateTaken;   // "yyyy-MM-dd hh:mm:ss" as the camera's clock showed it; no zone
    QString Camera;      // make and model
    QString Title;       // XMP title, else the IPTC object name
    QString Description; // XMP description, else the IPTC caption, else the Exif image description
    bool operator==(const TPictureMetadata &) const = default;
};

// Reads the tags of a JPEG, PNG, TIFF, WebP, HEIC or AVIF file (the last two through libheif). Raises nothing: a file
// without tags, with tags that cannot be read, or that cannot be opened gives empty fields. Safe to call from several
// threads.
TPictureMetadata ReadPictureMetadata(const QString &file);
// The same for a picture held in memory.
TPictureMetadata ReadPictureMetadata(const QByteArray &bytes);

// A capture time as Exif ("2021:06:05 14:03:07") or XMP ("2021-06-05T14:03:07+02:00", "2021-06") writes it,
// as "yyyy-MM-dd hh:mm:ss"; missing parts count from the start of the day or month. Empty when it is not a date.
QString CaptureDateText(const QString &tagText);
// One text for the make and the model tags, without the make twice when the model already starts with it.
QString CameraText(const QString &make, const QString &model);
