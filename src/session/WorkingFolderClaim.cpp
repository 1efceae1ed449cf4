/*
 * Claims a numbered working folder under a root by taking the lock file beside it. The constructor
 * first tries every numbered entry already present. A lock it can take means the owning program is
 * gone: that folder is held with its lock as a left-over when it contains a recovery copy, and
 * deleted otherwise. It then takes the lowest number not held as a left-over whose lock it gets
 * and whose folder does not exist. Discard and KeepUntilEnd act on left-overs through Find.
 */
#include "WorkingFolderClaim.h"

#include "Workspace.h"
#include "platform/AppPaths.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace {
// Upper bound of the search for a free number; the constructor raises when none of 1 to 10000 can
// be claimed.
constexpr int MostFolders = 10000;

QString FolderOf(const QString &root, int number)
{
    return root + QString::number(number) + QLatin1Char('/');
}

// Null when another running program holds the lock.
std::unique_ptr<QLockFile> TakeLock(const QString &root, int number)
{
    auto lock = std::make_unique<QLockFile>(root + QString::number(number) + QStringLiteral(".lock"));
    // Held for the whole run: only a lock whose program is gone is stale, never an old one.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    // A lock held by another program reports LockFailedError and gives null; any other error, such
    // as an unwritable root, raises.
    if (lock->error() != QLockFile::LockFailedError)
        throw EInOutError(QStringLiteral("Cannot lock the working folder \"%1\"").arg(FolderOf(root, number)));
    return nullptr;
}

// The numbers of the folders and lock files in the root.
std::set<int> NumbersInUse(const QString &root)
{
    // Names of one to five digits, with or without ".lock", so folder "7" and "7.lock" both give
    // 7; other entries are ignored.
    static const QRegularExpression name(QStringLiteral("^([0-9]{1,5})(\\.lock)?$"));
    std::set<int> numbers;
    for (const QString &entry : QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (const QRegularExpressionMatch match = name.match(entry); match.hasMatch())
            numbers.insert(match.captured(1).toInt());
    return numbers;
}

QDateTime RecoveryCopyTime(const QString &folder)
{
    return QFileInfo(folder + TWorkspace::RecoveryCopyName).lastModified();
}
} // namespace

TWorkingFolderClaim::TWorkingFolderClaim(const QString &root)
{
    const QString folders = WithTrailingSeparator(root);
    MakeFolderPath(folders);
    const std::set<int> inUse = NumbersInUse(folders);
    std::set<int> leftOver;
    for (const int number : inUse) {
        std::unique_ptr<QLockFile> lock = TakeLock(folders, number);
        // A lock that cannot be taken belongs to a running program, whose folder is left alone.
        if (!lock)
            continue;
        const QString folder = FolderOf(folders, number);
        if (QFileInfo::exists(folder + TWorkspace::RecoveryCopyName)) {
            FLeftOver.push_back({folder, std::move(lock)});
            leftOver.insert(number);
        } else if (QFileInfo::exists(folder) && !DeleteFolderTree(folder)) {
            LogError(QStringLiteral("%1 Cannot delete the working folder \"%2\"").arg(LogTag, folder));
        }
    }
    for (int number = 1; number <= MostFolders && !FLock; ++number) {
        // Left-over numbers are skipped: their locks are already held in FLeftOver.
        if (leftOver.count(number))
            continue;
        std::unique_ptr<QLockFile> lock = TakeLock(folders, number);
        // A folder that could not be deleted is left alone.
        if (lock && !QFileInfo::exists(FolderOf(folders, number))) {
            FLock = std::move(lock);
            FFolder = FolderOf(folders, number);
        }
    }
    if (!FLock)
        throw EInOutError(QStringLiteral("No working folder is free in \"%1\"").arg(folders));
    std::sort(FLeftOver.begin(), FLeftOver.end(), [](const TLeftOver &a, const TLeftOver &b) {
        return RecoveryCopyTime(a.Folder) > RecoveryCopyTime(b.Folder);
    });
}

TWorkingFolderClaim::~TWorkingFolderClaim()
{
    for (const TLeftOver &left : FLeftOver)
        if (left.Kept && !DeleteFolderTree(left.Folder))
            LogError(QStringLiteral("%1 Cannot delete the working folder \"%2\"").arg(LogTag, left.Folder));
}

QStringList TWorkingFolderClaim::LeftOver() const
{
    QStringList folders;
    for (const TLeftOver &left : FLeftOver)
        if (left.Lock && !left.Kept)
            folders << left.Folder;
    return folders;
}

TWorkingFolderClaim::TLeftOver *TWorkingFolderClaim::Find(const QString &folder)
{
    const auto found = std::find_if(FLeftOver.begin(), FLeftOver.end(),
                                    [&](const TLeftOver &left) { return left.Folder == folder && left.Lock; });
    if (found == FLeftOver.end())
        throw EInOutError(QStringLiteral("\"%1\" is not a left-over working folder").arg(folder));
    return &*found;
}

void TWorkingFolderClaim::Discard(const QString &folder)
{
    TLeftOver *left = Find(folder);
    if (!DeleteFolderTree(folder))
        LogError(QStringLiteral("%1 Cannot delete the working folder \"%2\"").arg(LogTag, folder));
    // The entry stays in FLeftOver with a null lock, so Find and LeftOver no longer see it.
    left->Lock.reset();
}

void TWorkingFolderClaim::KeepUntilEnd(const QString &folder)
{
    // Kept folders are deleted by the destructor, and LeftOver no longer lists them.
    Find(folder)->Kept = true;
}
