/*
 * Checks where per-user files are placed and how files from earlier places are taken over. The
 * first test sets HOME and the XDG variables through TEnvironment, builds TAppPaths from the
 * application and compares each derived path. The second builds TAppPaths on a temporary folder
 * and plants files in an install folder and a data folder. It then calls CreatePerUserFolders
 * before TakeOverFormerUserFiles, and checks which copy wins and that a second takeover changes
 * nothing.
 */
#include "platform/AppPaths.h"
#include "platform/FormerUserFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Sets environment variables for the test's length.
class TEnvironment
{
public:
    // Only the first value seen for a name is saved, so setting a variable twice still restores
    // what it held before the test.
    void Set(const char *name, const QByteArray &value)
    {
        if (!FSaved.contains(name))
            FSaved.insert(name, qgetenv(name));
        qputenv(name, value);
    }
    ~TEnvironment()
    {
        // A null saved value is unset rather than put back as an empty value.
        for (auto it = FSaved.cbegin(); it != FSaved.cend(); ++it)
            it.value().isNull() ? qunsetenv(it.key()) : qputenv(it.key(), it.value());
    }

private:
    QHash<QByteArray, QByteArray> FSaved;
};

QByteArray Read(const QString &name)
{
    QFile file(name);
    // A file that cannot be opened reads as an empty array, so it fails any comparison against
    // non-empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &name, const QByteArray &data)
{
    // Parent folders are created first so tests can write into folders that do not exist yet.
    // ASSERT_TRUE returns from this helper only, not from the calling test.
    QDir().mkpath(QFileInfo(name).path());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}
} // namespace

TEST(AppPaths, PerUserFilesFollowTheXdgFoldersAndTheirDefaults)
{
    TEnvironment environment;
    environment.Set("HOME", "/home/ann");
    environment.Set("XDG_CONFIG_HOME", "/cfg");
    environment.Set("XDG_STATE_HOME", "relative/state"); // not absolute: ignored
    // An empty XDG_CACHE_HOME also falls back, so state and cache both use the defaults under
    // HOME, as LogFolder and CacheDir show.
    environment.Set("XDG_CACHE_HOME", "");
    const TAppPaths paths = TAppPaths::FromApplication();
    EXPECT_EQ(paths.ConfigFile(), "/cfg/Pictavo/app.cfg");
    EXPECT_EQ(paths.RecentProjectsFile(), "/cfg/Pictavo/Recent projects.ini");
    EXPECT_EQ(paths.LogFolder(), "/home/ann/.local/state/Pictavo/Log");
    EXPECT_EQ(paths.CacheDir(), "/home/ann/.cache/Pictavo/");
    EXPECT_EQ(paths.WorkingFoldersRoot(), "/home/ann/.cache/Pictavo/Temp/");
    // The working folder comes back with a trailing slash added.
    EXPECT_EQ(paths.WithWorkingFolder("/home/ann/.cache/Pictavo/Temp/3").WorkingFolder(),
              "/home/ann/.cache/Pictavo/Temp/3/");
    // The install folder follows the executable's folder, not HOME or any XDG variable.
    EXPECT_EQ(paths.InstallDir(), QCoreApplication::applicationDirPath() + "/");
}

TEST(FormerUserFiles, SettingsAndTheRecentListAreTakenOverOnceFromWhereTheyWereWrittenLast)
{
    QTemporaryDir dir;
    const QString install = dir.filePath("install/");
    const QString data = dir.filePath("data/Pictavo/");
    // Built directly on the temporary folder so the takeover touches no real user files.
    const TAppPaths paths(install, dir.filePath("config/Pictavo"), dir.filePath("state"), dir.filePath("cache"));
    Write(install + "app.cfg", "installed settings");
    Write(install + "Recent projects.ini", "installed list");
    Write(data + "Recent projects.ini", "data list");
    // The data folder's list is made one day old and the installed list two days old, so the data
    // folder's list is the newer one and is expected to win.
    QFile(data + "Recent projects.ini")
        .setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    QFile(install + "Recent projects.ini")
        .setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    // Kept to prove later that the takeover leaves the installed settings file untouched.
    const QDateTime installTime = QFileInfo(install + "app.cfg").lastModified();
    // Called before the takeover so the target folders exist.
    CreatePerUserFolders(paths);

    TakeOverFormerUserFiles(paths, data);
    // Only the install folder holds settings, so they are taken from there.
    EXPECT_EQ(Read(paths.ConfigFile()), "installed settings");
    EXPECT_EQ(Read(paths.RecentProjectsFile()), "data list");
    // Both former places are only read: the earlier files stay as they were.
    EXPECT_EQ(Read(install + "app.cfg"), "installed settings");
    EXPECT_EQ(QFileInfo(install + "app.cfg").lastModified(), installTime);
    EXPECT_EQ(Read(install + "Recent projects.ini"), "installed list");
    EXPECT_EQ(Read(data + "Recent projects.ini"), "data list");

    // Once only: the user's own files are never replaced.
    Write(paths.ConfigFile(), "changed by the user");
    // The per-user files now exist, so this call copies nothing over them.
    TakeOverFormerUserFiles(paths, data);
    EXPECT_EQ(Read(paths.ConfigFile()), "changed by the user");
    EXPECT_EQ(Read(paths.RecentProjectsFile()), "data list");
}
