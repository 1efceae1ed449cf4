#pragma once

#include <QByteArray>
#include <QString>

// Writes `data` to `fileName` through a temporary file beside it; the old file is replaced only when the
// whole write succeeded. Raises EInOutError naming the file.
void WriteWholeFile(const QString &fileName, const QByteArray &data);
// Replaces `target` with a copy of `source`, the same way.
void ReplaceFileWithCopy(const QString &source, const QString &target);
