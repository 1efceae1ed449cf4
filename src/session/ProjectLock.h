#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

// Who holds a project's lock, as its lock file tells.
struct TLockHolder
{
    QString User;
    QString Host;
    QString Program;
    qint64 ProcessId = 0;
    QDateTime Since;
};

// The lock file of a project: hidden beside it, ".Trip.kp.lock" for "Trip.kp". It holds the process id, the
// program and the machine of its holder; the file's owner and time say who took it and since when.
QString ProjectLockFile(const QString &projectFile);
// "alice on studio-pc (pictavo, process 4242) since 14 Dec 2026 09:30".
QString LockHolderText(const TLockHolder &holder);

// A project open for editing, marked by its lock file while this object holds it, as office suites do, so that
// a second program opening it can warn. A lock left by a program that ended on this machine counts as free.
class TProjectLock
{
public:
    explicit TProjectLock(const QString &projectFile);
    ~TProjectLock();
    TProjectLock(const TProjectLock &) = delete;
    TProjectLock &operator=(const TProjectLock &) = delete;

    // Takes the lock unless another running program holds it. True when no other holds it, even where no lock
    // file can be written (a folder only for reading): such a project opens without a lock.
    bool TryTake();
    // Takes the lock from whoever holds it; the other program keeps running without it.
    void TakeOver();
    bool IsHeld() const;
    // The holder named in the lock file, held by this object or not; nothing without a readable lock file.
    std::optional<TLockHolder> Holder() const;
    const QString &ProjectFile() const { return FProjectFile; }

private:
    QString FProjectFile;
    std::unique_ptr<QLockFile> FLock;
    bool FHeld = false;
};
