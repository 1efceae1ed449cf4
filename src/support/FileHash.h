#pragma once

#include <QByteArray>
#include <QString>

// The SHA-256 of the file's bytes as 64 lower-case hex digits, read in pieces so a large video never sits
// whole in memory. Raises EInOutError naming the file when it cannot be read.
QByteArray Sha256OfFile(const QString &fileName);
// The SHA-256 of `data`, the same way.
QByteArray Sha256OfBytes(const QByteArray &data);
