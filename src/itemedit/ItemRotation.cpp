/*
 * Turns a picture item by quarter turns and makes its working copy and thumbnail again from the
 * original picture.
 */
#include "ItemRotation.h"

#include "media/ItemFiles.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"

#include <cmath>

namespace {
QString OriginalPicture(const TContentProj &item, const QString &workingFolder)
{
    if (IsWebAddress(item.FileName))
        return workingFolder + QStringLiteral("URLRES/") + UrlFileName(item.FileName);
    return item.FileName;
}
} // namespace

void TurnPictureItem(TContentProj &item, int quarterTurns, int thumbWidth, const QString &workingFolder)
{
    // fmod keeps the sign, so 0 turned left gives -90, which is stored as 270; 270 turned right
    // gives 0.
    const double rotation = std::fmod(item.Rotation + 90.0 * quarterTurns, 360.0);
    WritePictureFiles(OriginalPicture(item, workingFolder), item.ModifiedFile, item.Thumb,
                      QSize(thumbWidth, thumbWidth), QuarterTurns(rotation));
    item.Rotation = rotation < 0 ? rotation + 360.0 : rotation;
}
