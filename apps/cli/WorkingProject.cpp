/*
 * Loads the project with this installation's install folder for its resources, then repairs
 * gallery names and prints the repair message, if any, to standard error.
 */
#include "WorkingProject.h"

#include "model/KPProject.h"
#include "platform/AppPaths.h"
#include "session/GalleryNameRepair.h"
#include "session/ProjectResources.h"

#include <cstdio>

void LoadWorkingProject(TKPProject &project, const QString &fileName)
{
    LoadProjectFile(project, fileName, TAppPaths::FromApplication().InstallDir());
    if (const QString message = GalleryRenamingMessage(RepairGalleryNames(project)); !message.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
