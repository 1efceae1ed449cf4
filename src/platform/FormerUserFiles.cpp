/*
 * Copies an earlier version's settings and recent-projects list into the configuration folder when
 * they are absent there. For each of the two files, TakeOver picks the newer of its copies in the
 * installation folder and the former data folder.
 */
#include "FormerUserFiles.h"

#include "AppPaths.h"
#include "support/WholeFile.h"

#include <QFileInfo>

namespace {
void TakeOver(const QString &target, const QString &installed, const QString &former)
{
    if (QFileInfo::exists(target))
        return;
    const QFileInfo fromInstall(installed);
    const QFileInfo fromData(former);
    if (!fromInstall.isFile() && !fromData.isFile())
        return;
    // When the modification times are equal, the data-folder copy wins.
    const bool useData =
        fromData.isFile() && (!fromInstall.isFile() || fromData.lastModified() >= fromInstall.lastModified());
    // Copied, never moved: the earlier file stays the user's, and the new place is taken over only once.
    ReplaceFileWithCopy(useData ? former : installed, target);
}
} // namespace

void TakeOverFormerUserFiles(const TAppPaths &paths, const QString &formerDataFolder)
{
    const QString former = WithTrailingSeparator(formerDataFolder);
    for (const QString &target : {paths.ConfigFile(), paths.RecentProjectsFile()}) {
        const QString name = QFileInfo(target).fileName();
        TakeOver(target, paths.Install(name), former + name);
    }
}
