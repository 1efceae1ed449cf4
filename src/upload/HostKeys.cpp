/*
 * Helpers for the SSH host keys that libcurl hands over: the fingerprint shown to the user, the
 * known_hosts line for a key, and appending that line to a known_hosts file. KnownHostsLine reads
 * the key type out of the blob itself, so a line needs only the host, port and blob the server
 * sent.
 */
#include "HostKeys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {
// The key blob starts with its type name ("ssh-ed25519", ...) behind a 32-bit length.
QByteArray KeyTypeName(const QByteArray &blob)
{
    if (blob.size() < 4)
        return {};
    // The length is big-endian, as in the SSH wire form: e.g. a length of 11 is followed by the 11
    // bytes of "ssh-ed25519". A length longer than the bytes behind it gives an empty name, so
    // nothing past the blob is read.
    const quint32 length = qFromBigEndian<quint32>(blob.constData());
    if (length > quint32(blob.size() - 4))
        return {};
    return blob.mid(4, length);
}
} // namespace

EUnknownHostKey::EUnknownHostKey(const QString &host, int port, const QString &fingerprint)
    : Exception(QStringLiteral("The server %1 (port %2) is not known yet: its host key has the fingerprint %3. "
                               "Accept it only if the server's owner confirms this fingerprint.")
                    .arg(host)
                    .arg(port)
                    .arg(fingerprint)),
      FFingerprint(fingerprint)
{
}

QString HostKeyFingerprint(const QByteArray &blob)
{
    // The 32 hash bytes make 44 base64 characters; leaving off the one "=" gives 43.
    const QByteArray hash = QCryptographicHash::hash(blob, QCryptographicHash::Sha256);
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(hash.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QByteArray KnownHostsLine(const THostKey &key)
{
    // E.g. host srv on port 2222 gives "[srv]:2222"; on port 22 the bare host.
    const QByteArray host =
        key.Port == 22 ? key.Host.toUtf8() : "[" + key.Host.toUtf8() + "]:" + QByteArray::number(key.Port);
    return host + ' ' + KeyTypeName(key.Blob) + ' ' + key.Blob.toBase64() + '\n';
}

QString UserKnownHostsFile()
{
    return QDir::homePath() + QStringLiteral("/.ssh/known_hosts");
}

void RememberHostKey(const QString &knownHostsFile, const THostKey &key)
{
    const QString folder = QFileInfo(knownHostsFile).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot make the folder \"%1\".").arg(folder));
    QFile file(knownHostsFile);
    // ReadWrite is needed to read back the last byte; Append still makes every write land at the
    // end, whatever the seek below did.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(knownHostsFile, file.errorString()));
    // A last line without its end would run into the new one.
    QByteArray line = KnownHostsLine(key);
    // An empty file needs no separator, and a failed seek or read adds none.
    if (file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n")
        line.prepend('\n');
    if (file.write(line) != line.size() || !file.flush())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(knownHostsFile, file.errorString()));
}
