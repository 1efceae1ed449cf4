/*
 * Derives a publish's output names and paths, and decides whether an output folder may be emptied.
 * A name is checked by OutputNameError, joined onto the chosen path by OutputFolderPath and given
 * its movie file by OutputExportFile. EmptyingRefusal resolves the folder, and Reason resolves
 * each protected path; each is tested in a fixed order with HoldsOrIs, so the first match is the
 * reason shown.
 */
#include "OutputFolder.h"

#include "model/CompanionFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
// canonicalFilePath follows links but is empty for a path that does not exist. A missing folder
// therefore falls back to its cleaned absolute form and can still be compared.
QString Resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

// The separator is added before the prefix test so that /home/ab is not taken as inside /home/a.
// The root "/" already ends in one.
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
    // Example: "gallery.v2" has its last dot at 7 and becomes gallery.swf. "gallery" has no dot
    // and becomes gallery.swf. "a.swf" is kept as it is.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && name.mid(dot) == QLatin1String(".swf"))
        return outputFolder + name;
    return outputFolder + (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".swf");
}

QString ProjectName(const QString &projectFileName)
{
    const QFileInfo file(projectFileName);
    const QString name = file.completeBaseName();
    // Only a file named exactly Temp.kp counts as the untitled project; a blank base name is
    // treated the same way.
    if (file.fileName() == QLatin1String("Temp.kp") || name.trimmed().isEmpty())
        return {};
    return name;
}

QString ProposedOutputName(const QString &projectFileName)
{
    const QString name = ProjectName(projectFileName);
    return name.isEmpty() ? QStringLiteral("My_Gallery") : name;
}

namespace {
QString Reason(const QString &target, const TProtectedFolders &protectedFolders)
{
    if (QDir(target).isRoot())
        return QStringLiteral("it is the top of a file system");
    if (!protectedFolders.HomeFolder.isEmpty() && HoldsOrIs(target, Resolved(protectedFolders.HomeFolder)))
        return QStringLiteral("it holds your home folder");
    const QString &project = protectedFolders.ProjectFile;
    if (!project.trimmed().isEmpty()) {
        if (HoldsOrIs(target, Resolved(project)))
            return QStringLiteral("it holds the project \"%1\"").arg(QDir::toNativeSeparators(project));
        const QString companion = CompanionFolder(project);
        // The companion folder is tested both ways: the target may hold it or lie inside it. The
        // other protected paths refuse only a target that holds them.
        if (!companion.isEmpty() && (HoldsOrIs(target, Resolved(companion)) || HoldsOrIs(Resolved(companion), target)))
            return QStringLiteral("it holds the project's own files, beside \"%1\"")
                .arg(QDir::toNativeSeparators(project));
    }
    for (const QString &path : protectedFolders.ProgramFolders)
        if (!path.isEmpty() && HoldsOrIs(target, Resolved(path)))
            return QStringLiteral("it holds the program's own files");
    return {};
}
} // namespace

QString EmptyingRefusal(const QString &folder, const TProtectedFolders &protectedFolders)
{
    // Only the folder is resolved here; Reason resolves each protected path itself, so links on
    // either side compare by their real location.
    const QString reason = Reason(Resolved(folder), protectedFolders);
    if (reason.isEmpty())
        return {};
    return QStringLiteral("The folder \"%1\" cannot be emptied: %2. Please choose another output folder.")
        .arg(QDir::toNativeSeparators(folder), reason);
}
