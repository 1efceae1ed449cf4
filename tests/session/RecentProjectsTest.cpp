/*
 * Tests TRecentProjects, which keeps a list of project paths in a file and ignores the untitled
 * project path it is given. Project makes an empty file so the path exists, and ListBytes reads
 * the list file raw. ProjectLeft records that a project was left. Read returns the list, or
 * nullopt before any list file exists.
 */
#include "session/RecentProjects.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class RecentProjects : public ::testing::Test
{
protected:
    QString Project(const QString &name) const
    {
        const QString path = FDir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    QByteArray ListBytes() const
    {
        QFile file(ListFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString ListFile() const { return FDir.filePath("Recent projects.ini"); }
    QString Untitled() const { return FDir.filePath("Temp/Temp.kp"); }

    QTemporaryDir FDir;
    // Declared after FDir, so the folder exists when ListFile() and Untitled() are called here.
    TRecentProjects FRecent{ListFile(), Untitled()};
};
} // namespace

TEST_F(RecentProjects, ElevenProjectsLeaveTheLastTenNewestFirst)
{
    QStringList left;
    // Leaving p0 to p10 keeps ten entries, newest first, so the expected list is p10 down to p1,
    // and p0 falls off.
    for (int i = 0; i < 11; ++i)
        FRecent.ProjectLeft(left.emplaceBack(Project(QStringLiteral("p%1.kp").arg(i))));
    QStringList expected;
    for (int i = 10; i >= 1; --i)
        expected << left[i];
    EXPECT_EQ(FRecent.Read(), expected);
    // Leaving one already listed, in other letter case, moves it to the top once.
    const QString again = Project("P5.KP");
    FRecent.ProjectLeft(again);
    EXPECT_EQ(FRecent.Read()->first(), again);
    EXPECT_EQ(FRecent.Read()->size(), 10);
    EXPECT_FALSE(FRecent.Read()->contains(left[5]));
}

TEST_F(RecentProjects, DeletedProjectIsDroppedWhenLeftButOtherMissingOnesStay)
{
    const QString kept = Project("kept.kp");
    const QString deleted = Project("deleted.kp");
    const QString missing = Project("missing.kp");
    for (const QString &path : {missing, deleted, kept})
        FRecent.ProjectLeft(path);
    // Both files are removed from disk, but only the one left again is dropped, leaving kept and
    // then missing.
    QFile::remove(deleted);
    QFile::remove(missing);
    FRecent.ProjectLeft(deleted);
    EXPECT_EQ(FRecent.Read(), QStringList({kept, missing}));
}

TEST_F(RecentProjects, UntitledAndUnsavedProjectsLeaveTheListAsItWas)
{
    EXPECT_EQ(FRecent.Read(), std::nullopt);
    const QString project = Project("a.kp");
    FRecent.ProjectLeft(project);
    FRecent.ProjectLeft(Untitled());
    FRecent.ProjectLeft(QString());
    EXPECT_EQ(FRecent.Read(), QStringList{project});
}

TEST_F(RecentProjects, PathsWithAnyLettersSurviveAsUtf8WithCrLf)
{
    QDir(FDir.path()).mkpath(QStringLiteral("Über Ελλάδα 日本"));
    const QString project = Project(QStringLiteral("Über Ελλάδα 日本/Reise ß.kp"));
    const QString other = Project("plain.kp");
    FRecent.ProjectLeft(other);
    FRecent.ProjectLeft(project);
    // Each path is written as UTF-8 followed by CR LF, with the newest first.
    EXPECT_EQ(ListBytes(), project.toUtf8() + "\r\n" + other.toUtf8() + "\r\n");
    EXPECT_EQ(FRecent.Read(), QStringList({project, other}));
}
