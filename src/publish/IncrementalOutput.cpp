/*
 * Publishes into a folder incrementally, reusing an earlier publish's files where their inputs
 * have not changed. The constructor reads the earlier manifest, converts it to path identities,
 * and drops it when it belongs to another project. ItemFiles and KeepUnchanged run during the
 * build, possibly on several threads, and fill FItems and FKept under FLock; ItemFiles also feeds
 * FSources through ItemInputKey. Commit must come last: it checks every target, moves the staged
 * files deepest first, removes stale earlier files and writes the new manifest. If Commit fails
 * part way, it first writes a manifest that matches what was actually moved.
 */
#include "IncrementalOutput.h"

#include "PublishItemFiles.h"
#include "RunFolders.h"
#include "platform/ConfinedPath.h"
#include "support/Exceptions.h"
#include "support/FileHash.h"
#include "support/FileStamp.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>

namespace {
// A manifest of the first format named paths: they are taken by their identity from here on. Its hashes of
// the sources' content were not identities either, so those sources are read again once they change.
void Conceal(TPublishManifest &manifest, const TPublishIdentity &identity)
{
    // A manifest that is already concealed is left as it is, so calling this twice changes
    // nothing.
    if (!manifest.Revealing)
        return;
    manifest.Project = QString::fromLatin1(identity.Of(manifest.Project));
    // Each record keeps its size and time but loses its hash, so SourceIdentity falls back to the
    // stamp form until the file's stamp changes.
    std::map<QString, TSourceRecord> sources;
    for (const auto &[path, record] : manifest.Sources)
        sources[QString::fromLatin1(identity.Of(path))] = {record.Size, record.Modified, {}};
    manifest.Sources = std::move(sources);
    manifest.Revealing = false;
}

std::optional<TPublishManifest> EarlierOfProject(const QString &folder, const QString &project,
                                                 const TPublishIdentity &identity)
{
    // With no manifest, FEarlier stays empty: every item is made again and RemoveStaleFiles
    // removes nothing.
    std::optional<TPublishManifest> manifest = ReadPublishManifest(folder);
    if (manifest)
        Conceal(*manifest, identity);
    // Both sides are identities here, because Conceal ran first and the caller passes FProject,
    // which is already an identity.
    if (manifest && manifest->Project != project)
        return std::nullopt;
    return manifest;
}

// The output folder holds these bytes at the target already, as a plain file that may be read as the staged
// one may.
bool HoldsSame(const QString &staged, const QString &target, qint64 size, const QByteArray &sha256)
{
    const QFileInfo there(target);
    // Checks that cost little come before the hash. A target whose permissions differ is replaced
    // by the move, so it takes on the staged file's permissions.
    return there.isFile() && !there.isSymLink() && there.size() == size &&
           there.permissions() == QFileInfo(staged).permissions() && Sha256OfFile(target) == sha256;
}

bool IsConfined(const QString &root, const QString &path)
{
    // CheckNoLinkBelow reports a link by throwing; here that throw becomes a false result.
    try {
        CheckNoLinkBelow(root, path);
        return true;
    } catch (const EInOutError &) {
        return false;
    }
}

// Deepest first, so a half-done move leaves the item files in place before the pages that name them.
QStringList StagedFiles(const QString &stagingFolder)
{
    QStringList files;
    const QDir base(stagingFolder);
    // NoSymLinks keeps links inside the staging folder out of the list, so they are never moved.
    QDirIterator it(stagingFolder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << base.relativeFilePath(it.next());
    // The run marker stays in the staging folder and is never moved into the output.
    files.removeAll(RunMarkerName);
    // Files are ordered by slash count, deepest first, then by name. For example, "res/a/b.jpg"
    // (two slashes) comes before "res/x.xml" (one), which comes before "gallery.xml" (none).
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const auto depth = [](const QString &path) { return path.count(QLatin1Char('/')); };
        return depth(a) != depth(b) ? depth(a) > depth(b) : a < b;
    });
    return files;
}

QStringList StagedFolders(const QString &stagingFolder)
{
    QStringList folders;
    const QDir base(stagingFolder);
    QDirIterator it(stagingFolder, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << base.relativeFilePath(it.next());
    // Sorting puts each parent before its children, for example "res" before "res/music".
    folders.sort();
    return folders;
}

void MoveFile(const QString &source, const QString &target)
{
    std::error_code error;
    // rename replaces an existing target file. The error_code overload reports failure instead of
    // throwing, and that failure becomes an EInOutError here.
    std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error)
        throw EInOutError(
            QStringLiteral("Cannot write \"%1\": %2").arg(target, QString::fromLocal8Bit(error.message().c_str())));
}
} // namespace

