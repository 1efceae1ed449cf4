/*
 * Turns a published folder into one file: an EXE, a screensaver or a ZIP archive. The EXE is the
 * publish merged onto a copy of the player program. The screensaver wraps that EXE, and the
 * archive packs the output folder with an external archiver. Each step checks its installation
 * program, writes into the scratch folder, then lets PutInPlace rename the result into the package
 * folder and point the project's export file at it. PackagingHooks binds these steps to export
 * types, and its tail hook builds the _tail.exe that WriteMergedExe hands to the merger.
 */
#include "Packaging.h"

#include "ExportFlag.h"
#include "FileMerger.h"
#include "PublishLog.h"
#include "model/KPProject.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"
#include "support/StreamCopy.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <filesystem>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
QString OutputName(const TPublishedFolder &folder)
{
    return QFileInfo(folder.ExportFile).completeBaseName();
}

QString Loose(const TPublishedFolder &folder, const QString &extension)
{
    return folder.OutputFolder + OutputName(folder) + extension;
}

// Without a scratch folder the run raises here, before the package step has written anything.
QString Scratch(const TPublishedFolder &folder, const QString &extension)
{
    if (folder.ScratchFolder.isEmpty())
        throw Exception(QStringLiteral("A single-file output is written only by a publish into a folder of its own."));
    return folder.ScratchFolder + OutputName(folder) + extension;
}

QString Packaged(const TPublishedFolder &folder, const QString &extension)
{
    return folder.PackageFolder + OutputName(folder) + extension;
}

// Only reports; the run goes on. The message callback may be empty, in which case the text reaches
// the log alone.
void ReportMissing(const QString &file, const TPackagingMessage &message)
{
    if (QFileInfo::exists(file))
        return;
    const QString text = QStringLiteral("File \"%1\" do not exist.").arg(file);
    LogError(LogTag + QLatin1Char(' ') + text);
    if (message)
        message(text);
}

// Checked before anything of the package is written.
QString RequiredProgram(const TPublishedFolder &folder, const QString &program)
{
    const QString file = folder.InstallDir + program;
    if (!QFileInfo(file).isFile())
        throw EInOutError(QStringLiteral("The program \"%1\" is missing from the installation folder \"%2\". "
                                         "Please install Pictavo again.")
                              .arg(program, QDir::toNativeSeparators(folder.InstallDir)));
    return file;
}

// One rename, so the user's folder holds the old file or the complete new one, never a part; a copy of the
// old one that is running keeps its own bytes. A link standing at the target is replaced, never followed.
void PutInPlace(const QString &complete, const TPublishedFolder &folder, const QString &extension)
{
    const QString target = Packaged(folder, extension);
    CheckNoLinkBelow(folder.PackageFolder, target);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(complete).toStdString(), QFile::encodeName(target).toStdString(), error);
    // rename reports failure through error_code rather than an exception, so the system's message
    // is turned into an EInOutError here.
    if (error)
        throw EInOutError(
            QStringLiteral("Cannot write \"%1\": %2").arg(target, QString::fromLocal8Bit(error.message())));
    // Set only after the rename succeeds, so a failed step leaves the export file naming what it
    // named before.
    folder.Project.ExportFile = target;
}

QString ProcessOutput(QProcess &process)
{
    // Error output comes first, so the archiver's complaint leads any message built from it.
    return QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput()).trimmed();
}

// The kernel ends the child with the thread that started it, so a killed program leaves no archiver behind.
void EndWithParent(QProcess &process)
{
    const pid_t parent = getpid();
    // The modifier runs in the child before the program starts. If the parent died before prctl
    // took effect, getppid no longer matches, and the child exits instead of running orphaned.
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
    });
}

// Waits for the process, ending it when a stop is asked.
void WaitFor(QProcess &process, const std::function<bool()> &stopRequested)
{
    // Polls every 100 ms so a stop request is seen while the process runs. The NotRunning check
    // ends the loop when the wait fails because the process has already ended.
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            return;
        if (stopRequested && stopRequested()) {
            process.kill();
            // The killed process is waited for without limit, so it is gone before the cancel is
            // raised.
            process.waitForFinished(-1);
            throw EAbort(QStringLiteral("Operation was cancelled."));
        }
    }
}
} // namespace

