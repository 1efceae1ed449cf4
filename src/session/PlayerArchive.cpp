/*
 * Splits the player archive by reading the local player's size from the last four bytes. The body
 * before those bytes holds the network player, followed by that many bytes of local player.
 * Reading a file and splitting bytes are kept apart, so the split also works on data from
 * elsewhere.
 */
#include "PlayerArchive.h"

#include "support/Exceptions.h"

#include <QFile>
#include <QtEndian>

TPlayerMovies SplitPlayerArchive(const QByteArray &data, const QString &origin)
{
    constexpr qsizetype SizeField = 4;
    if (data.size() < SizeField)
        throw EInOutError(
            QStringLiteral("The player archive \"%1\" is damaged: it is shorter than 4 bytes").arg(origin));
    // Example: 110 bytes ending in size 30 give a body of 106, Network as bytes 0 to 75 and Local
    // as bytes 76 to 105.
    const quint32 localSize = qFromLittleEndian<quint32>(data.constData() + data.size() - SizeField);
    const qsizetype body = data.size() - SizeField;
    // A size equal to the body is allowed and leaves Network empty.
    if (localSize > quint64(body))
        throw EInOutError(
            QStringLiteral("The player archive \"%1\" is damaged: it names a player of %2 bytes in %3 bytes")
                .arg(origin)
                .arg(localSize)
                .arg(body));
    return {data.left(body - localSize), data.mid(body - localSize, localSize)};
}

TPlayerMovies ReadPlayerArchive(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Cannot load the player movies from \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray data = file.readAll();
    // readAll returns whatever it got even on a read error, so the error is checked separately.
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(
            QStringLiteral("Cannot load the player movies from \"%1\": %2").arg(fileName, file.errorString()));
    return SplitPlayerArchive(data, fileName);
}
