#pragma once

#include <QSize>
#include <QString>

// The files derived from an item, shared by the import and the project load.

// Where a working copy of a picture must fit.
inline constexpr QSize WorkingCopyBox{800, 600};

// <gallery folder>res/<base name>_<GUID><suffix>: every file derived from an item carries its GUID.
QString ItemFilePath(const QString &galleryFolder, const QString &baseName, const QString &guid, const QString &suffix);
// The file name without its extension.
QString WithoutExtension(const QString &name);

// The working copy and the thumbnail of a picture, both from one decode.
void WritePictureFiles(const QString &source, const QString &workingCopy, const QString &thumb, QSize thumbBox);
// The first frame of the video fitted into the box as the thumbnail, through a ".bmp" beside it that is removed
// again. False when no frame could be grabbed; nothing is written then.
bool WriteVideoFrameThumb(const QString &video, const QString &thumb, QSize box);
