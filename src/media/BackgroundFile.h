#pragma once

#include <QString>

// The working copy of a background picture, relative to the working folder, without extension:
// "res/backgroundfile" for the movie (gallery index -1), "res/gallery_<index + 1>_backgroundfile" for a gallery.
QString BackgroundWorkingBase(int galleryIndex);

// The file the players show for a chosen background file: a picture is re-encoded at its own size as the
// working copy (by its published extension) and that copy is returned. A file that does not exist gives an
// empty text. A file that is no readable picture raises EImageError.
QString PrepareBackgroundPicture(const QString &file, const QString &workingFolder, int galleryIndex);
