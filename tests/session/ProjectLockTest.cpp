/*
 * Tests the lock that marks a project as open, and the check for changes to the project file on
 * disk. TProjectLock keeps a hidden .Trip.kp.lock file beside the project. TryTake either takes it
 * or leaves Holder to report who has it, TakeOver seizes it, and a lock left by an ended process
 * on this machine is taken without asking. ReadProjectFileState records the file as read, and
 * ChangedOnDisk compares that record with what is on disk now.
 */
#include "session/ProjectLock.h"
#include "session/ProjectFileState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
class ProjectLock : public ::testing::Test
{
protected:
    QString Project() const { return FDir.filePath("Trip.kp"); }
    void Write(const QByteArray &bytes) const
    {
        QFile file(Project());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir FDir;
};

// The id of a process of this machine that has ended.
qint64 EndedProcessId()
{
    QProcess process;
    process.start("sleep", {"0"});
    EXPECT_TRUE(process.waitForStarted());
    const qint64 id = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return id;
}
} // namespace

TEST_F(ProjectLock, IsHeldUntilItsHolderCloses)
{
    Write("project");
    auto first = std::make_unique<TProjectLock>(Project());
    ASSERT_TRUE(first->TryTake());
    EXPECT_TRUE(QFileInfo(FDir.filePath(".Trip.kp.lock")).isFile());

    TProjectLock second(Project());
    EXPECT_FALSE(second.TryTake());
    EXPECT_FALSE(second.IsHeld());
    const std::optional<TLockHolder> holder = second.Holder();
    ASSERT_TRUE(holder);
    // Both locks are in this process, so this process is the holder reported.
    EXPECT_EQ(holder->ProcessId, QCoreApplication::applicationPid());
    EXPECT_EQ(holder->Host, QSysInfo::machineHostName());
    EXPECT_FALSE(holder->User.isEmpty());
    EXPECT_LT(std::abs(holder->Since.secsTo(QDateTime::currentDateTime())), 60);
    const QString text = LockHolderText(*holder);
    for (const QString &part : {holder->User, holder->Host, QString::number(holder->ProcessId)})
        EXPECT_TRUE(text.contains(part)) << text.toStdString();

    // Destroying the holder removes the lock file, which lets the second lock take it.
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath(".Trip.kp.lock")));
    EXPECT_TRUE(second.TryTake());
    EXPECT_TRUE(second.IsHeld());
}

TEST_F(ProjectLock, ALockLeftByAnEndedProcessOfThisMachineIsTakenOver)
{
    // The lock file as its holder wrote it, then left behind when that process ended without closing.
    QByteArray contents;
    {
        // A real QLockFile gives the exact content format; only the process id on the first line
        // is replaced.
        QLockFile real(FDir.filePath("probe.lock"));
        ASSERT_TRUE(real.tryLock(0));
        QFile file(FDir.filePath("probe.lock"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    QList<QByteArray> lines = contents.split('\n');
    lines[0] = QByteArray::number(EndedProcessId());
    // ProjectLockFile gives the same path that TProjectLock uses.
    QFile left(ProjectLockFile(Project()));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(lines.join('\n'));
    left.close();

    TProjectLock lock(Project());
    EXPECT_TRUE(lock.TryTake());
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_EQ(lock.Holder()->ProcessId, QCoreApplication::applicationPid());
}

TEST_F(ProjectLock, TakeOverTakesItFromARunningHolder)
{
    TProjectLock first(Project());
    ASSERT_TRUE(first.TryTake());
    TProjectLock second(Project());
    ASSERT_FALSE(second.TryTake());
    second.TakeOver();
    EXPECT_TRUE(second.IsHeld());
}

TEST_F(ProjectLock, AFolderOnlyForReadingOpensWithoutALock)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    Write("project");
    // With read and enter rights only, no lock file can be made. TryTake still succeeds so the
    // project opens, but it holds no lock.
    QFile::setPermissions(FDir.path(), QFile::ReadOwner | QFile::ExeOwner);
    TProjectLock lock(Project());
    EXPECT_TRUE(lock.TryTake());
    EXPECT_FALSE(lock.IsHeld());
    // Write rights come back so QTemporaryDir can delete the folder.
    QFile::setPermissions(FDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ProjectLock, OnlyOtherBytesOnDiskCountAsAChange)
{
    Write("<Project>saved</Project>");
    const std::optional<TProjectFileState> read = ReadProjectFileState(Project());
    ASSERT_TRUE(read);
    // Each rewrite gets a modification time 90 seconds ahead, so a changed time alone must not
    // count as a change.
    const QDateTime later = QDateTime::currentDateTime().addSecs(90);
    struct Case
    {
        const char *What;
        QByteArray Bytes; // empty: the file is removed
        bool Changed;
    } cases[] = {
        {"the same bytes written again later", "<Project>saved</Project>", false},
        {"other bytes of the same size", "<Project>Saved</Project>", true},
        {"more bytes", "<Project>saved again</Project>", true},
        {"the file removed", "", false},
    };
    EXPECT_FALSE(ChangedOnDisk(Project(), read));
    for (const Case &c : cases) {
        // A removed file counts as unchanged.
        if (c.Bytes.isEmpty()) {
            QFile::remove(Project());
        } else {
            Write(c.Bytes);
            QFile file(Project());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(later, QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(ChangedOnDisk(Project(), read), c.Changed) << c.What;
    }
    Write("<Project>saved</Project>");
    // Without a recorded state, a file that exists counts as changed.
    EXPECT_TRUE(ChangedOnDisk(Project(), std::nullopt));
}
