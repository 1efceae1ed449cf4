#include "CliCommand.h"
#include "CliInterrupt.h"
#include "CliProjectLoad.h"
#include "CliProjectLock.h"
#include "CliWorkingFolder.h"
#include "WorkingProject.h"

#include "model/KPProject.h"

#include <QFileInfo>

namespace {
int RunLoad(QStringList args)
{
    const QString work = TakeWorkOption(args);
    if (args.size() != 1)
        throw EUsage();
    LockProjectForWriting(args[0]);
    TKPProject project;
    LoadWorkingProject(project, QFileInfo(args[0]).absoluteFilePath());
    const TCliInterruptScope interruptible;
    const TCliWorkingFolder workingFolder(work, QStringLiteral("load"));
    LoadIntoWorkingFolder(project, workingFolder.Path());
    // The project now refers to the files made in the working folder; a folder of the run's own goes at its end,
    // so then the run only shows that the project loads.
    if (!workingFolder.Own())
        project.Save();
    return 0;
}

const TCliRegistration Registration(
    {QStringLiteral("load"), QStringLiteral("PROJECT.kp [--work DIR]"),
     QStringLiteral(
         "Rebuild the project's working copies, thumbnails and prepared files in a working folder, as "
         "opening it in the program does, and save the project referring to them; without --work, only check that "
         "it loads, in a temporary folder removed at the end"),
     RunLoad});
} // namespace
