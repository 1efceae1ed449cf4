#pragma once

#include <QPixmap>
#include <QString>

// A picture file scaled to fit `size`, cached by file and size; a file that cannot be read gives a
// drawn placeholder, so a missing thumbnail never breaks a tile.
QPixmap ThumbnailPixmap(const QString &fileName, const QSize &size);
// Forgets the cached copies of a file that was rewritten (a new gallery thumbnail).
void ForgetThumbnail(const QString &fileName);
