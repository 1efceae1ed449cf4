#include "OutputFolderLock.h"

#include "support/Exceptions.h"
#include "support/FileHash.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The same folder by another path (a link, "..") takes the same lock once the folder exists.
QString FolderKey(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

QString LockPath(const QString &stateDir, const QString &outputFolder)
{
    const QString folder = stateDir + QStringLiteral("Publishing/");
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(folder));
    return folder + QString::fromLatin1(Sha256OfBytes(FolderKey(outputFolder).toUtf8()).left(32)) +
           QStringLiteral(".lock");
}
} // namespace

TOutputFolderLock::TOutputFolderLock(const QString &stateDir, const QString &outputFolder)
    : FLock(LockPath(stateDir, outputFolder))
{
    // only a lock whose program is gone is stale, never one held for a long publish
    FLock.setStaleLockTime(0);
    if (FLock.tryLock(0))
        return;
    if (FLock.error() == QLockFile::LockFailedError)
        throw EInOutError(QStringLiteral("Another publish into \"%1\" is running. Please wait until it has ended, "
                                         "then publish again.")
                              .arg(QDir::toNativeSeparators(outputFolder)));
    throw EInOutError(QStringLiteral("Cannot lock the output folder \"%1\" for the publish.")
                          .arg(QDir::toNativeSeparators(outputFolder)));
}
