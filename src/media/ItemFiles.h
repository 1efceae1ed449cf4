#pragma once

#include <QSize>
#include <QString>

// The files derived from an item, shared by the import and the project load.

// Where a working copy of a picture must fit.
inline constexpr QSize WorkingCopyBox{800, 600};

// Pictures with more pixels also get a double-size working copy, "<working copy>_2x<extension>", for
// outputs that offer sharper pictures to screens that have the pixels; fitted into this box, never enlarged.
inline constexpr QSize SharpWorkingCopyBox{1600, 1600};
QString SharpWorkingCopy(const QString &workingCopy);
// The double-size copy a picture of `size` gets; empty when the working copy has as many pixels.
QSize SharpWorkingCopySize(QSize size);

// The bytes of an item's base name that its files keep: with the GUID and the longest suffix the name stays well
// inside the 255 bytes a file system allows, so any file the system holds can be imported.
inline constexpr qsizetype MaxWorkingBaseNameBytes = 120;
// <gallery folder>res/<base name>_<GUID><suffix>: every file derived from an item carries its GUID, which keeps
// the names apart; a base name longer than MaxWorkingBaseNameBytes keeps its start.
QString ItemFilePath(const QString &galleryFolder, const QString &baseName, const QString &guid, const QString &suffix);
// The extension of a picture's working copy and thumbnail: the published one, or ".jpg" for the HEIF formats,
// which the program reads but does not write.
QString WorkingPictureExt(const QString &source);
// The file name without its extension.
QString WithoutExtension(const QString &name);

// An item's Rotation in degrees as quarter turns clockwise, 0 to 3; in-between angles go to the nearest one.
int QuarterTurns(double rotationDegrees);

// The working copy, its double-size copy where the picture has the pixels (an earlier one goes otherwise) and the
// thumbnail of a picture, all from one decode, turned by the item's rotation.
void WritePictureFiles(const QString &source, const QString &workingCopy, const QString &thumb, QSize thumbBox,
                       int quarterTurns = 0);
// A video's thumbnail from its drawn picture, shaped by the item's AspectRatio: "original" fits into the width
// and the height of the video's ratio (halves to even; a square box when the size is unknown), "4:3" and any
// other value ("16:9") stretch to that ratio of the width. Returns the written size.
QSize WriteDrawnVideoThumb(const QString &drawn, const QString &thumb, int width, const QString &aspectRatio,
                           QSize videoSize);
// The first frame of the video fitted into the box as the thumbnail, through a ".bmp" beside it that is removed
// again. False when no frame could be grabbed; nothing is written then.
bool WriteVideoFrameThumb(const QString &video, const QString &thumb, QSize box);
