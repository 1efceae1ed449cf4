#pragma once

#include <QString>

class TKPProject;

// The scratch folder of the open project: fixed sub-folders plus one folder per gallery.

// Creates, each only when missing, the folder itself and its res, res/music, res/template, URLRES and
// DrawThumb folders. Raises EInOutError naming the folder that cannot be made.
void PrepareWorkingFolders(const QString &workingFolder);

// True for a name that stays one folder below its parent: not empty, not "." or "..", no separator.
bool IsPlainFolderName(const QString &name);

// The folder of a gallery's working files, with a trailing separator. A name that is not a plain folder
// name (empty, ".", "..", or holding a separator) raises EInOutError.
QString GalleryFolder(const QString &workingFolder, const QString &galleryName);

// Creates, when missing, every gallery's folder with its res sub-folder.
void PrepareGalleryFolders(const TKPProject &project, const QString &workingFolder);

// What the command-line tool and the main window do before working on a project: both of the above.
void PrepareProjectWorkingFolder(const TKPProject &project, const QString &workingFolder);
