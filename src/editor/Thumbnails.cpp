/*
 * Loads picture files scaled to a tile size and stores them in the application-wide QPixmapCache
 * under a key of file name and size. Every key this object inserts is also recorded in FKeys, so
 * Forget can drop all sizes of one file and the destructor can drop everything it added.
 * Unreadable files and empty names get a dashed placeholder of the full size, which is cached like
 * a real thumbnail until Forget.
 */
#include "Thumbnails.h"

#include "EditorStyle.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

namespace {
QPixmap Placeholder(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(EditorStyle::Tile);
    QPainter painter(&pixmap);
    painter.setPen(QPen(EditorStyle::Muted, 1, Qt::DashLine));
    // The rectangle is shrunk by one pixel so the right and bottom edges of the border fall inside
    // the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}
} // namespace

TThumbnailCache::~TThumbnailCache()
{
    for (const QString &key : std::as_const(FKeys))
        QPixmapCache::remove(key);
}

QPixmap TThumbnailCache::Pixmap(const QString &fileName, const QSize &size)
{
    // For example "a.jpg|128x96"; each size of a file gets its own entry.
    const QString key = QStringLiteral("%1|%2x%3").arg(fileName).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    QImage image = fileName.isEmpty() ? QImage() : reader.read();
    pixmap = image.isNull() ? Placeholder(size)
                            : QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPixmapCache::insert(key, pixmap);
    FKeys.insert(key);
    return pixmap;
}

void TThumbnailCache::Forget(const QString &fileName)
{
    // The separator in the prefix keeps "a.jpg" from also matching keys of "a.jpg2".
    const QString prefix = fileName + "|";
    for (auto key = FKeys.begin(); key != FKeys.end();) {
        if (key->startsWith(prefix)) {
            QPixmapCache::remove(*key);
            key = FKeys.erase(key);
        } else {
            ++key;
        }
    }
}
