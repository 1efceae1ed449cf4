#include "OutputFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString Resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

bool HoldsOrIs(const QString &folder, const QString &path)
{
    return path == folder || path.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/'));
}
} // namespace

QString OutputNameError(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a file name.");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("The file name \"%1\" must not contain \"/\" or \"\\\".").arg(name);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("\"%1\" cannot be used as a file name.").arg(name);
    return {};
}

QString OutputFolderPath(const QString &path, const QString &name)
{
    return QDir::cleanPath(path + QLatin1Char('/') + name) + QLatin1Char('/');
}

QString OutputExportFile(const QString &outputFolder, const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && name.mid(dot) == QLatin1String(".swf"))
        return outputFolder + name;
    return outputFolder + (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".swf");
}

bool MayEmptyFolder(const QString &folder, const QStringList &kept, const QString &homeFolder)
{
    const QString target = Resolved(folder);
    if (QDir(target).isRoot() || target == Resolved(homeFolder))
        return false;
    for (const QString &path : kept)
        if (!path.isEmpty() && HoldsOrIs(target, Resolved(path)))
            return false;
    return true;
}
