#pragma once

#include <QString>

class TKPProject;
class TGalleryProj;

// Index of the gallery named `name`, letter case ignored, leaving out `exceptIndex`; -1 when none.
int FindGalleryByName(const TKPProject &project, const QString &name, int exceptIndex = -1);

// `path` with the folder `oldFolder` (a whole path component) replaced by `newFolder`.
QString RewriteFolderPrefix(const QString &path, const QString &oldFolder, const QString &newFolder);

// Moves the gallery's working folder (working folder + Name) to working folder + `newName` and
// rewrites the gallery's Thumb and its items' ModifiedFile and Thumb. A folder that cannot be
// moved raises EInOutError and changes nothing; a gallery without a folder only gets its paths
// rewritten. The gallery's Name itself is left to the caller.
void MoveGalleryFolder(TGalleryProj &gallery, const QString &newName, const QString &workingFolder);
