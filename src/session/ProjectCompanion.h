#pragma once

#include <QString>

class TKPProject;

// After the project file was written: the companion folder gets a copy of every gallery thumbnail in a folder
// named after its gallery, and a "DrawThumb" folder with a copy of every item's draw-thumbnail, which the item
// then refers to. Missing thumbnails are skipped. A folder it makes gets the program's marker.
void CopyProjectCompanionFiles(TKPProject &project);

// Whether the program made the folder: it holds the program's marker, written whenever a save makes the
// folder, or (a folder saved before the marker) nothing but "DrawThumb" and other folders of plain files.
bool IsOwnCompanionFolder(const QString &folder);
// Raises EInOutError when anything but a companion folder the program made stands where the project file's
// companion folder goes: a save there would mix the project's copies into, or delete, the user's own files.
void CheckCompanionFolderFree(const QString &projectFile);
// Deletes the companion folder of a project file with everything in it, when the program made it; anything
// else standing at its place is left.
void RemoveCompanionFolder(const QString &projectFile);
