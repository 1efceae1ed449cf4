#pragma once

#include <QIODevice>
#include <QString>

// Streams the whole of `source` onto the end of what was written to `target` and returns its length.
// Raises the file layer's error naming the file that could not be read or written.
qint64 AppendFile(QIODevice &target, const QString &source);
// Streams `size` bytes of `source` from its current position into `target`.
void CopyBytes(QIODevice &source, QIODevice &target, qint64 size);
// Writes `target` anew as a streamed copy of `source`, without waiting for the disk. A file already there
// is removed first, so a copy of it that is running keeps its own bytes.
void CopyFileFresh(const QString &source, const QString &target);
