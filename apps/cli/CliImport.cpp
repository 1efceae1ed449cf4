#include "CliCommand.h"
#include "CliInterrupt.h"
#include "CliProjectLock.h"
#include "CliWorkingFolder.h"
#include "ConsoleProgress.h"
#include "WorkingProject.h"

#include "media/ItemFiles.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/AppPaths.h"
#include "platform/IUtils.h"
#include "session/ItemImport.h"

#include <QEventLoop>
#include <QFile>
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
    parsed.WorkingFolder = TakeWorkOption(args);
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

// The files the items from `first` on were given in the working folder: a cancelled run saves none of them.
// Only files below that folder go; a video item's file is the user's own.
void RemoveItemFiles(const TGalleryProj &gallery, int first, const QString &workingFolder)
{
    for (int i = first; i < gallery.Contents->Count(); ++i) {
        const TContentProj &item = *gallery.Contents->Items(i);
        for (const QString &file : {item.ModifiedFile, item.Thumb, SharpWorkingCopy(item.ModifiedFile)})
            if (!file.isEmpty() && QFileInfo(file).absoluteFilePath().startsWith(workingFolder))
                QFile::remove(file);
    }
}

void PrintFailure(const TImportFailure &failure)
{
    QString error = failure.Error;
    if (!IsWebAddress(failure.Entry) && QFileInfo(failure.Entry).isDir())
        error += QStringLiteral(" \"pictavo-cli make FOLDER OUTPUT.swf\" makes galleries of a folder's pictures.");
    std::fprintf(stderr, "Could not add %s: %s\n", qPrintable(failure.Entry), qPrintable(error));
}

// Ctrl+C (SIGTERM, SIGHUP) stops the import at its next entry: nothing is saved, and the working copies of the
// items added so far go again.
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
    const TCliInterruptScope interruptible;
    const TCliWorkingFolder workingFolder(parsed.WorkingFolder, QStringLiteral("import"));
    PrepareProjectWorkingFolder(project, workingFolder.Path());
    const TGalleryProj &gallery = *project.Galleries->Items(parsed.GalleryIndex);
    const int before = gallery.Contents->Count();

    // The items are appended here, on the main thread, as the job hands them over; serving events also
    // brings the download progress.
    TConsoleProgress progress(QStringLiteral("Importing"));
    QString current;
    TImportEvents events;
    events.Progress = [&](int percent) { progress.Update(percent, current); };
    int started = 0;
    events.StatusText = [&](const QString &) { current = QFileInfo(parsed.Entries.value(started++)).fileName(); };
    events.StopRequested = [] { return CliInterrupted(); };
    TItemImport import(project, parsed.GalleryIndex, parsed.Entries,
                       {TAppPaths::FromApplication().InstallDir(), workingFolder.Path()});
    QEventLoop loop;
    events.Finished = [&] { loop.quit(); };
    const TCliInterruptWatch interrupt([&import] { import.RequestStop(); });
    import.Start(events);
    loop.exec();
    const TImportResult &result = import.Result();
    progress.Finish();
    if (CliInterrupted()) {
        if (!workingFolder.Own())
            RemoveItemFiles(gallery, before, workingFolder.Path());
        throw ECliCancelled();
    }
    // What could be added is kept, as in the program.
    project.Save();
    std::printf("%d\n", gallery.Contents->Count());
    for (const TImportFailure &failure : result.Failures)
        PrintFailure(failure);
    return result.Failed() ? 1 : 0;
}

const TCliRegistration Registration(
    {QStringLiteral("import"), QStringLiteral("PROJECT.kp GALLERY_INDEX ENTRY... [--work DIR]"),
     QStringLiteral("Add files and web addresses to a gallery (index from 0) and "
                    "print its item count; each entry not added is named on stderr and the exit code is 1; Ctrl+C "
                    "cancels, and nothing is saved then"),
     RunImport});
} // namespace