// The initialisers depend on member declaration order: FProject must be set before FEarlier, and
// FEarlier before FSources, which takes its earlier source records.
TIncrementalOutput::TIncrementalOutput(const QString &outputFolder, const QString &project,
                                       const TPublishIdentity &identity, const QString &workingFolder)
    : FFolder(outputFolder), FProject(QString::fromLatin1(identity.Of(project))),
      FEarlier(EarlierOfProject(outputFolder, FProject, identity)),
      FSources(identity, workingFolder, FEarlier ? FEarlier->Sources : std::map<QString, TSourceRecord>())
{
}

QStringList TIncrementalOutput::ItemFiles(const TContentProj &item, int number, const QString &stagingFolder,
                                          const QString &resRelative, const TItemFileSettings &settings)
{
    // The key is computed outside FLock; FSources does its own locking.
    const QByteArray key = ItemInputKey(item, number, resRelative, settings, FSources);
    const QString place = ItemPlace(resRelative, number);
    TManifestItem made{key, {}};
    if (FEarlier) {
        const auto earlier = FEarlier->Items.find(place);
        // An item is reused only if its key matches the earlier one exactly and every file it
        // noted is still as that publish left it.
        if (earlier != FEarlier->Items.end() && earlier->second.Key == key && Intact(earlier->second)) {
            QMutexLocker lock(&FLock);
            // Kept files are not in the staging folder, so Commit copies their earlier records
            // into the new manifest from FKept.
            for (const QString &relative : earlier->second.Files)
                FKept.insert(relative);
            FItems[place] = earlier->second;
            return {};
        }
    }
    // Writing happens outside the lock so that several items can be made at the same time.
    const QStringList files = WriteItemFiles(item, number, stagingFolder + resRelative, settings);
    const QDir staging(stagingFolder);
    for (const QString &file : files)
        made.Files << staging.relativeFilePath(file);
    QMutexLocker lock(&FLock);
    FItems[place] = made;
    return files;
}

// As the earlier publish left them: present, plain files, of the size and time it noted.
bool TIncrementalOutput::Intact(const TManifestItem &item) const
{
    // An item that noted no files counts as intact.
    return std::all_of(item.Files.begin(), item.Files.end(), [&](const QString &relative) {
        const TManifestFile &noted = FEarlier->Files.at(relative);
        const std::optional<TFileStamp> stamp = RegularFileStamp(FFolder + relative, false);
        return stamp && stamp->Size == noted.Size && stamp->Modified == noted.Modified;
    });
}

bool TIncrementalOutput::KeepUnchanged(const QString &relative, const QByteArray &data)
{
    if (!FEarlier)
        return false;
    const auto earlier = FEarlier->Files.find(relative);
    if (earlier == FEarlier->Files.end())
        return false;
    const TManifestFile &noted = earlier->second;
    const std::optional<TFileStamp> stamp = RegularFileStamp(FFolder + relative, false);
    // The size comparison runs before the hash, so data of a different length is never hashed.
    if (!stamp || stamp->Size != noted.Size || stamp->Modified != noted.Modified || data.size() != noted.Size ||
        Sha256OfBytes(data) != noted.Sha256)
        return false;
    QMutexLocker lock(&FLock);
    FKept.insert(relative);
    return true;
}

void TIncrementalOutput::Commit(const QString &stagingFolder)
{
    // Files starts empty and is filled below from the kept files and the moved files.
    TPublishManifest next{FProject, {}, FItems, FSources.Used()};
    const QStringList staged = StagedFiles(stagingFolder);
    const QStringList folders = StagedFolders(stagingFolder);
    // CheckMovable throws before anything moves, which leaves the output folder and its manifest
    // untouched.
    CheckMovable(staged, folders);
    QStringList committed;
    try {
        // the publish's folders, empty ones too ("res/music" without music)
        for (const QString &folder : folders)
            MakeFolderPath(FFolder + folder);
        // FKept is only filled when an earlier manifest exists, so FEarlier is set whenever this
        // loop runs.
        for (const QString &relative : FKept)
            next.Files[relative] = FEarlier->Files.at(relative);
        for (const QString &relative : staged) {
            CommitFile(stagingFolder, relative, next);
            committed << relative;
        }
    } catch (...) {
        // If no file moved yet, the earlier manifest still describes the folder, so it is left in
        // place.
        if (!committed.isEmpty())
            WritePublishManifest(FFolder, WhatIsThere(next, committed), stagingFolder);
        throw;
    }
    // Folders this publish uses are passed in so that emptying them does not remove them.
    RemoveStaleFiles(next, QSet<QString>(folders.begin(), folders.end()));
    WritePublishManifest(FFolder, next, stagingFolder);
}

