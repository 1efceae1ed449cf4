#pragma once

#include "platform/AppPaths.h"

class TKPProject;

// Gives a new project the values it starts with beyond the model's defaults, the same for File > New and the
// command line: the installation's default preloader movie.
void SetStartValues(TKPProject &project, const TAppPaths &paths);
