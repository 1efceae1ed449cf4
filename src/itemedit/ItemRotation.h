#pragma once

#include <QString>

class TContentProj;

// Turns a picture item a quarter turn (clockwise for +1, counter-clockwise for -1): Rotation changes by 90
// degrees and the working copy and thumbnail are made anew from the user's file, upright. A web picture is
// read from the working folder's URLRES copy. Raises with the image helpers' message when the file cannot be
// read; the item is unchanged then.
void TurnPictureItem(TContentProj &item, int quarterTurns, int thumbWidth, const QString &workingFolder);
