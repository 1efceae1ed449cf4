#include "MakeItemFacts.h"

#include <QFileInfo>
#include <QImageReader>

QDateTime ItemTakenTime(const QString &file)
{
    return QFileInfo(file).lastModified();
}

QString PictureCaption(const QString &file)
{
    QImageReader reader(file);
    // A JPEG comment mostly names the program that wrote the file; its caption lives in its metadata.
    if (reader.format() == "jpeg")
        return {};
    for (const char *key : {"Description", "Title", "Comment"})
        if (const QString text = reader.text(QLatin1String(key)).trimmed(); !text.isEmpty())
            return text;
    return {};
}
