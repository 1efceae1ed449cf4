/*
 * Sets a new project's preloader movie to the installation's default preloader file.
 */
#include "ProjectStartValues.h"

#include "model/KPProject.h"
#include "platform/InstallationFiles.h"

void SetStartValues(TKPProject &project, const TAppPaths &paths)
{
    project.Preloader->fileName = paths.Install(InstallationFiles::DefaultPreloader);
}
