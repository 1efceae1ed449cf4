#include "CliCommand.h"
#include "CliProjectLoad.h"
#include "CliProjectLock.h"
#include "CliWorkingFolder.h"
#include "WorkingProject.h"

#include "model/KPProject.h"

#include <QFileInfo>

namespace {
int RunLoad(QStringList args)
{
    QString workingFolder;
    if (const QString work = TakeWorkOption(args); !work.isEmpty())
        workingFolder = QFileInfo(work).absoluteFilePath() + QLatin1Char('/');
    if (args.size() != 1)
        throw EUsage();
    LockProjectForWriting(args[0]);
    TKPProject project;
    LoadWorkingProject(project, QFileInfo(args[0]).absoluteFilePath());
    const bool newFolder = workingFolder.isEmpty();
    if (newFolder)
        workingFolder = NewWorkingFolder(QStringLiteral("load")) + QLatin1Char('/');

    LoadIntoWorkingFolder(project, workingFolder);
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
