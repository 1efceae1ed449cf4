/*
 * Turns a chosen background file into a re-encoded working copy under the working folder, named
 * after the gallery index, and returns the copy's path.
 */
#include "BackgroundFile.h"

#include "ImageUtils.h"
#include "platform/IUtils.h"

#include <QFileInfo>

QString BackgroundWorkingBase(int galleryIndex)
{
    // Index 0 gives "res/gallery_1_backgroundfile"; any negative index gives the movie's name.
    return galleryIndex < 0 ? QStringLiteral("res/backgroundfile")
                            : QStringLiteral("res/gallery_%1_backgroundfile").arg(galleryIndex + 1);
}

QString PrepareBackgroundPicture(const QString &file, const QString &workingFolder, int galleryIndex)
{
    if (!QFileInfo(file).isFile())
        return {};
    if (!IsImageFile(file))
        throw EImageError(QStringLiteral("\"%1\" is not a picture that can be used as a background.").arg(file));
    const QString target = workingFolder + BackgroundWorkingBase(galleryIndex) + PublishedImageExt(file);
    ScaleImageToFit(file, target, 0, 0);
    return target;
}
