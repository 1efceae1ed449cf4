#include "ProjectCompanion.h"

#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
void MakeFolder(const QString &root, const QString &folder)
{
    CheckNoLinkBelow(root, folder);
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(folder));
}

// Returns the copy's path; nothing is copied when the file is missing or already is that copy.
QString CopyInto(const QString &root, const QString &folder, const QString &file)
{
    if (!QFileInfo(file).isFile())
        return {};
    const QString copy = folder + QFileInfo(file).fileName();
    CheckNoLinkBelow(root, copy);
    if (QFileInfo(copy).absoluteFilePath() != QFileInfo(file).absoluteFilePath())
        ReplaceFileWithCopy(file, copy);
    return copy;
}
} // namespace

void CopyProjectCompanionFiles(TKPProject &project)
{
    const QString root = CompanionFolder(project.ProjectFileName);
    if (root.isEmpty())
        return;
    if (QFileInfo(root).isSymLink())
        throw EInOutError(
            QStringLiteral("\"%1\" is a symbolic link, not a folder for the project's copies.").arg(root));
    MakeFolder(root, root);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *project.Galleries->Items(g);
        const QString folder = CompanionGalleryFolder(root, gallery.Name);
        MakeFolder(root, folder);
        CopyInto(root, folder, gallery.Thumb);
    }
    const QString drawThumbs = root + QStringLiteral("/DrawThumb/");
    MakeFolder(root, drawThumbs);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        TContentsProj &items = *project.Galleries->Items(g)->Contents;
        for (int i = 0; i < items.Count(); ++i) {
            TContentProj &item = *items.Items(i);
            const QString copy = CopyInto(root, drawThumbs, item.DrawThumb);
            if (!copy.isEmpty())
                item.DrawThumb = copy;
        }
    }
}

void RemoveCompanionFolder(const QString &projectFile)
{
    const QString folder = CompanionFolder(projectFile);
    const QFileInfo info(folder);
    if (folder.isEmpty() || !(info.isDir() || info.isSymLink()))
        return;
    if (!DeleteFolderTree(folder))
        throw EInOutError(QStringLiteral("Cannot delete the folder \"%1\"").arg(folder));
}
