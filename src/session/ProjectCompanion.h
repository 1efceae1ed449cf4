#pragma once

#include <QString>

class TKPProject;

// After the project file was written: the companion folder gets a copy of every gallery thumbnail in a folder
// named after its gallery, and a "DrawThumb" folder with a copy of every item's draw-thumbnail, which the item
// then refers to. Missing thumbnails are skipped.
void CopyProjectCompanionFiles(TKPProject &project);

// Deletes the companion folder of a project file with everything in it. Anything else standing at its place
// (a plain file) is left; a symbolic link is removed as a link.
void RemoveCompanionFolder(const QString &projectFile);
