/*
 * Finds galleries by name and carries a gallery rename through the file system and the paths the
 * project stores. MoveGalleryFolder renames the folder on disk first and rewrites the stored paths
 * only after that succeeds. A raised error therefore leaves both the folder and the paths as they
 * were. RewriteFolderPrefix does the path rewriting for the thumbnail and for each item's files.
 */
#include "GalleryRename.h"

#include "GalleryName.h"
#include "model/KPProject.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFileInfo>

// Returns the lowest matching index; the default `exceptIndex` of -1 excludes no gallery.
int FindGalleryByName(const TKPProject &project, const QString &name, int exceptIndex)
{
    const TGalleriesProj &galleries = *project.Galleries;
    for (int i = 0; i < galleries.Count(); ++i)
        if (i != exceptIndex && galleries.Items(i)->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString RewriteFolderPrefix(const QString &path, const QString &oldFolder, const QString &newFolder)
{
    // A path that is the folder itself is replaced whole. Otherwise every occurrence of the folder
    // followed by "/" is replaced, so renaming "/w/Trip" leaves "/w/Trip2/x" alone, because that
    // path holds "/w/Trip2/" and not "/w/Trip/".
    if (path == oldFolder)
        return newFolder;
    QString result = path;
    return result.replace(oldFolder + QLatin1Char('/'), newFolder + QLatin1Char('/'));
}

void MoveGalleryFolder(TGalleryProj &gallery, const QString &newName, const QString &workingFolder)
{
    // QDir::filePath joins with "/", matching the separator RewriteFolderPrefix looks for.
    const QString oldFolder = QDir(workingFolder).filePath(gallery.Name);
    const QString newFolder = QDir(workingFolder).filePath(newName);
    // A gallery whose name is no folder name (empty, "..") has no folder of its own to move.
    const bool hasOwnFolder = GalleryNameProblem(gallery.Name).isEmpty();
    if (hasOwnFolder && QFileInfo::exists(oldFolder)) {
        // canonicalFilePath is empty for a path that does not exist. This is true only when both
        // names resolve to the same existing folder, as when a rename only changes letter case on
        // a file system that treats both spellings as one folder.
        const bool sameFolder = QFileInfo(newFolder).canonicalFilePath() == QFileInfo(oldFolder).canonicalFilePath();
        if (QFileInfo::exists(newFolder) && !sameFolder)
            throw EInOutError(QStringLiteral("Cannot rename the gallery folder \"%1\": \"%2\" already exists")
                                  .arg(oldFolder, newFolder));
        if (!QDir().rename(oldFolder, newFolder))
            throw EInOutError(
                QStringLiteral("Cannot rename the gallery folder \"%1\" to \"%2\"").arg(oldFolder, newFolder));
    }
    // Paths are rewritten even when no folder was moved, so the stored paths follow the new name
    // either way.
    gallery.Thumb = RewriteFolderPrefix(gallery.Thumb, oldFolder, newFolder);
    const TContentsProj &contents = *gallery.Contents;
    for (int i = 0; i < contents.Count(); ++i) {
        TContentProj &item = *contents.Items(i);
        item.ModifiedFile = RewriteFolderPrefix(item.ModifiedFile, oldFolder, newFolder);
        item.Thumb = RewriteFolderPrefix(item.Thumb, oldFolder, newFolder);
    }
}
