#pragma once

#include <QString>

class TKPProject;

// Loads a project that the command works on in a working folder: galleries whose names cannot serve as
// their folders are renamed first, and the message saying so goes to standard error. Template and preloader
// movies of another installation are taken from this one.
void LoadWorkingProject(TKPProject &project, const QString &fileName);
