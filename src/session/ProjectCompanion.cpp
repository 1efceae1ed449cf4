#include "ProjectCompanion.h"

#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString MarkerName = QStringLiteral(".pictavo-project-files");

bool IsPlainFolder(const QFileInfo &entry)
{
    return entry.isDir() && !entry.isSymLink();
}

// Every entry a folder holding only plain files, as a save before the marker left it.
bool HoldsOnlyCopyFolders(const QString &folder)
{
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    const QFileInfoList entries = QDir(folder).entryInfoList(all);
    const auto plainFiles = [all](const QFileInfo &entry) {
        const QFileInfoList files = QDir(entry.filePath()).entryInfoList(all);
        return std::all_of(files.begin(), files.end(),
                           [](const QFileInfo &file) { return file.isFile() && !file.isSymLink(); });
    };
    return std::all_of(entries.begin(), entries.end(),
                       [&](const QFileInfo &entry) { return IsPlainFolder(entry) && plainFiles(entry); });
}

void MakeFolder(const QString &root, const QString &folder)
{
    CheckNoLinkBelow(root, folder);
    MakeFolderPath(folder);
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
    const bool made = !QFileInfo::exists(root);
    MakeFolder(root, root);
    if (made)
        WriteWholeFile(QDir(root).filePath(MarkerName),
                       QByteArrayLiteral("Pictavo keeps copies for the project file beside this folder here.\n"));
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

bool IsOwnCompanionFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!IsPlainFolder(info))
        return false;
    const QFileInfo marker(QDir(folder).filePath(MarkerName));
    if (marker.isFile() && !marker.isSymLink())
        return true;
    return IsPlainFolder(QFileInfo(QDir(folder).filePath(QStringLiteral("DrawThumb")))) && HoldsOnlyCopyFolders(folder);
}

void CheckCompanionFolderFree(const QString &projectFile)
{
    const QString folder = CompanionFolder(projectFile);
    const QFileInfo info(folder);
    if (folder.isEmpty() || !(info.exists() || info.isSymLink()) || IsOwnCompanionFolder(folder))
        return;
    throw EInOutError(QStringLiteral("\"%1\" beside the project file is not a folder Pictavo made for the "
                                     "project's copies; it is kept. Please save the project under another name.")
                          .arg(folder));
}

void RemoveCompanionFolder(const QString &projectFile)
{
    const QString folder = CompanionFolder(projectFile);
    if (folder.isEmpty() || !IsOwnCompanionFolder(folder))
        return;
    if (!DeleteFolderTree(folder))
        throw EInOutError(QStringLiteral("Cannot delete the folder \"%1\"").arg(folder));
}
