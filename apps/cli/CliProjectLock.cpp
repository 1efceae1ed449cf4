/*
 * Takes project file locks for commands that write, keeping every lock taken in a static list
 * until the program ends. SetTakeProjectLocks holds the --force choice, which
 * LockProjectForWriting reads when another program already holds a lock: without --force it raises
 * naming the holder, with it the lock is taken over.
 */
#include "CliProjectLock.h"

#include "session/ProjectLock.h"
#include "support/Exceptions.h"

#include <QFileInfo>
#include <memory>
#include <vector>

namespace {
bool TakeLocks = false;

// Held to the end of the run; their files go with them.
std::vector<std::unique_ptr<TProjectLock>> &HeldLocks()
{
    static std::vector<std::unique_ptr<TProjectLock>> locks;
    return locks;
}
} // namespace

void SetTakeProjectLocks(bool take)
{
    TakeLocks = take;
}

void LockProjectForWriting(const QString &projectFile)
{
    auto lock = std::make_unique<TProjectLock>(projectFile);
    if (!lock->TryTake()) {
        // The holder is read before deciding, so the error can name it; when no holder is known,
        // the text says "another program".
        const std::optional<TLockHolder> holder = lock->Holder();
        if (!TakeLocks)
            throw Exception(QStringLiteral("%1 is open in another program: %2. Close it there first, or use --force "
                                           "to change it all the same.")
                                .arg(QFileInfo(projectFile).fileName(),
                                     holder ? LockHolderText(*holder) : QStringLiteral("another program")));
        lock->TakeOver();
    }
    // Only a lock this process holds is kept: when it was refused, the throw above leaves first.
    HeldLocks().push_back(std::move(lock));
}
