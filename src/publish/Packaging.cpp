#include "Packaging.h"

#include "ExportFlag.h"
#include "FileMerger.h"
#include "PublishLog.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"
#include "support/StreamCopy.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
QString OutputName(const QString &exportFile)
{
    return QFileInfo(exportFile).completeBaseName();
}

QString Loose(const TPublishedFolder &folder, const QString &extension)
{
    return folder.OutputFolder + OutputName(folder.ExportFile) + extension;
}

void ReportMissing(const QString &file, const TPackagingMessage &message)
{
    if (QFileInfo::exists(file))
        return;
    const QString text = QStringLiteral("File \"%1\" do not exist.").arg(file);
    LogError(LogTag + QLatin1Char(' ') + text);
    if (message)
        message(text);
}

// A gallery name is one folder inside the output, never a way out of it.
bool IsPlainFolderName(const QString &name)
{
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/'));
}

QString ProcessOutput(QProcess &process)
{
    return QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput()).trimmed();
}
} // namespace

QStringList ArchiverArguments(const QString &archive, const QString &folderName)
{
    return {QStringLiteral("a"),
            QStringLiteral("-o+"),
            QStringLiteral("-c-"),
            QStringLiteral("-idq"),
            QStringLiteral("-y"),
            archive,
            folderName,
            QStringLiteral("-ibck"),
            QStringLiteral("-inul")};
}

void RunArchiver(const QString &archiver, const QString &workingFolder, const QString &folderName,
                 const QString &archive)
{
    // An archive left from before would hide a run that wrote none.
    if (QFileInfo::exists(archive) && !QFile::remove(archive))
        throw EInOutError(QStringLiteral("Cannot replace \"%1\".").arg(archive));
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(archiver, ArchiverArguments(archive, folderName));
    if (!process.waitForStarted(-1))
        throw EInOutError(
            QStringLiteral("The archiver \"%1\" could not be started: %2").arg(archiver, process.errorString()));
    process.waitForFinished(-1);
    const QString output = ProcessOutput(process);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFileInfo::exists(archive))
        throw EInOutError(
            QStringLiteral("The ZIP archive \"%1\" could not be made; the published files stay in "
                           "the folder. %2")
                .arg(archive, output.isEmpty() ? QStringLiteral("The archiver wrote no archive.") : output));
}

void CleanLooseOutput(const TKPProject &project)
{
    const QString out = ParentFolder(project.ExportFile);
    QFile::remove(out + OutputName(project.ExportFile) + QStringLiteral(".swf"));
    QFile::remove(out + QStringLiteral("gallery.xml"));
    QFile::remove(out + QStringLiteral("index.html"));
    DeleteFolderTree(out + QStringLiteral("res"));
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const QString name = project.Galleries->Items(g)->Name;
        if (IsPlainFolderName(name))
            DeleteFolderTree(out + name);
    }
}

void WriteMergedExe(const TPublishedFolder &folder, const QString &exe)
{
    const QString player = folder.InstallDir + InstallationFiles::PlayerProgram;
    if (QFileInfo::exists(player))
        CopyFileFresh(player, exe);
    LogPublishStep(QStringLiteral("Begin to merge the EXE."));
    TFileMerger(Loose(folder, QStringLiteral("_tail.exe")), folder.OutputFolder + QStringLiteral("gallery.xml"),
                folder.WorkingFolder + QStringLiteral("tmpproject.kpw"))
        .Merge(exe, folder.Project);
    LogPublishStep(QStringLiteral("End to merge the EXE."));
}

void PackageExe(const TPublishedFolder &folder, const TPackagingMessage &message)
{
    const QString galleryXml = folder.OutputFolder + QStringLiteral("gallery.xml");
    const QString player = folder.InstallDir + InstallationFiles::PlayerProgram;
    ReportMissing(galleryXml, message);
    ReportMissing(player, message);
    const QString exe = Loose(folder, QStringLiteral(".exe"));
    WriteMergedExe(folder, exe);
    folder.Project.ExportFile = exe;
    QFile::remove(Loose(folder, QStringLiteral("_tail.exe")));
    CleanLooseOutput(folder.Project);
}

void PackageScreensaver(const TPublishedFolder &folder, const TPackagingMessage &message)
{
    const QString target = Loose(folder, QStringLiteral(".scr"));
    PackageExe(folder, message);
    const QString exe = folder.Project.ExportFile;
    if (!WrapScreensaver(folder.InstallDir + InstallationFiles::ScreensaverProgram, exe, target))
        return;
    QFile::remove(exe);
    folder.Project.ExportFile = target;
}

void PackageArchive(const TPublishedFolder &folder)
{
    const QString archive = Loose(folder, QStringLiteral(".zip"));
    const QString output = QDir::cleanPath(folder.OutputFolder);
    LogPublishStep(QStringLiteral("Begin to make the ZIP archive."));
    RunArchiver(folder.InstallDir + InstallationFiles::ArchiverProgram, ParentFolder(output), LastPathComponent(output),
                archive);
    LogPublishStep(QStringLiteral("End to make the ZIP archive."));
    folder.Project.ExportFile = archive;
    CleanLooseOutput(folder.Project);
}

TPublishHooks PackagingHooks(TPackagingMessage message)
{
    TPublishHooks hooks;
    hooks.Packaging[ExportTypeEXE] = [message](const TPublishedFolder &folder) { PackageExe(folder, message); };
    hooks.Packaging[ExportTypeSCR] = [message](const TPublishedFolder &folder) { PackageScreensaver(folder, message); };
    hooks.Packaging[ExportTypeNames[2]] = PackageArchive;
    hooks.Packaging[ExportTypeNames[4]] = PackageArchive;
    hooks.ProjectorTail = [](const TPublishedFolder &folder) {
        BuildProjectorTail(folder.InstallDir + InstallationFiles::ProjectorProgram,
                           Loose(folder, QStringLiteral(".swf")), Loose(folder, QStringLiteral("_tail.exe")));
    };
    return hooks;
}
