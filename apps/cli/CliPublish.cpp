/*
 * Implements the "publish" command and the shared publish steps. RunPublish parses options with
 * ParseArgs, loads the project into a working folder (a temporary one unless --work is given) and
 * calls PublishProject. PublishProject prepares that folder, runs a TPublishJob under a local
 * event loop, and gathers the written files, gallery and item counts and left-out items into a
 * TCliPublishResult. PrintPublishResult then prints that result, and an optional upload sends the
 * output folder to a server. Ctrl+C is checked between steps and also stops the running job.
 */
#include "CliPublish.h"

#include "CliCommand.h"
#include "CliInterrupt.h"
#include "CliJson.h"
#include "CliProjectLoad.h"
#include "CliUpload.h"
#include "CliWorkingFolder.h"
#include "ConsoleProgress.h"
#include "WorkingProject.h"

#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "model/WorkingFolder.h"
#include "platform/AppPaths.h"
#include "platform/InstallationFiles.h"
#include "publish/EmptyGalleries.h"
#include "publish/ExportTypeSteps.h"
#include "publish/OutputFolder.h"
#include "publish/PublishJob.h"
#include "session/PlayerArchive.h"
#include "support/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QScopeGuard>
#include <algorithm>
#include <cstdio>

namespace {
struct TPublishArgs
{
    QString ProjectFile;
    QString ExportFile;
    QString Type = QStringLiteral("swf");
    // Absolute and ending in '/', because file names are appended to it directly, as in
    // "kpw/kpwl.swf".
    QString WorkingFolder;
    bool Preview = false;
    bool Json = false;
    TCliUploadArgs Upload;
};

TPublishArgs ParseArgs(QStringList args)
{
    TPublishArgs parsed;
    const QString work = TakeOption(args, QStringLiteral("--work"));
    if (!work.isEmpty())
        parsed.WorkingFolder = QFileInfo(work).absoluteFilePath() + QLatin1Char('/');
    const QString type = TakeOption(args, QStringLiteral("--type"));
    // Lowered here, so "--type HTML" matches "html" in the case-sensitive ExportTypeName.
    if (!type.isEmpty())
        parsed.Type = type.toLower();
    // Removes every "--preview" given; the flag is set when at least one was present.
    parsed.Preview = args.removeAll(QStringLiteral("--preview")) > 0;
    parsed.Json = TakeJsonOption(args);
    parsed.Upload = TakeUploadArgs(args);
    // Once all options are taken out, exactly the project file and the output file must remain.
    if (args.size() != 2)
        throw EUsage();
    // Only a folder that plays from a web server goes up.
    if (parsed.Upload.Wanted() &&
        (parsed.Preview || (parsed.Type != QLatin1String("swf") && parsed.Type != QLatin1String("html"))))
        throw Exception(QStringLiteral("--upload sends a published folder: it goes with --type swf or html."));
    if (parsed.Preview && parsed.WorkingFolder.isEmpty())
        throw Exception(QStringLiteral("A preview is written into the working folder: name it with --work DIR."));
    parsed.ProjectFile = args[0];
    // Made absolute so the output no longer depends on the current directory; the project file
    // stays as given.
    parsed.ExportFile = QFileInfo(args[1]).absoluteFilePath();
    return parsed;
}

// A working folder made by the program holds the player movies; one made by the command line gets them here.
void ProvidePlayerMovies(const TAppPaths &paths, const QString &workingFolder)
{
    const QString local = workingFolder + QStringLiteral("kpw/kpwl.swf");
    const QString network = workingFolder + QStringLiteral("kpw/kpwn.swf");
    // Both movies must be present to skip; if either one is missing, both are written again from
    // the install archive.
    if (QFileInfo::exists(local) && QFileInfo::exists(network))
        return;
    const TPlayerMovies movies = ReadPlayerArchive(paths.Install(InstallationFiles::PlayerArchive));
    QDir().mkpath(workingFolder + QStringLiteral("kpw"));
    WriteWholeFile(local, movies.Local);
    WriteWholeFile(network, movies.Network);
}

void WarnOfEmptyGalleries(const TKPProject &project)
{
    const QStringList empty = EmptyGalleryNames(project);
    if (!empty.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(EmptyGalleriesText(empty) + QStringLiteral(" and left out.")));
}

QString Publish(const TKPProject &project, const TAppPaths &paths, const TCliPublishRequest &request)
{
    const auto printMessage = [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text.trimmed())); };
    // A package's top folder is named after the project, as the program's output dialog proposes it.
    const TExportFlag flag{ExportTypeName(request.Type), request.Preview, ProposedOutputName(request.ProjectFile)};
    TPublishJob job(project, {paths.InstallDir(), request.WorkingFolder, paths.StateDir()}, flag,
                    ExportHooks(printMessage));
    TConsoleProgress progress(QStringLiteral("Publishing"));
    QEventLoop loop;
    TPublishJobEvents events;
    events.Progress = [&](int percent) { progress.Update(percent); };
    events.Message = printMessage;
    events.Finished = [&] { loop.quit(); };
    const TCliInterruptWatch interrupt([&job] { job.RequestStop(); });
    job.Start(events);
    // The loop runs only while the job is still running, so a job that ended inside Start does not
    // leave exec waiting for a quit that already came.
    if (job.Running())
        loop.exec();
    progress.Finish();
    if (!job.Failure().isEmpty()) {
        // The interrupt is checked before the job's failure text is raised.
        CheckCliInterrupt();
        throw Exception(job.Failure());
    }
    return job.ExportFile();
}

