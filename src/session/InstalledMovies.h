#pragma once

#include <QString>

class TKPProject;

// A project names the template and preloader movies of the installation it was edited with. Opened with another
// installation (another machine, a moved or reinstalled program), a movie whose stored file is gone is taken from
// the same place in `installDir` ("template/<category>/<name>.swf", "res/preloader/<name>.swf") when it is there;
// any other name stays as stored.
void FindInstalledMovies(TKPProject &project, const QString &installDir);
