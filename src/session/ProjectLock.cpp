#include "ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

QString ProjectLockFile(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    return file.absoluteDir().filePath(QStringLiteral(".%1.lock").arg(file.fileName()));
}

QString LockHolderText(const TLockHolder &holder)
{
    const QString user = holder.User.isEmpty() ? QStringLiteral("someone") : holder.User;
    const QString host = holder.Host.isEmpty() ? QString() : QStringLiteral(" on %1").arg(holder.Host);
    const QString program = holder.Program.isEmpty()
                                ? QStringLiteral("process %1").arg(holder.ProcessId)
                                : QStringLiteral("%1, process %2").arg(holder.Program).arg(holder.ProcessId);
    const QString since =
        holder.Since.isValid()
            ? QStringLiteral(" since %1").arg(holder.Since.toLocalTime().toString(QStringLiteral("d MMM yyyy HH:mm")))
            : QString();
    return QStringLiteral("%1%2 (%3)%4").arg(user, host, program, since);
}

TProjectLock::TProjectLock(const QString &projectFile)
    : FProjectFile(projectFile), FLock(std::make_unique<QLockFile>(ProjectLockFile(projectFile)))
{
    // Held as long as the project is open: only a holder that is gone makes it free, never its age.
    FLock->setStaleLockTime(0);
}

TProjectLock::~TProjectLock()
{
    if (FHeld)
        FLock->unlock();
}

bool TProjectLock::TryTake()
{
    if (FHeld)
        return true;
    FHeld = FLock->tryLock(0);
    return FHeld || FLock->error() != QLockFile::LockFailedError;
}

void TProjectLock::TakeOver()
{
    if (FHeld)
        return;
    // The holder's lock is its open file: once the name is gone, ours is a new file of that name.
    QFile::remove(ProjectLockFile(FProjectFile));
    FHeld = FLock->tryLock(0);
}

bool TProjectLock::IsHeld() const
{
    return FHeld;
}

std::optional<TLockHolder> TProjectLock::Holder() const
{
    TLockHolder holder;
    if (!FLock->getLockInfo(&holder.ProcessId, &holder.Host, &holder.Program))
        return std::nullopt;
    const QFileInfo file(ProjectLockFile(FProjectFile));
    holder.User = file.owner();
    holder.Since = file.lastModified();
    return holder;
}
