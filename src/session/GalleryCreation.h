#pragma once

#include <QString>

class TGalleryProj;
class TKPProject;

// Where a new gallery's files come from and go to.
struct TGalleryFolders
{
    QString WorkingFolder; // holds one folder per gallery, with a trailing separator
    QString InstallDir;    // holds res/blank.jpg and the default template, with a trailing separator
};

// The gallery thumbnail's file in the gallery's folder; a name that is not a plain folder name, or a
// symbolic link at the folder or the file, raises.
QString GalleryThumbFile(const QString &workingFolder, const QString &galleryName);

// Appends a new gallery: its folder with a res sub-folder, the blank picture as its thumbnail,
// the project's zoom-in mode as its big-item option and the default template. A name that is
// not a safe folder name or that another gallery uses (letter case ignored) is refused, and any
// failure leaves the project as it was.
TGalleryProj &CreateGallery(TKPProject &project, const QString &name, const QString &description,
                            const TGalleryFolders &folders);
