#pragma once

#include <QImage>
#include <QString>

class TContentProj;
class TKPProject;

// Where pictures taken with "Set to thumbnail" go, with a trailing separator: the "DrawThumb" folder beside a
// saved project file, or the working folder's for a project not saved yet.
QString DrawThumbFolder(const TKPProject &project, const QString &workingFolder);

// Keeps `still` as the item's drawn thumbnail (named after its Thumb in the draw-thumb folder unless it has
// one) and makes Thumb from it, fitted into 160 x 120. The still is written as BMP for a ".bmp" name and as
// JPEG under any other name.
void SetThumbnailFromStill(TContentProj &item, const QImage &still, const QString &drawThumbFolder);

// Makes a video's or movie's Thumb anew from its drawn thumbnail (or the Thumb itself) at the thumbnail
// width, shaped by AspectRatio for a video. The old Thumb is replaced only once the new one is written.
void RebuildItemThumb(TContentProj &item, int thumbWidth);
