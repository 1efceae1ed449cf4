/*
 * Keeps a per-user secret key in the state folder and turns texts into HMAC-SHA256 hex digests
 * with it. OfUser reads the key file; when it is missing or malformed, a random key is written
 * through a temporary file renamed into place. If storing fails, the fresh key serves this run
 * only.
 */
#include "PublishIdentity.h"

#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <filesystem>

namespace {
constexpr int KeyBytes = 32;

QByteArray ReadKey(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // At most 64 hex digits plus a newline are read; malformed hex or a short file gives the wrong
    // size and so no key.
    const QByteArray key = QByteArray::fromHex(in.read(2 * KeyBytes + 1).trimmed());
    return key.size() == KeyBytes ? key : QByteArray();
}

QByteArray NewKey()
{
    QByteArray key(KeyBytes, Qt::Uninitialized);
    // Eight 32-bit random words fill the 32 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()), KeyBytes / 4);
    return key;
}

// Readable by the user alone from the start; a second program making its key at the same moment may win
// the rename, and then both use its key.
bool StoreKey(const QString &file, const QByteArray &key)
{
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    QTemporaryFile temporary(file + QStringLiteral(".XXXXXX"));
    // 64 hex digits and a newline, 65 bytes, must all be written.
    if (!temporary.open() || temporary.write(key.toHex() + '\n') != 2 * KeyBytes + 1 || !temporary.flush())
        return false;
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary.fileName()).toStdString(),
                            QFile::encodeName(file).toStdString(), error);
    if (error)
        return false;
    temporary.setAutoRemove(false);
    return true;
}
} // namespace

TPublishIdentity TPublishIdentity::OfUser(const QString &stateDir)
{
    const QString file = stateDir + PublishKeyName;
    if (QByteArray key = ReadKey(file); !key.isEmpty())
        return TPublishIdentity(key);
    const QByteArray key = NewKey();
    // The file is read back so that whichever key won the rename is the one used.
    if (StoreKey(file, key))
        if (QByteArray stored = ReadKey(file); !stored.isEmpty())
            return TPublishIdentity(stored);
    LogError(QStringLiteral("%1 Cannot keep the publish key in \"%2\"; republishes will not know this publish.")
                 .arg(LogTag, file));
    return TPublishIdentity(key);
}

QByteArray TPublishIdentity::Of(const QString &text) const
{
    // An empty text gets an empty digest rather than the hash of no bytes.
    return text.isEmpty() ? QByteArray() : Of(text.toUtf8());
}

QByteArray TPublishIdentity::Of(const QByteArray &bytes) const
{
    return QMessageAuthenticationCode::hash(bytes, FKey, QCryptographicHash::Sha256).toHex();
}
