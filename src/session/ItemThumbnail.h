#pragma once

#include <QImage>
#include <QString>

class TContentProj;
class TKPProject;

// Where pictures taken with "Set to thumbnail" go, with a trailing separator: the "DrawThumb" folder beside a
// saved project file, or the working folder's for a project not saved yet.
QString DrawThumbFolder(const TKPProject &project, const QString &workingFolder);

// Where the item's drawn thumbnail is kept: its DrawThumb, or a file named after its Thumb in the folder.
QString DrawThumbFileOf(const TContentProj &item, const QString &drawThumbFolder);

// Keeps `still` as the item's drawn thumbnail (named after its Thumb in the draw-thumb folder unless it has
// one) and makes Thumb from it, fitted into 160 x 120. The still is written in the format its name says, as
// JPEG under a name that says none.
void SetThumbnailFromStill(TContentProj &item, const QImage &still, const QString &drawThumbFolder);

// Makes a video's or movie's Thumb anew from its drawn thumbnail (or the Thumb itself) at the thumbnail
// width, shaped by AspectRatio for a video. The old Thumb is replaced only once the new one is written.
void RebuildItemThumb(TContentProj &item, int thumbWidth);
