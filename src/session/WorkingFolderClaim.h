#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// This program's own working folder: a numbered folder in the working folders' root ("1", "2", ...), held
// by a lock file beside it ("1.lock") for as long as the program runs, so no second program uses it. A
// folder whose lock is stale was left by a program that ended without removing it: one that holds a recovery
// copy of its project is held here too until it is recovered or discarded; any other is removed.
class TWorkingFolderClaim
{
public:
    // Raises EInOutError when the root or a lock file cannot be made.
    explicit TWorkingFolderClaim(const QString &root);
    // Drops the locks. A left-over folder kept for a recovered project is removed first; one neither
    // recovered nor discarded stays for the next start.
    ~TWorkingFolderClaim();
    TWorkingFolderClaim(const TWorkingFolderClaim &) = delete;
    TWorkingFolderClaim &operator=(const TWorkingFolderClaim &) = delete;

    // With a trailing separator; not created here.
    QString Folder() const { return FFolder; }
    // The left-over folders holding a recovery copy, the most recently written first.
    QStringList LeftOver() const;
    // Deletes a left-over folder and drops its lock.
    void Discard(const QString &folder);
    // The project recovered from the folder may refer to its files: it stays until this program ends.
    void KeepUntilEnd(const QString &folder);

private:
    struct TLeftOver
    {
        QString Folder;
        std::unique_ptr<QLockFile> Lock;
        bool Kept = false;
    };

    TLeftOver *Find(const QString &folder);

    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    std::vector<TLeftOver> FLeftOver;
};
