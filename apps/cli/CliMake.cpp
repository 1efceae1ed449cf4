/*
 * Implements the "make" command, which turns a folder tree into a project and publishes it.
 * RunMake first validates the arguments, type and template, and only then scans the input folder.
 * It loads the existing project or starts a new one, matches its galleries against the scanned
 * folders, and imports new files gallery by gallery in a fresh working folder. Finally it saves
 * the project with its companion copies and publishes. Stop signals count from the scope opened
 * after validation, and ImportFiles raises ECliCancelled when one arrived.
 */
#include "CliCommand.h"
#include "CliInterrupt.h"
#include "CliJson.h"
#include "CliProjectLoad.h"
#include "CliProjectLock.h"
#include "CliPublish.h"
#include "CliWorkingFolder.h"
#include "ConsoleProgress.h"
#include "MakeGalleries.h"
#include "WorkingProject.h"

#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/AppPaths.h"
#include "session/EditableSettings.h"
#include "session/GalleryCreation.h"
#include "session/ItemImport.h"
#include "session/ProjectCompanion.h"
#include "session/ProjectResources.h"
#include "session/ProjectStartValues.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QScopeGuard>
#include <cstdio>

namespace {
// Type defaults to swf and Order to Name when their switches are absent.
struct TMakeArgs
{
    QString InputFolder;
    QString ExportFile;
    QString Type = QStringLiteral("swf");
    QString Template;
    QString Title;
    TItemOrder Order = TItemOrder::Name;
    QString ProjectFile;
    bool Json = false;
};

// Beside the output folder, named after the export file; "-project" is added when the output folder itself
// has that name, since the project's companion folder would be the output folder.
QString DefaultProjectFile(const QString &exportFile)
{
    const QFileInfo movie(exportFile);
    const QDir output = movie.absoluteDir();
    QDir parent = output;
    // cdUp leaves the directory unchanged at the root, so the parent is then the output folder
    // itself.
    parent.cdUp();
    // completeBaseName drops only the last suffix: "my.trip.swf" gives "my.trip".
    const QString name = movie.completeBaseName();
    const QString project = parent.filePath(name + QStringLiteral(".kp"));
    // For example, /a/site/Trip.swf gives /a/Trip.kp. If CompanionFolder of /a/Trip.kp is /a/site
    // itself, it gives /a/Trip-project.kp instead.
    return CompanionFolder(project) == output.path() ? parent.filePath(name + QStringLiteral("-project.kp")) : project;
}

// The folder of a project's copies that is `folder` or holds it; empty when there is none.
QString EnclosingCompanionFolder(const QString &folder)
{
    // Tests the folder and then each parent in turn with IsOwnCompanionFolder, such as /a/b/c,
    // /a/b, /a and /, stopping at the root.
    for (QString at = QDir::cleanPath(folder);; at = QFileInfo(at).path()) {
        if (IsOwnCompanionFolder(at))
            return at;
        if (QFileInfo(at).isRoot())
            return {};
    }
}

// All switches are taken out before the positional count is checked, so they may stand anywhere.
TMakeArgs ParseArgs(QStringList args)
{
    TMakeArgs parsed;
    parsed.Json = TakeJsonOption(args);
    // The type is only lowercased here. RunMake passes it to ExportTypeName before any scanning.
    if (const QString type = TakeOption(args, QStringLiteral("--type")); !type.isEmpty())
        parsed.Type = type.toLower();
    parsed.Template = TakeOption(args, QStringLiteral("--template"));
    parsed.Title = TakeOption(args, QStringLiteral("--title"));
    const QString order = TakeOption(args, QStringLiteral("--sort"));
    // Without --sort the order stays Name, and any value other than "date" or "name" is refused.
    if (order == QLatin1String("date"))
        parsed.Order = TItemOrder::DateTaken;
    else if (!order.isEmpty() && order != QLatin1String("name"))
        throw Exception(QStringLiteral("Unknown order \"%1\" (date, name).").arg(order));
    parsed.ProjectFile = TakeOption(args, QStringLiteral("--project"));
    if (args.size() != 2)
        throw EUsage();
    // The path is cleaned so that it compares equal to the export file's absolutePath below.
    parsed.InputFolder = QDir::cleanPath(QFileInfo(args[0]).absoluteFilePath());
    parsed.ExportFile = QFileInfo(args[1]).absoluteFilePath();
    // For example, input /a/Photos with output /a/Photos/Trip.swf is refused, while
    // /a/Photos/site/Trip.swf passes this test.
    if (QFileInfo(parsed.ExportFile).absolutePath() == parsed.InputFolder)
        throw Exception(QStringLiteral("The output goes into a folder of its own, not into \"%1\" itself.")
                            .arg(parsed.InputFolder));
    if (const QString copies = EnclosingCompanionFolder(QFileInfo(parsed.ExportFile).absolutePath()); !copies.isEmpty())
        throw Exception(QStringLiteral("The output would go into \"%1\", which keeps a project's copies; please "
                                       "choose a folder outside it.")
                            .arg(copies));
    // The project path, whether given or derived, is made absolute.
    parsed.ProjectFile =
        QFileInfo(parsed.ProjectFile.isEmpty() ? DefaultProjectFile(parsed.ExportFile) : parsed.ProjectFile)
            .absoluteFilePath();
    return parsed;
}

// Items is the gallery's count after the import, and Added is how many items this run gained.
struct TGalleryReport
{
    QString Name;
    QString Folder;
    int Items = 0;
    int Added = 0;
};

// Adds the files as the import command does; the files not added are named on standard error.
int ImportFiles(TKPProject &project, int gallery, const QStringList &files, const TImportFolders &folders)
{
    // No import job is started for a gallery with nothing new.
    if (files.isEmpty())
        return 0;
    TConsoleProgress progress(QStringLiteral("Importing"));
    TImportEvents events;
    events.Progress = [&](int percent) { progress.Update(percent, project.Galleries->Items(gallery)->Name); };
    events.StopRequested = [] { return CliInterrupted(); };
    TItemImport import(project, gallery, files, folders);
    // Run does the import synchronously. Failures come back in the result instead of being thrown.
    const TImportResult result = import.Run(events);
    progress.Finish();
    for (const TImportFailure &failure : result.Failures)
        std::fprintf(stderr, "Could not add %s: %s\n", qPrintable(failure.Entry), qPrintable(failure.Error));
    // Failures are printed before the stop check, so a stopped run still names them, and a stop
    // then raises ECliCancelled instead of returning a count.
    CheckCliInterrupt();
    // The returned number of failed files is summed by RunMake to choose the exit code.
    return int(result.Failures.size());
}

// Written as the program saves: the copies the project needs go into its companion folder, so it opens
// in the program once this run's working folder is gone.
void SaveProject(TKPProject &project, const QString &fileName, const TImportFolders &folders)
{
    // The project file is written first because the copies it reports feed CopyProjectResources.
    const auto copies = WriteProjectFile(project, fileName, folders);
    CopyProjectCompanionFiles(project);
    CopyProjectResources(fileName, copies);
}

// Builds one object with the project path, a row for each gallery handled, the skipped entries,
// what matching removed, and the publish result.
QJsonObject MakeJson(const TMakeArgs &parsed, const std::vector<TGalleryReport> &reports, const TSourceScan &scan,
                     const TMatchResult &matched, const TCliPublishResult &published)
{
    QJsonArray galleries;
    for (const TGalleryReport &report : reports)
        galleries.append(QJsonObject{
            {"name", report.Name}, {"folder", report.Folder}, {"items", report.Items}, {"itemsAdded", report.Added}});
    QJsonArray skipped;
    for (const TSkippedEntry &entry : scan.Skipped)
        skipped.append(QJsonObject{{"path", entry.Path}, {"reason", entry.Reason}});
    return {{"project", parsed.ProjectFile},
            {"galleries", galleries},
            {"skipped", skipped},
            {"itemsRemoved", QJsonArray::fromStringList(matched.RemovedItems)},
            {"galleriesRemoved", QJsonArray::fromStringList(matched.RemovedGalleries)},
            {"publish", PublishResultJson(published)}};
}

int RunMake(const QStringList &args)
{
    const TMakeArgs parsed = ParseArgs(args);
    // The result is not used. The call stands before any scan, lock or write.
    ExportTypeName(parsed.Type);
    const TAppPaths paths = TAppPaths::FromApplication();
    // Checked before anything is read or written.
    const TEditableSetting templateSetting =
        FindEditableSetting(paths.InstallDir(), TSettingOwner::Gallery, QStringLiteral("template"));
    if (!parsed.Template.isEmpty()) {
        // The template is applied to a throwaway project with one gallery, so the name is checked
        // against real settings before the real galleries exist.
        TKPProject trial;
        trial.Galleries->Add();
        templateSetting.Apply(trial, 0, parsed.Template);
    }
    // Stop signals are noted only from here on; errors above end the run as usual.
    const TCliInterruptScope interruptible;

    // The output folder and the project's companion folder are kept out of the scan, so a rerun
    // does not take in its own output or copies.
    const QStringList skipped = {QFileInfo(parsed.ExportFile).absolutePath(), CompanionFolder(parsed.ProjectFile)};
    const TSourceScan scan = ScanSourceFolders(parsed.InputFolder, parsed.Title, skipped);
    for (const TSkippedEntry &entry : scan.Skipped)
        std::fprintf(stderr, "Skipped %s: %s.\n", qPrintable(entry.Path), qPrintable(entry.Reason));
    if (scan.Sources.empty())
        throw Exception(
            QStringLiteral("Neither \"%1\" nor its sub-folders hold pictures or videos.").arg(parsed.InputFolder));
    // The lock is taken only after the scan found media, so a run on an empty folder never locks
    // the project.
    if (!parsed.ProjectFile.isEmpty())
        LockProjectForWriting(parsed.ProjectFile);
    TKPProject project;
    const bool existing = QFileInfo::exists(parsed.ProjectFile);
    if (existing) {
        LoadWorkingProject(project, parsed.ProjectFile);
    } else {
        // For a new project the companion folder is checked first, and then the start values and
        // file name are set.
        CheckCompanionFolderFree(parsed.ProjectFile);
        SetStartValues(project, paths);
        project.ProjectFileName = parsed.ProjectFile;
    }
    // Matching may drop items whose files are gone and galleries whose folders are empty, and
    // reports both for the messages below.
    const TMatchResult matched = MatchGalleries(project, parsed.InputFolder, scan.Sources);
    for (const QString &file : matched.RemovedItems)
        std::fprintf(stderr, "Removed the item of %s: the file is gone.\n", qPrintable(file));
    for (const QString &name : matched.RemovedGalleries)
        std::fprintf(stderr, "Removed the gallery %s: its folder holds no pictures any more.\n", qPrintable(name));

    // A fresh folder for each run. The guard removes it recursively when RunMake returns or
    // throws, ECliCancelled included.
    const QString workingFolder = NewWorkingFolder(QStringLiteral("make")) + QLatin1Char('/');
    const auto removeWorkingFolder = qScopeGuard([&] { QDir(workingFolder).removeRecursively(); });
    // An existing project's working copies are rebuilt in the new folder before anything is added.
    if (existing)
        LoadIntoWorkingFolder(project, workingFolder);
    PrepareProjectWorkingFolder(project, workingFolder);
    const TImportFolders folders{paths.InstallDir(), workingFolder};

    std::vector<TGalleryReport> reports;
    int failures = 0;
    for (const TGalleryPlan &plan : matched.Plans) {
        int gallery = plan.Gallery;
        // A negative index marks a scanned folder without a gallery. A new one is appended, so its
        // index is the last, and --template is applied only to such new galleries.
        if (gallery < 0) {
            CreateGallery(project, FreeGalleryName(project, plan.Source.Name), QStringLiteral(" "),
                          {workingFolder, paths.InstallDir()});
            gallery = project.Galleries->Count() - 1;
            if (!parsed.Template.isEmpty())
                templateSetting.Apply(project, gallery, parsed.Template);
        }
        TGalleryProj &target = *project.Galleries->Items(gallery);
        const int before = target.Contents->Count();
        failures += ImportFiles(project, gallery, plan.NewFiles, folders);
        // Only items from `before` on are ordered, so items already in the gallery keep their
        // places.
        OrderItems(project, gallery, before, parsed.Order);
        // For example, with 10 items before and 3 of 4 files imported, the row shows Items 13 and
        // Added 3.
        reports.push_back({target.Name, plan.Source.Path, target.Contents->Count(), target.Contents->Count() - before});
    }
    // Set before saving, so the saved project records where it publishes.
    project.ExportFile = parsed.ExportFile;
    SaveProject(project, parsed.ProjectFile, folders);

    const TCliPublishResult published =
        PublishProject(project, {parsed.ProjectFile, parsed.ExportFile, parsed.Type, workingFolder, false});
    if (parsed.Json)
        PrintJson(MakeJson(parsed, reports, scan, matched, published));
    else
        std::printf("%s\n%s\n", qPrintable(parsed.ProjectFile), qPrintable(published.ExportFile));
    // The exit code is 1 when any file failed to import, even though the project was saved and
    // published.
    return failures > 0 ? 1 : 0;
}

const TCliRegistration Registration(
    {QStringLiteral("make"),
     QStringLiteral("INPUT_FOLDER OUTPUT.swf [--type swf|exe|zip|html|scr] [--template NAME] [--title TEXT] "
                    "[--sort name|date] [--project PROJECT.kp] [--json]"),
     QStringLiteral("Make a gallery of the pictures and videos in INPUT_FOLDER itself and one of those in each of its "
                    "sub-folders, save the project and publish it into the folder of OUTPUT.swf, then print the "
                    "project file and the export file. Run again, it brings the saved project up to date with the "
                    "folders (new files are added, items whose file is gone removed, everything else changed in "
                    "the program kept) and publishes again; a file not added is named on stderr and the exit code "
                    "is 1; entries it cannot take (pipes, devices, broken links, names not valid in the system's "
                    "encoding, unreadable folders, a second link to a folder) are named on stderr as skipped"),
     RunMake});
} // namespace