// The files below the export file's folder that the run wrote: those changed since it started.
QStringList WrittenSince(const QString &exportFile, const QDateTime &start)
{
    const QDir folder = QFileInfo(exportFile).absoluteDir();
    QStringList written;
    // Hidden files and subfolders are included and symbolic links are skipped; the paths come out
    // relative to the export folder and sorted.
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // Compared with >=: with a start of 12.7 s rounded down to 12 s, a file stamped 12 s still
        // counts as written.
        if (file.lastModified() >= start)
            written << folder.relativeFilePath(file.filePath());
    }
    written.sort();
    return written;
}

// The galleries the publish holds: those with an item that is not left out.
int PublishedGalleries(const TKPProject &project, const QList<TLeftOutItem> &leftOut)
{
    int galleries = 0;
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *project.Galleries->Items(g);
        const auto left = std::count_if(leftOut.begin(), leftOut.end(),
                                        [&](const TLeftOutItem &item) { return item.Gallery == gallery.Name; });
        // A gallery counts only when it keeps at least one item: 3 items with 3 left out give 0,
        // and an empty gallery never counts.
        galleries += gallery.Contents->Count() > left ? 1 : 0;
    }
    return galleries;
}

void NameLeftOutItems(const QList<TLeftOutItem> &leftOut)
{
    for (const TLeftOutItem &item : leftOut)
        std::fprintf(stderr, "Left out %s of the gallery %s: its file cannot be read.\n", qPrintable(item.File),
                     qPrintable(item.Gallery));
}

// Ctrl+C stops the load, the publish and the packaging alike; without --work the working folder is this
// run's own and goes at its end, whatever the outcome.
int RunPublish(const QStringList &args)
{
    TPublishArgs parsed = ParseArgs(args);
    // Called only to check the type, so an unknown type fails before the project is loaded.
    ExportTypeName(parsed.Type);
    // The upload secret is read before any loading or publishing.
    if (parsed.Upload.Wanted())
        ReadCliUploadSecret(parsed.Upload);
    const TCliInterruptScope interruptible;
    TKPProject project;
    LoadWorkingProject(project, parsed.ProjectFile);
    const bool ownFolder = parsed.WorkingFolder.isEmpty();
    if (ownFolder)
        parsed.WorkingFolder = NewWorkingFolder(QStringLiteral("publish")) + QLatin1Char('/');
    // The guard is set up after the folder name is chosen and removes this run's own folder on
    // every exit, including a throw; a folder named with --work is left in place.
    const auto removeOwnFolder = qScopeGuard([&] {
        if (ownFolder)
            QDir(parsed.WorkingFolder).removeRecursively();
    });
    // With --work, the files already in DIR are used as they are; only this run's own folder is
    // loaded first.
    if (ownFolder)
        LoadIntoWorkingFolder(project, parsed.WorkingFolder);
    const TCliPublishResult result = PublishProject(
        project, {parsed.ProjectFile, parsed.ExportFile, parsed.Type, parsed.WorkingFolder, parsed.Preview});
    PrintPublishResult(result, parsed.Json);
    // The upload sends the folder that holds the export file, which can differ from the requested
    // one if the job changed the export file.
    if (parsed.Upload.Wanted())
        UploadPublishedFolder(QFileInfo(result.ExportFile).absolutePath(), parsed.Upload);
    return 0;
}

