#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString WithTrailingSeparator(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

TAppPaths::TAppPaths(QString installDir, QString writableDir)
    : FInstallDir(WithTrailingSeparator(installDir)), FWritableDir(WithTrailingSeparator(writableDir))
{
}

namespace {
bool CanWriteInto(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

QString UserDataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Pictavo");
}
} // namespace

TAppPaths TAppPaths::FromApplication()
{
    const QString install = QCoreApplication::applicationDirPath();
    if (CanWriteInto(install))
        return {install, install};
    const QString writable = UserDataFolder();
    QDir().mkpath(writable);
    return {install, writable};
}

TAppPaths TAppPaths::OnFolder(const QString &folder)
{
    return {folder, folder};
}
