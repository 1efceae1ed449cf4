#include "CliCommand.h"
#include "CliProjectLoad.h"
#include "CliWorkingFolder.h"
#include "ConsoleProgress.h"
#include "WorkingProject.h"

#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/AppPaths.h"
#include "platform/InstallationFiles.h"
#include "publish/ExportTypeSteps.h"
#include "publish/PublishJob.h"
#include "session/PlayerArchive.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <signal.h>

namespace {
std::atomic<bool> Interrupted{false};

struct TPublishArgs
{
    QString ProjectFile;
    QString ExportFile;
    QString Type = QStringLiteral("swf");
    QString WorkingFolder;
    bool Preview = false;
};

TPublishArgs ParseArgs(QStringList args)
{
    TPublishArgs parsed;
    const QString work = TakeOption(args, QStringLiteral("--work"));
    if (!work.isEmpty())
        parsed.WorkingFolder = QFileInfo(work).absoluteFilePath() + QLatin1Char('/');
    const QString type = TakeOption(args, QStringLiteral("--type"));
    if (!type.isEmpty())
        parsed.Type = type.toLower();
    parsed.Preview = args.removeAll(QStringLiteral("--preview")) > 0;
    if (args.size() != 2)
        throw EUsage();
    parsed.ProjectFile = args[0];
    parsed.ExportFile = QFileInfo(args[1]).absoluteFilePath();
    return parsed;
}

QString ExportTypeName(const QString &type)
{
    static const QStringList types = {QStringLiteral("swf"),  QStringLiteral("exe"),   QStringLiteral("zip"),
                                      QStringLiteral("html"), QStringLiteral("email"), QStringLiteral("scr")};
    const qsizetype index = types.indexOf(type);
    if (index < 0)
        throw Exception(QStringLiteral("Unknown export type \"%1\" (swf, exe, zip, html, scr).").arg(type));
    return ExportTypeNames[index];
}

// A working folder made by the program holds the player movies; one made by the command line gets them here.
void ProvidePlayerMovies(const TAppPaths &paths, const QString &workingFolder)
{
    const QString local = workingFolder + QStringLiteral("kpw/kpwl.swf");
    const QString network = workingFolder + QStringLiteral("kpw/kpwn.swf");
    if (QFileInfo::exists(local) && QFileInfo::exists(network))
        return;
    const TPlayerMovies movies = ReadPlayerArchive(paths.Install(InstallationFiles::PlayerArchive));
    QDir().mkpath(workingFolder + QStringLiteral("kpw"));
    WriteWholeFile(local, movies.Local);
    WriteWholeFile(network, movies.Network);
}

int RunPublish(const QStringList &args)
{
    TPublishArgs parsed = ParseArgs(args);
    const QString typeName = ExportTypeName(parsed.Type);
    TKPProject project;
    LoadWorkingProject(project, parsed.ProjectFile);
    const bool newFolder = parsed.WorkingFolder.isEmpty();
    if (newFolder) {
        parsed.WorkingFolder = NewWorkingFolder(QStringLiteral("publish")) + QLatin1Char('/');
        LoadIntoWorkingFolder(project, parsed.WorkingFolder);
    }
    PrepareProjectWorkingFolder(project, parsed.WorkingFolder);
    const TAppPaths paths = TAppPaths::FromApplication();
    ProvidePlayerMovies(paths, parsed.WorkingFolder);
    project.ExportFile = parsed.ExportFile;

    const auto printMessage = [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text.trimmed())); };
    TPublishJob job(project, {paths.InstallDir(), parsed.WorkingFolder}, {typeName, parsed.Preview},
                    ExportHooks(printMessage));
    TConsoleProgress progress(QStringLiteral("Publishing"));
    QEventLoop loop;
    TPublishJobEvents events;
    events.Progress = [&](int percent) { progress.Update(percent); };
    events.Message = printMessage;
    events.Finished = [&] { loop.quit(); };
    // Ctrl+C asks the run to stop at its next step; a second one ends the program at once.
    Interrupted = false;
    struct sigaction request
    {
    };
    struct sigaction previous
    {
    };
    request.sa_handler = [](int) { Interrupted = true; };
    request.sa_flags = SA_RESETHAND;
    sigemptyset(&request.sa_mask);
    sigaction(SIGINT, &request, &previous);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (Interrupted)
            job.RequestStop();
    });
    poll.start(50);
    job.Start(events);
    if (job.Running())
        loop.exec();
    sigaction(SIGINT, &previous, nullptr);
    progress.Finish();
    if (!job.Failure().isEmpty())
        throw Exception(job.Failure());
    std::printf("%s\n", qPrintable(job.ExportFile()));
    if (newFolder)
        PrintWorkingFolder(parsed.WorkingFolder);
    return 0;
}

const TCliRegistration Registration(
    {QStringLiteral("publish"),
     QStringLiteral("PROJECT.kp OUTPUT.swf [--type swf|exe|zip|html|scr] [--work DIR] [--preview]"),
     QStringLiteral("Publish the project into the folder of OUTPUT.swf from the working files in DIR (without "
                    "--work, from a new working folder the project is loaded into first) and print the export "
                    "file; Ctrl+C cancels"),
     RunPublish});
} // namespace
