/*
 * Decides an item's kind by extension (movie, then video, otherwise picture) and, for a local
 * file, checks that it exists, is a regular file and, for a picture, has a size that can be read.
 */
#include "ItemKind.h"

#include "ImageUtils.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"

#include <QFileInfo>

TItemKind CheckedItemKind(const QString &fileName)
{
    const TItemKind kind = IsSwfFile(fileName)     ? TItemKind::Movie
                           : IsVideoFile(fileName) ? TItemKind::Video
                                                   : TItemKind::Picture;
    // A web address is classified by its extension alone.
    if (IsWebAddress(fileName))
        return kind;
    const QFileInfo info(fileName);
    // Two checks so the message tells a missing path from one that is not a regular file.
    if (!info.exists())
        throw EInOutError(QStringLiteral("The item file \"%1\" does not exist.").arg(fileName));
    if (!info.isFile())
        throw EInOutError(QStringLiteral("The item file \"%1\" is not a regular file.").arg(fileName));
    if (kind == TItemKind::Picture)
        GetImageSize(fileName); // raises for anything but a picture in a known format
    return kind;
}
