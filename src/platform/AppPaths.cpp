/*
 * Collects the install, config, state, cache and working folder paths, each ending in '/'.
 * FromApplication takes the per-user folders from the XDG environment variables, with the usual
 * folders under the home folder as defaults; OnFolder puts all four on one folder, and
 * WithWorkingFolder returns a copy with another working folder.
 */
#include "AppPaths.h"

#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

QString WithTrailingSeparator(const QString &path)
{
    // An empty path stays empty instead of becoming "/".
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

TAppPaths::TAppPaths(QString installDir, QString configDir, QString stateDir, QString cacheDir)
    : FInstallDir(WithTrailingSeparator(installDir)), FConfigDir(WithTrailingSeparator(configDir)),
      FStateDir(WithTrailingSeparator(stateDir)), FCacheDir(WithTrailingSeparator(cacheDir)),
      FWorkingFolder(WorkingFoldersRoot())
{
}

QString UserFolder(const char *kind)
{
    static const QHash<QByteArray, QString> defaults{{"CONFIG", QStringLiteral(".config")},
                                                     {"STATE", QStringLiteral(".local/state")},
                                                     {"CACHE", QStringLiteral(".cache")},
                                                     {"DATA", QStringLiteral(".local/share")}};
    // For "CONFIG" this reads XDG_CONFIG_HOME.
    QString base = qEnvironmentVariable(QByteArray("XDG_") + kind + "_HOME");
    // The XDG rules ignore a relative path.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1Char('/') + defaults.value(kind);
    // cleanPath drops trailing or doubled separators before "/Pictavo" is appended, so the result
    // ends in "/Pictavo/".
    return WithTrailingSeparator(QDir::cleanPath(base) + QStringLiteral("/Pictavo"));
}

TAppPaths TAppPaths::FromApplication()
{
    return {QCoreApplication::applicationDirPath(), UserFolder("CONFIG"), UserFolder("STATE"), UserFolder("CACHE")};
}

TAppPaths TAppPaths::OnFolder(const QString &folder)
{
    // All four folders are the same folder.
    return {folder, folder, folder, folder};
}

TAppPaths TAppPaths::WithWorkingFolder(const QString &folder) const
{
    TAppPaths paths = *this;
    // The new working folder is given a trailing separator like the others.
    paths.FWorkingFolder = WithTrailingSeparator(folder);
    return paths;
}

void CreatePerUserFolders(const TAppPaths &paths)
{
    // Only the three per-user folders are created; the install and working folders are left alone.
    for (const QString &folder : {paths.ConfigDir(), paths.StateDir(), paths.CacheDir()})
        MakeFolderPath(folder);
}