const TCliRegistration Registration(
    {QStringLiteral("publish"),
     QStringLiteral("PROJECT.kp OUTPUT.swf [--type swf|exe|zip|html|scr] [--work DIR] [--preview] [--json] "
                    "[--upload URL [--upload-user USER] [--upload-key FILE] [--accept-host-key FINGERPRINT] "
                    "[--insecure-ok]]"),
     QStringLiteral("Publish the project into the folder of OUTPUT.swf from the working files in DIR (without "
                    "--work, from a temporary working folder the project is loaded into first) and print the "
                    "export file; empty galleries are left out; with --upload, then send what changed in that "
                    "folder to the server; Ctrl+C cancels"),
     RunPublish});
} // namespace

// Maps a command-line type to the name the publish code uses, by position: the list here must stay
// in the same order as ExportTypeNames. The match is case-sensitive; an unknown type raises.
QString ExportTypeName(const QString &type)
{
    static const QStringList types = {QStringLiteral("swf"),  QStringLiteral("exe"),   QStringLiteral("zip"),
                                      QStringLiteral("html"), QStringLiteral("email"), QStringLiteral("scr")};
    const qsizetype index = types.indexOf(type);
    if (index < 0)
        throw Exception(QStringLiteral("Unknown export type \"%1\" (swf, exe, zip, html, scr).").arg(type));
    return ExportTypeNames[index];
}

TCliPublishResult PublishProject(TKPProject &project, const TCliPublishRequest &request)
{
    WarnOfEmptyGalleries(project);
    // Interrupts are checked between the preparation steps, so Ctrl+C takes effect before the
    // longer steps begin.
    CheckCliInterrupt();
    PrepareProjectWorkingFolder(project, request.WorkingFolder);
    const TAppPaths paths = TAppPaths::FromApplication();
    ProvidePlayerMovies(paths, request.WorkingFolder);
    project.ExportFile = request.ExportFile;
    CheckCliInterrupt();
    // Whole seconds: a file system may keep times no finer than that.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    QElapsedTimer timer;
    timer.start();
    TCliPublishResult result;
    // The publish leaves out the items it cannot read, as the program does.
    result.LeftOut = MissingItems(project, request.WorkingFolder);
    result.ExportFile = Publish(project, paths, request);
    // Milliseconds to seconds: 2500 ms becomes 2.5.
    result.Seconds = double(timer.elapsed()) / 1000;
    result.Type = request.Type;
    result.WrittenFiles = WrittenSince(result.ExportFile, start);
    result.Galleries = PublishedGalleries(project, result.LeftOut);
    // For example, 10 items with 2 left out report 8 items.
    result.Items = ItemCount(project) - int(result.LeftOut.size());
    NameLeftOutItems(result.LeftOut);
    return result;
}

QJsonObject PublishResultJson(const TCliPublishResult &result)
{
    QJsonArray leftOut;
    for (const TLeftOutItem &item : result.LeftOut)
        leftOut.append(QJsonObject{{"gallery", item.Gallery}, {"file", item.File}});
    return {{"output", result.ExportFile},   {"outputFolder", QFileInfo(result.ExportFile).absolutePath()},
            {"type", result.Type},           {"filesWritten", QJsonArray::fromStringList(result.WrittenFiles)},
            {"galleries", result.Galleries}, {"items", result.Items},
            {"itemsLeftOut", leftOut},       {"seconds", result.Seconds}};
}

// In plain mode stdout holds only the export file's path; warnings and messages go to stderr.
void PrintPublishResult(const TCliPublishResult &result, bool json)
{
    if (json)
        PrintJson(PublishResultJson(result));
    else
        std::printf("%s\n", qPrintable(result.ExportFile));
}
