/*
 * Tests CheckNoLinkBelow(root, path), which throws EInOutError in three cases: the path leaves
 * root through .., the path is an absolute path elsewhere, or the path passes through a symbolic
 * link below root. That includes a dangling link and one pointing back inside root. Paths that do
 * not exist yet are accepted, as are relative paths and ones containing a single dot.
 */
#include "platform/ConfinedPath.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ConfinedPath, AnyLinkBelowTheRootOrAPathOutsideItIsRefused)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("Temp");
    QDir().mkpath(root + "/Trip/res");
    QDir().mkpath(dir.filePath("outside"));
    QFile::link(dir.filePath("outside"), root + "/Away");
    QFile::link(root + "/Trip", root + "/Alias"); // stays inside, but would share another folder's files
    QFile::link(dir.filePath("outside/none.png"), root + "/Trip/dangling.png");
    // Each case pairs a path with whether the check is expected to throw.
    struct Case
    {
        QString Path;
        bool Refused;
    } cases[] = {
        {root + "/Trip/res/new.png", false},
        {root + "/New/res/new.png", false},
        {root + "/Trip/./res", false},
        {"Trip/res/relative.png", false},
        {root + "/Away", true},
        {root + "/Away/new.png", true},
        {root + "/Alias/res/new.png", true},
        {root + "/Trip/dangling.png", true},
        {root + "/../outside/new.png", true},
        {root + "/Trip/../../outside", true},
        {dir.filePath("outside/new.png"), true},
    };
    for (const Case &c : cases) {
        // Names the failing path in each report, since all cases share one loop.
        SCOPED_TRACE(c.Path.toStdString());
        if (c.Refused)
            EXPECT_THROW(CheckNoLinkBelow(root, c.Path), EInOutError);
        else
            EXPECT_NO_THROW(CheckNoLinkBelow(root, c.Path));
    }
}

// The root itself may be reached through a link (a linked home or temporary folder): only what lies
// below it counts.
TEST(ConfinedPath, ALinkAboveTheRootIsFine)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("real/Temp"));
    QFile::link(dir.filePath("real"), dir.filePath("linked"));
    // The only link here lies above the root, so the check passes even though the root is reached
    // through it.
    EXPECT_NO_THROW(CheckNoLinkBelow(dir.filePath("linked/Temp"), dir.filePath("linked/Temp/res/a.png")));
}
