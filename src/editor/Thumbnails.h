#pragma once

#include <QPixmap>
#include <QSet>
#include <QString>

// Picture files scaled for the editor's tiles, kept in the pixmap cache by file and size; a file that
// cannot be read gives a drawn placeholder, so a missing thumbnail never breaks a tile. The editor
// screen owns one and lends it to its lists; its entries leave the pixmap cache with it.
class TThumbnailCache
{
public:
    TThumbnailCache() = default;
    TThumbnailCache(const TThumbnailCache &) = delete;
    TThumbnailCache &operator=(const TThumbnailCache &) = delete;
    ~TThumbnailCache();

    // The file scaled to fit `size`.
    QPixmap Pixmap(const QString &fileName, const QSize &size);
    // Forgets the cached copies of a file that was rewritten (a new gallery thumbnail).
    void Forget(const QString &fileName);

private:
    QSet<QString> FKeys;
};