QStringList ArchiverArguments(const QString &archive, const QString &folderName)
{
    // The archive and the folder name come after the options, so the folder is packed under the
    // name it has in the working folder.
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
                 const QString &archive, const std::function<bool()> &stopRequested)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    EndWithParent(process);
    process.start(archiver, ArchiverArguments(archive, folderName));
    // A wait of -1 has no timeout, so a failed start is known before waiting for the archiver to
    // finish.
    if (!process.waitForStarted(-1))
        throw EInOutError(
            QStringLiteral("The archiver \"%1\" could not be started: %2").arg(archiver, process.errorString()));
    WaitFor(process, stopRequested);
    const QString output = ProcessOutput(process);
    // A zero exit code is not enough on its own: the archive must also exist. The error carries
    // the archiver's text, or a fixed sentence when it wrote none.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFileInfo::exists(archive))
        throw EInOutError(
            QStringLiteral("The ZIP archive \"%1\" could not be made. %2")
                .arg(archive, output.isEmpty() ? QStringLiteral("The archiver wrote no archive.") : output));
}

void WriteMergedExe(const TPublishedFolder &folder, const QString &exe)
{
    // The player copy is written first. The merger then adds the tail, the output folder's
    // gallery.xml and the working folder's tmpproject.kpw onto exe, honouring the stop request.
    CopyFileFresh(RequiredProgram(folder, InstallationFiles::PlayerProgram), exe);
    LogPublishStep(QStringLiteral("Begin to merge the EXE."));
    TFileMerger(Loose(folder, QStringLiteral("_tail.exe")), folder.OutputFolder + QStringLiteral("gallery.xml"),
                folder.WorkingFolder + QStringLiteral("tmpproject.kpw"), folder.StopRequested)
        .Merge(exe, folder.Project);
    LogPublishStep(QStringLiteral("End to merge the EXE."));
}

void PackageExe(const TPublishedFolder &folder, const TPackagingMessage &message)
{
    ReportMissing(folder.OutputFolder + QStringLiteral("gallery.xml"), message);
    const QString exe = Scratch(folder, QStringLiteral(".exe"));
    WriteMergedExe(folder, exe);
    PutInPlace(exe, folder, QStringLiteral(".exe"));
}

void PackageScreensaver(const TPublishedFolder &folder, const TPackagingMessage &message)
{
    // The host program is checked before the merged EXE is written, so a missing host fails the
    // run with nothing left in the scratch folder.
    const QString host = RequiredProgram(folder, InstallationFiles::ScreensaverProgram);
    ReportMissing(folder.OutputFolder + QStringLiteral("gallery.xml"), message);
    const QString exe = Scratch(folder, QStringLiteral(".exe"));
    WriteMergedExe(folder, exe);
    const QString screensaver = Scratch(folder, QStringLiteral(".scr"));
    // Both the merged EXE and the screensaver lie in the scratch folder; only the .scr is put in
    // place.
    WrapScreensaver(host, exe, screensaver, folder.StopRequested);
    PutInPlace(screensaver, folder, QStringLiteral(".scr"));
}

void PackageArchive(const TPublishedFolder &folder)
{
    const QString archiver = RequiredProgram(folder, InstallationFiles::ArchiverProgram);
    const QString archive = Scratch(folder, QStringLiteral(".zip"));
    // cleanPath drops the trailing separator the output folder carries. The path handed to
    // ParentFolder and LastPathComponent therefore ends in the folder's name.
    const QString output = QDir::cleanPath(folder.OutputFolder);
    LogPublishStep(QStringLiteral("Begin to make the ZIP archive."));
    RunArchiver(archiver, ParentFolder(output), LastPathComponent(output), archive, folder.StopRequested);
    LogPublishStep(QStringLiteral("End to make the ZIP archive."));
    PutInPlace(archive, folder, QStringLiteral(".zip"));
}

TPublishHooks PackagingHooks(TPackagingMessage message)
{
    TPublishHooks hooks;
    // The message is captured by value, so each hook keeps its own copy of the callback.
    hooks.Packaging[ExportTypeEXE] = [message](const TPublishedFolder &folder) { PackageExe(folder, message); };
    hooks.Packaging[ExportTypeSCR] = [message](const TPublishedFolder &folder) { PackageScreensaver(folder, message); };
    // The archive step takes no message, so the function itself is stored for both archive types.
    hooks.Packaging[ExportTypeNames[2]] = PackageArchive;
    hooks.Packaging[ExportTypeNames[4]] = PackageArchive;
    hooks.ProjectorTail = [](const TPublishedFolder &folder) {
        // The tail is built from the projector program and the loose .swf in the output folder. It
        // is written to the same _tail.exe that WriteMergedExe passes to the merger.
        BuildProjectorTail(folder.InstallDir + InstallationFiles::ProjectorProgram,
                           Loose(folder, QStringLiteral(".swf")), Loose(folder, QStringLiteral("_tail.exe")));
    };
    return hooks;
}
