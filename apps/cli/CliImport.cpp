#include "CliCommand.h"
#include "CliProjectLock.h"
#include "CliWorkingFolder.h"
#include "ConsoleProgress.h"
#include "WorkingProject.h"

#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/AppPaths.h"
#include "platform/IUtils.h"
#include "session/ItemImport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

namespace {
struct TImportArgs
{
    QString ProjectFile;
    int GalleryIndex = -1;
    QStringList Entries;
    QString WorkingFolder;
};

TImportArgs ParseArgs(QStringList args)
{
    TImportArgs parsed;
    if (const QString work = TakeWorkOption(args); !work.isEmpty())
        parsed.WorkingFolder = QFileInfo(work).absoluteFilePath(); // the project keeps these paths
    bool isNumber = false;
    parsed.GalleryIndex = args.value(1).toInt(&isNumber);
    if (args.size() < 3 || !isNumber)
        throw EUsage();
    parsed.ProjectFile = args[0];
    // The project keeps the entries as paths: local ones are made absolute.
    for (const QString &entry : args.mid(2))
        parsed.Entries << (IsWebAddress(entry) ? entry : QFileInfo(entry).absoluteFilePath());
    return parsed;
}

int RunImport(const QStringList &args)
{
    TImportArgs parsed = ParseArgs(args);
    LockProjectForWriting(parsed.ProjectFile);
    TKPProject project;
    LoadWorkingProject(project, parsed.ProjectFile);
    if (parsed.GalleryIndex < 0 || parsed.GalleryIndex >= project.Galleries->Count())
        throw Exception(QStringLiteral("The project has no gallery %1 (it has %2, numbered from 0).")
                            .arg(parsed.GalleryIndex)
                            .arg(project.Galleries->Count()));
    const bool newFolder = parsed.WorkingFolder.isEmpty();
    if (newFolder)
        parsed.WorkingFolder = NewWorkingFolder(QStringLiteral("import"));
    PrepareProjectWorkingFolder(project, parsed.WorkingFolder);

    // The items are appended here, on the main thread, as the job hands them over; serving events also
    // brings the download progress.
    TConsoleProgress progress(QStringLiteral("Importing"));
    QString current;
    TImportEvents events;
    events.Progress = [&](int percent) { progress.Update(percent, current); };
    int started = 0;
    events.StatusText = [&](const QString &) { current = QFileInfo(parsed.Entries.value(started++)).fileName(); };
    TItemImport import(project, parsed.GalleryIndex, parsed.Entries,
                       {TAppPaths::FromApplication().InstallDir(), parsed.WorkingFolder});
    QEventLoop loop;
    events.Finished = [&] { loop.quit(); };
    import.Start(events);
    loop.exec();
    const TImportResult &result = import.Result();
    progress.Finish();
    // What could be added is kept, as in the program.
    project.Save();
    std::printf("%d\n", project.Galleries->Items(parsed.GalleryIndex)->Contents->Count());
    if (newFolder)
        PrintWorkingFolder(parsed.WorkingFolder);
    for (const TImportFailure &failure : result.Failures)
        std::fprintf(stderr, "Could not add %s: %s\n", qPrintable(failure.Entry), qPrintable(failure.Error));
    return result.Failed() ? 1 : 0;
}

const TCliRegistration Registration(
    {QStringLiteral("import"), QStringLiteral("PROJECT.kp GALLERY_INDEX ENTRY... [--work DIR]"),
     QStringLiteral("Add files and web addresses to a gallery (index from 0) and "
                    "print its item count (and the working folder made without --work); each entry not added is "
                    "named on stderr and the exit code is 1"),
     RunImport});
} // namespace
