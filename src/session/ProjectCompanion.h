#pragma once

#include <QString>
#include <QStringList>

class TKPProject;

// After the project file was written: the companion folder gets a copy of every gallery thumbnail in a folder
// named after its gallery, and a "DrawThumb" folder with a copy of every item's draw-thumbnail, which the item
// then refers to. Missing thumbnails are skipped. A folder it makes gets the program's marker, which lists the
// copies made.
void CopyProjectCompanionFiles(TKPProject &project);

// Whether the program made the folder: it holds the program's marker, written whenever a save makes the
// folder, or (a folder saved before the marker) nothing but "DrawThumb" and other folders of plain files.
bool IsOwnCompanionFolder(const QString &folder);
// Raises EInOutError when anything but a companion folder the program made stands where the project file's
// companion folder goes: a save there would mix the project's copies into, or delete, the user's own files.
void CheckCompanionFolderFree(const QString &projectFile);
// Notes files a save copied into the companion folder of `projectFile` in the folder's marker, so that a save
// replacing the project later takes away only these. Nothing is noted in a folder without the marker.
void ListCompanionFiles(const QString &projectFile, const QStringList &written);
// Before another project is saved in its place: deletes the copies a save made in the companion folder of
// `projectFile` (those its marker lists; for an older folder, the files of "DrawThumb", "music" and "URLRES" and
// the gallery thumbnails) and the folders they leave empty, the folder itself too when nothing else is left.
// The user's own files there stay, and so does anything else not made by a program's save. A folder the program
// did not make is left alone.
void RemoveCompanionCopies(const QString &projectFile);
