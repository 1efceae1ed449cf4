/*
 * Maps a project file to the folder of its thumbnail copies, and a gallery name to a subfolder
 * there once the name passes IsPlainFolderName.
 */
#include "CompanionFolder.h"

#include "WorkingFolder.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFileInfo>

QString CompanionFolder(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    // For example ".kp" has no base name and "Trip" has no suffix, so both give an empty result.
    if (projectFile.trimmed().isEmpty() || file.completeBaseName().isEmpty() || file.suffix().isEmpty())
        return {};
    return QDir(file.absolutePath()).filePath(file.completeBaseName());
}

QString CompanionGalleryFolder(const QString &companionFolder, const QString &galleryName)
{
    if (!IsPlainFolderName(galleryName))
        throw EInOutError(QStringLiteral("The gallery name \"%1\" cannot be used as a folder name.").arg(galleryName));
    return QDir(companionFolder).filePath(galleryName) + QLatin1Char('/');
}
