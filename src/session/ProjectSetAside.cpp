/*
 * Implements the set-aside by renaming the working folder to a numbered folder claimed beside it,
 * rebuilding an empty workspace and swapping a fresh project, modified flag and gallery index into
 * the session. The constructor waits for the session's jobs before any of this. Keep deletes the
 * moved files. Otherwise the destructor's PutBack restores the session's fields and renames the
 * folder back.
 */
#include "ProjectSetAside.h"

#include "ProjectSession.h"
#include "WorkingFolderClaim.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {
QString WithoutSeparator(const QString &folder)
{
    return QDir::cleanPath(folder);
}

bool MoveFolder(const QString &from, const QString &to)
{
    return QDir().rename(WithoutSeparator(from), WithoutSeparator(to));
}
} // namespace

TProjectSetAside::TProjectSetAside(TProjectSession &session) : FSession(session)
{
    const QString working = session.Workspace().Folder();
    session.Jobs().WaitForAll();
    // A claimed folder, so a program that ends during the load leaves it for the recovery at the next start.
    FAside = std::make_unique<TWorkingFolderClaim>(QFileInfo(WithoutSeparator(working)).absolutePath());
    // The claim's root is the working folder's parent, so the files move to a numbered folder
    // beside it.
    if (!MoveFolder(working, FAside->Folder()))
        throw EInOutError(QStringLiteral("Cannot move the working folder \"%1\" aside").arg(working));
    try {
        session.ResetWorkspace();
    } catch (...) {
        // Undoes the move so a failed reset leaves the old folder in place.
        DeleteFolderTree(working);
        MoveFolder(FAside->Folder(), working);
        throw;
    }
    FProject = std::exchange(session.FProject, std::make_unique<TKPProject>());
    FModified = session.Modified();
    session.SetModified(false);
    FGalleryIndex = std::exchange(session.FCurrentGalleryIndex, 0);
}

TProjectSetAside::~TProjectSetAside()
{
    if (!FKept)
        PutBack();
}

void TProjectSetAside::Keep()
{
    FKept = true;
    // A failed delete is only logged, and the new project still stays.
    if (!DeleteFolderTree(FAside->Folder()))
        LogError(QStringLiteral("%1 Cannot delete the working folder \"%2\"").arg(LogTag, FAside->Folder()));
}

void TProjectSetAside::PutBack()
{
    FSession.Jobs().WaitForAll();
    FSession.FProject = std::move(FProject);
    FSession.SetModified(FModified);
    FSession.FCurrentGalleryIndex = FGalleryIndex;
    const QString working = FSession.Workspace().Folder();
    // The rename back is skipped when the new folder cannot be fully deleted, so the old files
    // then stay in the aside folder.
    if (!DeleteFolderTree(working) || !MoveFolder(FAside->Folder(), working))
        LogError(QStringLiteral("%1 Cannot put the working folder \"%2\" back from \"%3\"")
                     .arg(LogTag, working, FAside->Folder()));
}
