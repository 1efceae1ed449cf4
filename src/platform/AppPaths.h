#pragma once

#include <QString>

// Where installation data is read and where the program's per-user files go. The installation folder is
// only read; the user's files follow XDG: settings and the recent list under the configuration folder, the
// log under the state folder, downloads and the working folders under the cache folder.
class TAppPaths
{
public:
    TAppPaths(QString installDir, QString configDir, QString stateDir, QString cacheDir);

    // Paths of the running program for the user of $HOME and the XDG variables.
    static TAppPaths FromApplication();
    // Every per-user folder on one folder, as tests use it; the working folder is its "Temp".
    static TAppPaths OnFolder(const QString &folder);

    // The same folders with the working folder of this program.
    TAppPaths WithWorkingFolder(const QString &folder) const;

    // Each ends with a separator, so names can be appended directly.
    const QString &InstallDir() const { return FInstallDir; }
    const QString &ConfigDir() const { return FConfigDir; }
    const QString &StateDir() const { return FStateDir; }
    const QString &CacheDir() const { return FCacheDir; }

    QString Install(const QString &relative) const { return FInstallDir + relative; }
    QString Cache(const QString &relative) const { return FCacheDir + relative; }

    QString LogFolder() const { return FStateDir + QStringLiteral("Log"); }
    QString ConfigFile() const { return FConfigDir + QStringLiteral("app.cfg"); }
    QString RecentProjectsFile() const { return FConfigDir + QStringLiteral("Recent projects.ini"); }
    // Holds the working folders of the running programs, one each.
    QString WorkingFoldersRoot() const { return Cache(QStringLiteral("Temp/")); }
    QString WorkingFolder() const { return FWorkingFolder; }

private:
    QString FInstallDir;
    QString FConfigDir;
    QString FStateDir;
    QString FCacheDir;
    QString FWorkingFolder;
};

QString WithTrailingSeparator(const QString &path);

// $XDG_<kind>_HOME/Pictavo/, or the XDG default below the home folder when the variable is unset or not
// absolute; `kind` is "CONFIG", "STATE", "CACHE" or "DATA".
QString UserFolder(const char *kind);

// Makes the configuration, state and cache folders; raises EInOutError naming the one that cannot be made.
void CreatePerUserFolders(const TAppPaths &paths);
