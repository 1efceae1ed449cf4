#include "WorkingProject.h"

#include "model/KPProject.h"
#include "platform/AppPaths.h"
#include "session/GalleryNameRepair.h"
#include "session/InstalledMovies.h"

#include <cstdio>

void LoadWorkingProject(TKPProject &project, const QString &fileName)
{
    project.LoadFromFile(fileName);
    if (const QString message = GalleryRenamingMessage(RepairGalleryNames(project)); !message.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(message));
    FindInstalledMovies(project, TAppPaths::FromApplication().InstallDir());
}
