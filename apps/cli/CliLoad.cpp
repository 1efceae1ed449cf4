#include "CliCommand.h"
#include "CliWorkingFolder.h"
#include "ConsoleProgress.h"
#include "WorkingProject.h"

#include "media/ProjectLoad.h"
#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "platform/AppPaths.h"

#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

namespace {
int RunLoad(QStringList args)
{
    QString workingFolder;
    if (const QString work = TakeWorkOption(args); !work.isEmpty())
        workingFolder = QFileInfo(work).absoluteFilePath() + QLatin1Char('/');
    if (args.size() != 1)
        throw EUsage();
    TKPProject project;
    LoadWorkingProject(project, QFileInfo(args[0]).absoluteFilePath());
    if (HasLostFiles(project)) {
        for (const QString &line : LostFileLines(project))
            std::fprintf(stderr, "%s\n", qPrintable(line));
        throw Exception(QStringLiteral("The project has lost files; \"project check --drop\" removes them."));
    }
    const bool newFolder = workingFolder.isEmpty();
    if (newFolder)
        workingFolder = NewWorkingFolder(QStringLiteral("load")) + QLatin1Char('/');

    // The outcomes are applied here, on the main thread, as the job hands them over; serving events also brings
    // the download progress.
    TConsoleProgress progress(QStringLiteral("Loading"));
    QString current;
    QEventLoop loop;
    TLoadEvents events;
    events.Status = [&](int, int, int, const QString &text) { current = text; };
    events.Progress = [&](int percent) { progress.Update(percent, current); };
    events.Information = [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    QString failure;
    events.Finished = [&](TLoadEnd, const QString &error) {
        failure = error;
        loop.quit();
    };
    TProjectLoadThread load(project, {TAppPaths::FromApplication().InstallDir(), workingFolder});
    load.Start(events);
    loop.exec();
    progress.Finish();
    if (load.End() != TLoadEnd::Finished)
        throw Exception(failure.isEmpty() ? QStringLiteral("The load stopped at a lost file.") : failure);
    // The project now refers to the files made in the working folder.
    project.Save();
    if (newFolder)
        PrintWorkingFolder(workingFolder);
    return 0;
}

const TCliRegistration Registration(
    {QStringLiteral("load"), QStringLiteral("PROJECT.kp [--work DIR]"),
     QStringLiteral("Rebuild the project's working copies, thumbnails and prepared files in a working folder, as "
                    "opening it in the program does, and save the project referring to them"),
     RunLoad});
} // namespace
