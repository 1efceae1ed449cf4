#pragma once

#include <QString>
#include <QStringList>

class TKPProject;

// The scratch folder of the open project: fixed sub-folders plus one folder per gallery.

// Creates, each only when missing, the folder itself and its res, res/music, res/template, URLRES and
// DrawThumb folders. Raises EInOutError naming the folder that cannot be made or that is a symbolic link.
void PrepareWorkingFolders(const QString &workingFolder);

// The names the program gives its own files and folders at the top of the working folder. A gallery of
// one of these names, letter case ignored, would share them as its folder.
const QStringList &ReservedWorkingFolderNames();
bool IsReservedWorkingFolderName(const QString &name);

// True for a name that stays one folder below its parent: not empty, not "." or "..", no separator.
bool IsPlainFolderName(const QString &name);

// The folder of a gallery's working files, with a trailing separator. A name that is not a plain folder
// name (empty, ".", "..", or holding a separator) or that is reserved raises EInOutError, and so does a
// gallery folder or its res folder that is a symbolic link.
QString GalleryFolder(const QString &workingFolder, const QString &galleryName);

// Creates, when missing, every gallery's folder with its res sub-folder.
void PrepareGalleryFolders(const TKPProject &project, const QString &workingFolder);

// What the command-line tool and the main window do before working on a project: both of the above.
void PrepareProjectWorkingFolder(const TKPProject &project, const QString &workingFolder);
