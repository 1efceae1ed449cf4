/*
 * Manages the companion folder beside a saved project file, which holds copies of gallery
 * thumbnails and drawn thumbnails. On save, CopyProjectCompanionFiles makes the folder, writing
 * the marker only when it creates it. It copies the files in, points each item's DrawThumb at its
 * copy, and records every written path in the marker through ListCompanionFiles.
 * IsOwnCompanionFolder recognises the folder by its marker, or by a layout of plain files in plain
 * folders with a DrawThumb. CheckCompanionFolderFree refuses any other folder, and
 * RemoveCompanionCopies deletes only listed or known copies and then the folders left empty.
 */
#include "ProjectCompanion.h"

#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {
const QString MarkerName = QStringLiteral(".pictavo-project-files");
const QByteArray MarkerHeader =
    QByteArrayLiteral("Pictavo keeps copies for the project file beside this folder here.\n");
// Folders whose files only a save writes, for a folder whose marker lists no files (saved before the list).
const QStringList CopyFolders = {QStringLiteral("DrawThumb"), QStringLiteral("music"), QStringLiteral("URLRES")};
const QString GalleryThumbName = QStringLiteral("gallery_thumb.png");

// Links to folders do not count, so nothing reached through a link is taken for a copy folder.
bool IsPlainFolder(const QFileInfo &entry)
{
    return entry.isDir() && !entry.isSymLink();
}

// Every entry a folder holding only plain files, as a save before the marker left it.
bool HoldsOnlyCopyFolders(const QString &folder)
{
    // Hidden and system entries are listed too, and a file at the top level fails IsPlainFolder,
    // so any stray entry makes the check fail.
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    const QFileInfoList entries = QDir(folder).entryInfoList(all);
    const auto plainFiles = [all](const QFileInfo &entry) {
        const QFileInfoList files = QDir(entry.filePath()).entryInfoList(all);
        return std::all_of(files.begin(), files.end(),
                           [](const QFileInfo &file) { return file.isFile() && !file.isSymLink(); });
    };
    // An empty folder passes, since all_of holds over no entries.
    return std::all_of(entries.begin(), entries.end(),
                       [&](const QFileInfo &entry) { return IsPlainFolder(entry) && plainFiles(entry); });
}

// A relative path that stays inside its folder.
bool IsBelow(const QString &relative)
{
    // Example: "DrawThumb/a.jpg" passes, while "../x", "/abs" and "a/../../x" (cleaned to "../x")
    // fail.
    return !relative.isEmpty() && QDir::isRelativePath(relative) &&
           !QDir::cleanPath(relative).startsWith(QLatin1String(".."));
}

// The files and folders (with a trailing separator) a save noted in the marker, relative to the folder.
QStringList ListedCopies(const QString &root)
{
    QFile marker(QDir(root).filePath(MarkerName));
    // A missing, linked or unreadable marker lists nothing, and callers then fall back to
    // KnownCopies or skip listing.
    if (!QFileInfo(marker).isFile() || QFileInfo(marker).isSymLink() || !marker.open(QIODevice::ReadOnly))
        return {};
    QStringList listed = QString::fromUtf8(marker.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!listed.isEmpty())
        listed.removeFirst(); // the marker's own line
    // Dropping entries that leave the folder keeps an edited marker from naming files outside it.
    listed.removeIf([](const QString &relative) { return !IsBelow(relative); });
    return listed;
}

// The copies of a folder saved before its marker listed them: the files of the copy folders and every gallery
// folder's thumbnail.
QStringList KnownCopies(const QString &root)
{
    QStringList copies;
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString &folder : CopyFolders)
        for (const QString &name : QDir(QDir(root).filePath(folder)).entryList(files))
            copies << folder + QLatin1Char('/') + name;
    // Every subfolder is taken for a gallery folder; a thumbnail that is not there is later
    // skipped by the isFile check.
    for (const QString &gallery : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copies << gallery + QLatin1Char('/') + GalleryThumbName;
    return copies;
}

void MakeFolder(const QString &root, const QString &folder)
{
    // The link check comes before anything below root is created.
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
    // Skips copying when the file already is its copy, as when DrawThumb already points into this
    // folder.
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
    // A link at the folder's own place is refused rather than followed.
    if (QFileInfo(root).isSymLink())
        throw EInOutError(
            QStringLiteral("\"%1\" is a symbolic link, not a folder for the project's copies.").arg(root));
    // The marker is written only for a folder this call creates; an existing folder keeps its
    // marker, which ListCompanionFiles then extends.
    const bool made = !QFileInfo::exists(root);
    MakeFolder(root, root);
    if (made)
        WriteWholeFile(QDir(root).filePath(MarkerName), MarkerHeader);
    QStringList written;
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *project.Galleries->Items(g);
        const QString folder = CompanionGalleryFolder(root, gallery.Name);
        MakeFolder(root, folder);
        // Folders are recorded as well, so removal can take them down once they are empty.
        written << folder;
        if (const QString copy = CopyInto(root, folder, gallery.Thumb); !copy.isEmpty())
            written << copy;
    }
    const QString drawThumbs = root + QStringLiteral("/DrawThumb/");
    MakeFolder(root, drawThumbs);
    written << drawThumbs;
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        TContentsProj &items = *project.Galleries->Items(g)->Contents;
        for (int i = 0; i < items.Count(); ++i) {
            TContentProj &item = *items.Items(i);
            // Missing DrawThumb files are skipped and the item keeps its old path.
            const QString copy = CopyInto(root, drawThumbs, item.DrawThumb);
            if (!copy.isEmpty()) {
                item.DrawThumb = copy;
                written << copy;
            }
        }
    }
    // Listing comes last, so a copy that raises leaves the marker's list as it was before this
    // save.
    ListCompanionFiles(project.ProjectFileName, written);
}

