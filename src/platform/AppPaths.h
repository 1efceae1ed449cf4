#pragma once

#include <QString>

// Where installation data is read (A) and where the program's writable files go (W).
// W is the installation folder itself when it can be written (portable install), otherwise
// the per-user data folder.
class TAppPaths
{
public:
    TAppPaths(QString installDir, QString writableDir);

    // Paths of the running program.
    static TAppPaths FromApplication();
    // A portable layout on one folder, as tests use it.
    static TAppPaths OnFolder(const QString &folder);

    // Both end with a separator, so names can be appended directly.
    const QString &InstallDir() const { return FInstallDir; }
    const QString &WritableDir() const { return FWritableDir; }

    QString Install(const QString &relative) const { return FInstallDir + relative; }
    QString Writable(const QString &relative) const { return FWritableDir + relative; }

    QString LogFolder() const { return Writable(QStringLiteral("Log")); }
    QString ConfigFile() const { return Writable(QStringLiteral("app.cfg")); }
    QString RecentProjectsFile() const { return Writable(QStringLiteral("Recent projects.ini")); }
    QString WorkingFolder() const { return Writable(QStringLiteral("Temp/")); }

private:
    QString FInstallDir;
    QString FWritableDir;
};

QString WithTrailingSeparator(const QString &path);
