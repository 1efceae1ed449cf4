#pragma once

#include <QString>

class TKPProject;

// Rebuilds the project's working files in `workingFolder` as opening it in the program does, with a console
// progress bar; raises with the reason when the project has lost files or the load does not finish, and
// ECliCancelled when Ctrl+C stopped it.
void LoadIntoWorkingFolder(TKPProject &project, const QString &workingFolder);