void TIncrementalOutput::CommitFile(const QString &stagingFolder, const QString &relative, TPublishManifest &next)
{
    const QString source = stagingFolder + relative;
    // Modified is filled in after the move, from the file in its final place.
    TManifestFile record{QFileInfo(source).size(), Sha256OfFile(source), 0};
    const QString target = FFolder + relative;
    if (HoldsSame(source, target, record.Size, record.Sha256)) {
        // When the bytes are identical, the target keeps its file time and the staged copy is
        // deleted.
        QFile::remove(source);
    } else {
        MakeFolderPath(QFileInfo(target).path());
        MoveFile(source, target);
    }
    // If the stamp cannot be read, Modified takes the value from a default TFileStamp.
    record.Modified = RegularFileStamp(target, false).value_or(TFileStamp()).Modified;
    next.Files[relative] = record;
}

// What would stop the move half way is found before anything moves: a link, or a file or folder in the way.
void TIncrementalOutput::CheckMovable(const QStringList &files, const QStringList &folders) const
{
    for (const QString &relative : files) {
        const QString target = FFolder + relative;
        // A link anywhere below the output folder stops the whole commit here, before any file
        // moves.
        CheckNoLinkBelow(FFolder, target);
        if (QFileInfo(target).isDir())
            throw EInOutError(QStringLiteral("Cannot write \"%1\": a folder has that name.").arg(target));
    }
    for (const QString &relative : folders) {
        const QFileInfo target(FFolder + relative);
        CheckNoLinkBelow(FFolder, target.filePath());
        if (target.exists() && !target.isDir())
            throw EInOutError(
                QStringLiteral("Cannot create folder \"%1\": a file has that name.").arg(target.filePath()));
    }
}

// Only files the earlier publish wrote, and only while they hold what it wrote: a file the user put in their
// place stays. Folders left empty by the removal go too.
void TIncrementalOutput::RemoveStaleFiles(const TPublishManifest &next, const QSet<QString> &folders) const
{
    if (!FEarlier)
        return;
    // Cleaning the root makes it comparable with the cleaned parent paths in the loop below.
    const QString root = QDir::cleanPath(FFolder);
    for (const auto &[relative, noted] : FEarlier->Files) {
        // A path that is still part of this publish, whether moved or kept, stays.
        if (next.Files.count(relative))
            continue;
        const QFileInfo file(FFolder + relative);
        // A file that is outside the root, is not a plain file, or has a different size or hash is
        // left alone; a file that fails to delete is skipped as well.
        if (!IsConfined(FFolder, file.filePath()) || !file.isFile() || file.isSymLink() || file.size() != noted.Size ||
            Sha256OfFile(file.filePath()) != noted.Sha256 || !QFile::remove(file.filePath()))
            continue;
        // The loop climbs parent folders. For "res/old/x.jpg" it tries "<root>/res/old" and then
        // "<root>/res", stopping at the root, at a folder of this publish, or at the first rmdir
        // that fails because the folder is not empty.
        for (QString folder = QDir::cleanPath(file.path());
             folder != root && folder.startsWith(root + QLatin1Char('/')); folder = QFileInfo(folder).path())
            if (folders.contains(folder.mid(root.size() + 1)) || !QDir().rmdir(folder))
                break;
    }
}

// After a move that stopped half way: the earlier files with those moved in place of theirs, and the
// earlier items none of whose files were replaced.
TPublishManifest TIncrementalOutput::WhatIsThere(const TPublishManifest &next, const QStringList &committed) const
{
    // With no earlier publish, only the files already moved are described.
    TPublishManifest there = FEarlier ? *FEarlier : TPublishManifest{};
    there.Project = FProject;
    for (const QString &relative : committed)
        there.Files[relative] = next.Files.at(relative);
    const QSet<QString> moved(committed.begin(), committed.end());
    // Items made new in this run are not listed, and an earlier item loses its entry as soon as
    // any of its files was replaced, so the next publish makes it again.
    std::erase_if(there.Items, [&](const auto &entry) {
        const QStringList &files = entry.second.Files;
        return std::any_of(files.begin(), files.end(), [&](const QString &file) { return moved.contains(file); });
    });
    return there;
}
