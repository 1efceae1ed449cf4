#pragma once

#include <QString>

class TAudioProj;
class TBackgroundProj;
class TContentProj;
class TGalleryProj;
class TKPProject;

// The names the files of a packed gallery have in a published folder: relative, "/"-separated. The player
// programs list the packed files under these names, and the packed project text names its files by them.

// The background of the movie (gallery 0) or of gallery `galleryNumber` (from 1).
QString PackedBackgroundName(const TBackgroundProj &background, int galleryNumber);
QString PackedLogoName(const QString &logoFile);
QString PackedTemplateName(const TGalleryProj &gallery);
QString PackedGalleryThumbName(const TGalleryProj &gallery);
// Movie music `number` (from 1), or, with a gallery, that gallery's music `number`.
QString PackedMusicName(const TAudioProj &music, int number, const TGalleryProj *gallery = nullptr);
// Item `number` (from 1) of its gallery, published at `photoQuality` (0: the user's file).
QString PackedItemMediaName(const TGalleryProj &gallery, const TContentProj &item, int number, int photoQuality);
QString PackedItemThumbName(const TGalleryProj &gallery, const TContentProj &item, int number);

// Names every file of `project` (a copy about to be packed) by its packed name, and empties the paths of
// files that are not packed, so that nothing of the publishing machine's folders goes out. Web addresses
// stay; a project renamed so gives the same packed names as before.
void UsePackedNames(TKPProject &project);