bool IsOwnCompanionFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // A file or a link is never recognised as a companion folder.
    if (!IsPlainFolder(info))
        return false;
    const QFileInfo marker(QDir(folder).filePath(MarkerName));
    if (marker.isFile() && !marker.isSymLink())
        return true;
    // Without a marker, only a DrawThumb folder plus nothing but plain files in plain folders is
    // recognised.
    return IsPlainFolder(QFileInfo(QDir(folder).filePath(QStringLiteral("DrawThumb")))) && HoldsOnlyCopyFolders(folder);
}

void CheckCompanionFolderFree(const QString &projectFile)
{
    const QString folder = CompanionFolder(projectFile);
    const QFileInfo info(folder);
    // Nothing at that place, or a folder recognised as own, lets the save go on; a dangling link
    // counts as present through isSymLink.
    if (folder.isEmpty() || !(info.exists() || info.isSymLink()) || IsOwnCompanionFolder(folder))
        return;
    throw EInOutError(QStringLiteral("\"%1\" beside the project file is not a folder Pictavo made for the "
                                     "project's copies; it is kept. Please save the project under another name.")
                          .arg(folder));
}

void ListCompanionFiles(const QString &projectFile, const QStringList &written)
{
    const QString root = CompanionFolder(projectFile);
    const QString marker = QDir(root).filePath(MarkerName);
    // Without a marker file nothing is listed, and this function never creates one.
    if (root.isEmpty() || written.isEmpty() || !QFileInfo(marker).isFile() || QFileInfo(marker).isSymLink())
        return;
    QStringList listed = ListedCopies(root);
    for (const QString &file : written) {
        // A folder keeps its trailing separator.
        QString relative = QDir(root).relativeFilePath(file);
        if (file.endsWith(QLatin1Char('/')))
            relative += QLatin1Char('/');
        // Earlier entries stay, so the list grows across saves without duplicates. Example:
        // "root/DrawThumb/" gives "DrawThumb", then "DrawThumb/".
        if (!listed.contains(relative) && IsBelow(relative))
            listed << relative;
    }
    WriteWholeFile(marker, MarkerHeader + listed.join(QLatin1Char('\n')).toUtf8() + '\n');
}

void RemoveCompanionCopies(const QString &projectFile)
{
    const QString root = CompanionFolder(projectFile);
    // Only a folder recognised as own is touched.
    if (root.isEmpty() || !IsOwnCompanionFolder(root))
        return;
    QStringList copies = ListedCopies(root);
    // An empty list means a folder without listed copies, so the known copy names are used
    // instead.
    if (copies.isEmpty())
        copies = KnownCopies(root);
    QSet<QString> folders;
    // Records a folder and each parent up to root. Example: "g1/sub" adds "g1/sub" and "g1", then
    // stops at ".".
    const auto addFolders = [&folders](QString folder) {
        for (; !folder.isEmpty() && folder != QLatin1String("."); folder = QFileInfo(folder).path())
            folders.insert(folder);
    };
    // The copy folders are always candidates for removal, even when no file in them was listed.
    for (const QString &folder : CopyFolders)
        addFolders(folder);
    for (const QString &relative : std::as_const(copies)) {
        if (relative.endsWith(QLatin1Char('/'))) {
            // A listed folder is only queued for removal, never emptied.
            addFolders(relative.chopped(1));
            continue;
        }
        const QString path = QDir(root).filePath(relative);
        CheckNoLinkBelow(root, path);
        const QFileInfo file(path);
        // A listed file that is already gone, or is now a link, is skipped rather than failing.
        if (!file.isFile() || file.isSymLink())
            continue;
        // A file that cannot be deleted raises, leaving the remaining copies, the folders and the
        // marker in place.
        if (!QFile::remove(path))
            throw EInOutError(QStringLiteral("Cannot delete the file \"%1\"").arg(path));
        addFolders(QFileInfo(relative).path());
    }
    // Deepest first; a folder still holding anything stays.
    QStringList emptied(folders.begin(), folders.end());
    // Longer paths first puts children before their parents, so a parent emptied by its child's
    // removal goes too.
    std::sort(emptied.begin(), emptied.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &folder : std::as_const(emptied))
        QDir(root).rmdir(folder);
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    // When at most the marker is left, the marker and then the root are removed.
    if (QDir(root).entryList(all).size() == QDir(root).entryList({MarkerName}, all).size()) {
        QFile::remove(QDir(root).filePath(MarkerName));
        if (QDir().rmdir(root))
            return;
    }
    // When the root stays, a header-only marker is written, so the folder is still recognised as
    // own while its list is emptied.
    WriteWholeFile(QDir(root).filePath(MarkerName), MarkerHeader);
}
