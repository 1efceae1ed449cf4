/*
 * Tests TWorkingFolderClaim, which takes the lowest free numbered folder under a root and holds a
 * <n>.lock file beside it while the claim lives. Folders left by an earlier run that hold a
 * project are offered once through LeftOver. The caller answers each one with Discard, which
 * removes the folder and its lock, or with KeepUntilEnd. LeaveFolderBehind makes such a folder,
 * with or without a recovery copy. The last test covers TRecoveryCopy, which writes the session's
 * project into the working folder when Refresh is called.
 */
#include "session/WorkingFolderClaim.h"
#include "InstallationFixture.h"
#include "LeftWorkingFolder.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "session/ProjectSession.h"
#include "session/RecoveryCopy.h"
#include "session/Workspace.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class WorkingFolderClaim : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    QString Root() const { return Dir.filePath("cache/Pictavo/Temp"); }
};
} // namespace

TEST_F(WorkingFolderClaim, TwoRunningProgramsGetFoldersOfTheirOwn)
{
    TWorkingFolderClaim first(Root());
    TWorkingFolderClaim second(Root());
    // Numbers start at 1, and each new claim takes the next free one.
    EXPECT_EQ(first.Folder(), Root() + "/1/");
    EXPECT_EQ(second.Folder(), Root() + "/2/");
    EXPECT_TRUE(QFileInfo::exists(Root() + "/1.lock"));
    // Held however long the program runs.
    QDir().mkpath(first.Folder());
    TWorkingFolderClaim third(Root());
    EXPECT_EQ(third.Folder(), Root() + "/3/");
    EXPECT_TRUE(QFileInfo(first.Folder()).isDir());
    // No earlier run left a folder, so nothing is offered.
    EXPECT_TRUE(first.LeftOver().isEmpty());
}

TEST_F(WorkingFolderClaim, AReleasedNumberIsTakenAgain)
{
    {
        // Ending the claim deletes 1.lock, so number 1 is free again.
        TWorkingFolderClaim first(Root());
    }
    EXPECT_FALSE(QFileInfo::exists(Root() + "/1.lock"));
    TWorkingFolderClaim again(Root());
    EXPECT_EQ(again.Folder(), Root() + "/1/");
}

TEST_F(WorkingFolderClaim, AStaleFolderWithAProjectIsOfferedAndRemovedWhenDiscarded)
{
    const QString left = LeaveFolderBehind(Root(), true);
    ASSERT_EQ(left, Root() + "/1/");
    ASSERT_TRUE(QFileInfo::exists(Root() + "/1.lock"));
    {
        TWorkingFolderClaim claim(Root());
        // The left folder's number is not reused while the folder is there, so this claim takes 2
        // and offers /1/.
        EXPECT_EQ(claim.Folder(), Root() + "/2/");
        EXPECT_EQ(claim.LeftOver(), QStringList{left});
        // A second program starting now is not offered the same folder.
        TWorkingFolderClaim other(Root());
        EXPECT_TRUE(other.LeftOver().isEmpty());
        claim.Discard(left);
        EXPECT_FALSE(QFileInfo::exists(left));
        EXPECT_FALSE(QFileInfo::exists(Root() + "/1.lock"));
        EXPECT_TRUE(claim.LeftOver().isEmpty());
    }
    TWorkingFolderClaim next(Root());
    EXPECT_TRUE(next.LeftOver().isEmpty());
}

TEST_F(WorkingFolderClaim, ARecoveredFolderStaysUntilTheProgramEnds)
{
    const QString left = LeaveFolderBehind(Root(), true);
    {
        TWorkingFolderClaim claim(Root());
        ASSERT_EQ(claim.LeftOver(), QStringList{left});
        // KeepUntilEnd takes the folder out of LeftOver and keeps it with its recovery copy while
        // the claim lives; ending the claim removes the folder and its lock.
        claim.KeepUntilEnd(left);
        EXPECT_TRUE(claim.LeftOver().isEmpty());
        EXPECT_TRUE(QFileInfo(left + TWorkspace::RecoveryCopyName).isFile());
    }
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_FALSE(QFileInfo::exists(Root() + "/1.lock"));
}

TEST_F(WorkingFolderClaim, AStaleFolderWithoutAProjectIsRemovedAndAnUnansweredOneStays)
{
    const QString project = LeaveFolderBehind(Root(), true);
    // A second left folder, at /2/, has no project, so the next claim removes it and takes its
    // number, while the unanswered project folder stays to be offered again.
    const QString empty = LeaveFolderBehind(Root(), false);
    ASSERT_EQ(empty, Root() + "/2/");
    {
        TWorkingFolderClaim claim(Root());
        EXPECT_FALSE(QFileInfo::exists(empty + "Beach"));
        EXPECT_EQ(claim.Folder(), empty);
        EXPECT_EQ(claim.LeftOver(), QStringList{project});
    }
    EXPECT_TRUE(QFileInfo(project + TWorkspace::RecoveryCopyName).isFile());
    TWorkingFolderClaim later(Root());
    EXPECT_EQ(later.LeftOver(), QStringList{project});
}

TEST_F(WorkingFolderClaim, ARootThatCannotBeMadeIsSaid)
{
    // A plain file named "cache" blocks making the root, so the constructor must throw
    // EInOutError.
    QFile blocker(Dir.filePath("cache"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(TWorkingFolderClaim claim(Root()), EInOutError);
}

TEST(RecoveryCopy, FollowsTheEditedProjectAndIsNotKeptForAnEmptyOne)
{
    TInstallationFixture install;
    TRecordingPrompt prompt;
    TProjectSession session(install.Paths(), install.Folders(), prompt);
    TRecoveryCopy copy(session, 60000);
    const QString file = session.Workspace().File(TWorkspace::RecoveryCopyName);
    // The new session's project is empty, so Refresh writes no copy.
    copy.Refresh();
    EXPECT_FALSE(QFileInfo::exists(file));

    session.Project().Galleries->Add()->Name = "Beach";
    copy.Refresh();
    TKPProject recovered;
    recovered.LoadFromFile(file);
    ASSERT_EQ(recovered.Galleries->Count(), 1);
    EXPECT_EQ(recovered.Galleries->Items(0)->Name, "Beach");
    // Writing the copy leaves the project's own file name on the untitled project file.
    EXPECT_EQ(session.Project().ProjectFileName, session.Workspace().UntitledProjectFile());

    // A new project empties the working folder: the copy comes back at the next turn.
    session.ResetWorkspace();
    copy.Refresh();
    EXPECT_TRUE(QFileInfo(file).isFile());

    session.Project().Galleries->Delete(0);
    copy.Refresh();
    EXPECT_FALSE(QFileInfo::exists(file));
}
