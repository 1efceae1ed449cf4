#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// Writes `data` to `fileName` through a temporary file beside it; the old file is replaced only when the
// whole write succeeded. Raises EInOutError naming the file.
void WriteWholeFile(const QString &fileName, const QByteArray &data);
// The same for data made as it is written: `write` writes it all to the device and tells whether every
// write succeeded.
void WriteFileThrough(const QString &fileName, const std::function<bool(QIODevice &)> &write);
// Replaces `target` with a copy of `source`, the same way.
void ReplaceFileWithCopy(const QString &source, const QString &target);
// Creates the folder and its parents unless it exists. Raises EInOutError naming the folder.
void MakeFolderPath(const QString &folder);
