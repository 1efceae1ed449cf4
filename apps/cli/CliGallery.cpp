/*
 * Registers the "gallery" command. "set" goes straight to RunGallerySet. "add" locks and loads the
 * project, creates one gallery in a working folder, saves the project unless a stop signal
 * arrived, and prints the new gallery's index.
 */
#include "CliCommand.h"
#include "CliInterrupt.h"
#include "CliProjectLock.h"
#include "CliSettings.h"
#include "CliWorkingFolder.h"
#include "WorkingProject.h"

#include "model/KPProject.h"
#include "platform/AppPaths.h"
#include "session/GalleryCreation.h"
#include "support/Exceptions.h"

#include <cstdio>

namespace {
struct TGalleryArgs
{
    QString ProjectFile;
    QString Name;
    QString Description;
    QString WorkingFolder;
};

TGalleryArgs ParseArgs(QStringList args)
{
    TGalleryArgs parsed;
    parsed.WorkingFolder = TakeWorkOption(args);
    // value() returns an empty string past the end, so a missing verb fails here without a
    // separate size check. Three or four words are accepted because the description is optional.
    if (args.value(0) != QLatin1String("add") || args.size() < 3 || args.size() > 4)
        throw EUsage();
    parsed.ProjectFile = args[1];
    parsed.Name = args[2];
    parsed.Description = args.value(3);
    return parsed;
}

int RunGallery(const QStringList &args)
{
    if (args.value(0) == QLatin1String("set"))
        return RunGallerySet(args.mid(1));
    TGalleryArgs parsed = ParseArgs(args);
    LockProjectForWriting(parsed.ProjectFile);
    TKPProject project;
    LoadWorkingProject(project, parsed.ProjectFile);
    // Stop signals are only noted from here on, after loading, and CheckCliInterrupt below keeps a
    // stopped run from saving.
    const TCliInterruptScope interruptible;
    const TCliWorkingFolder workingFolder(parsed.WorkingFolder, QStringLiteral("gallery"));
    CreateGallery(project, parsed.Name, parsed.Description,
                  {workingFolder.Path(), TAppPaths::FromApplication().InstallDir()});
    CheckCliInterrupt();
    project.Save();
    // The new gallery is appended, so its index is the count less one. A project that had 2
    // galleries before prints 2.
    std::printf("%d\n", project.Galleries->Count() - 1);
    return 0;
}

const TCliRegistration
    Registration({QStringLiteral("gallery"),
                  QStringLiteral("add PROJECT.kp NAME [DESCRIPTION] [--work DIR] | set PROJECT.kp INDEX SETTING VALUE"),
                  QStringLiteral("Add a gallery with its working folder and print its index "
                                 "(from 0, as listed by project show), "
                                 "or change one setting of the gallery INDEX: template, name, description, music, "
                                 "background or one of its template's options (project settings lists them)"),
                  RunGallery});
} // namespace
