#pragma once

#include <QByteArray>
#include <QString>

// The two player movies kept in one file: the network player, then the local player, then the
// local player's size as a little-endian 32-bit number.
struct TPlayerMovies
{
    QByteArray Network;
    QByteArray Local;
};

// Raises EInOutError naming `origin` when the data is too short or the size does not fit.
TPlayerMovies SplitPlayerArchive(const QByteArray &data, const QString &origin);
// Reads the whole archive file; a missing or unreadable file raises EInOutError.
TPlayerMovies ReadPlayerArchive(const QString &fileName);
