#pragma once

#include "ItemImport.h"

#include <QString>
#include <vector>

class TKPProject;

// One file a saved project needs beyond the user's own media, and the place of its copy inside the companion
// folder.
struct TCompanionCopy
{
    QString Source;
    QString Stored;
};

// Writes the project file so that it reopens on another installation and after its working folder is gone:
// every file the project needs beyond the user's own media (backgrounds, logo, preloader and template movies,
// cut music, gallery and drawn thumbnails) is named by its copy in the companion folder of `fileName`, relative
// to the project file; the working copies every load rebuilds are left blank. A file inside the installation
// folder keeps its place below it there, so another installation can offer its own. The user's own files keep
// their paths. Remembers `fileName` as the project's file once written and returns the copies to make, with the
// web pictures' downloads among them, for CopyProjectResources.
std::vector<TCompanionCopy> WriteProjectFile(TKPProject &project, const QString &fileName,
                                             const TImportFolders &folders);
// Makes the copies in the companion folder of `projectFile`; a copy that already is its source stays.
void CopyProjectResources(const QString &projectFile, const std::vector<TCompanionCopy> &copies);

// Reads a project file and turns the paths stored relative to it into full paths. A copy of one of the
// installation's own files is replaced by that file of `installDir` when this installation has it. Older
// files with full paths are read as they are.
void LoadProjectFile(TKPProject &project, const QString &fileName, const QString &installDir);
