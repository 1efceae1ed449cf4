/*
 * Loads a project's working files into a folder for the command line, with a console progress bar.
 * It refuses at once, listing the lost files on stderr, when the project has any. Otherwise it
 * runs a TProjectLoadThread and serves a local event loop until the Finished event quits it.
 * Ctrl+C asks the load to stop, and the outcome is turned into ECliCancelled or an Exception
 * carrying the failure text.
 */
#include "CliProjectLoad.h"
#include "CliInterrupt.h"
#include "ConsoleProgress.h"

#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "platform/AppPaths.h"
#include "session/ProjectLoad.h"
#include "support/Exceptions.h"

#include <QEventLoop>
#include <cstdio>

void LoadIntoWorkingFolder(TKPProject &project, const QString &workingFolder)
{
    if (HasLostFiles(project)) {
        for (const QString &line : LostFileLines(project))
            std::fprintf(stderr, "%s\n", qPrintable(line));
        throw Exception(QStringLiteral("The project has lost files; \"project check --drop\" removes them."));
    }
    // The outcomes are applied here, on the main thread, as the job hands them over; serving events also brings
    // the download progress.
    TConsoleProgress progress(QStringLiteral("Loading"));
    // Holds the latest status text, so each progress update carries the current step as its label.
    QString current;
    QEventLoop loop;
    TLoadEvents events;
    events.Status = [&](const TLoadStatus &status) { current = status.Text; };
    events.Progress = [&](int percent) { progress.Update(percent, current); };
    events.Information = [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    QString failure;
    // Every handler captures locals by reference, so the loop, progress and failure must outlive
    // the job; they do, because this function waits in exec until Finished.
    events.Finished = [&](TLoadEnd, const QString &error) {
        failure = error;
        loop.quit();
    };
    TProjectLoadThread load(project, {TAppPaths::FromApplication().InstallDir(), workingFolder});
    // The watch is created before Start and lives until the function returns, so Ctrl+C during the
    // load reaches RequestStop.
    const TCliInterruptWatch interrupt([&load] { load.RequestStop(); });
    load.Start(events);
    loop.exec();
    progress.Finish();
    // A cancel counts as the user's only when an interrupt was seen; any other end short of
    // Finished raises the job's error text, or the lost-file message when that text is empty.
    if (load.End() == TLoadEnd::Cancelled && CliInterrupted())
        throw ECliCancelled();
    if (load.End() != TLoadEnd::Finished)
        throw Exception(failure.isEmpty() ? QStringLiteral("The load stopped at a lost file.") : failure);
}
