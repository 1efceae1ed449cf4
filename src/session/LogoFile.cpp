/*
 * Picks the logo file: only BMP and ".jpeg" files that are images get rewritten into the
 * workspace's res folder, under the extension PublishedImageExt gives.
 */
#include "LogoFile.h"

#include "Workspace.h"
#include "media/ImageUtils.h"
#include "platform/IUtils.h"

QString PrepareLogoFile(const QString &chosenFile, const TWorkspace &workspace)
{
    const QString extension = FileExtension(chosenFile);
    const bool reEncoded = extension == QLatin1String(".bmp") || extension == QLatin1String(".jpeg");
    if (!reEncoded || !IsImageFile(chosenFile))
        return chosenFile;
    const QString target = workspace.Target(QStringLiteral("res/logo") + PublishedImageExt(chosenFile));
    const QSize size = GetImageSize(chosenFile);
    // Fitting to the image's own size re-encodes it without resizing.
    ScaleImageToFit(chosenFile, target, size.width(), size.height());
    return target;
}
