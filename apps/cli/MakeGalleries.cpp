/*
 * Turns a folder of pictures and videos into the galleries of a project, and keeps them in step on
 * later runs. ScanSourceFolders lists the media files in the input folder and in each sub-folder
 * directly below it, together with a reason for every entry it passes over. MatchGalleries pairs
 * those source folders with galleries whose first local item comes from one of them. It drops
 * items whose files are gone, drops galleries left empty with no source, and plans the new files
 * of each source. OrderItems then sorts a gallery's items, and FreeGalleryName picks an unused
 * gallery name. Folders are told apart by device and inode, so a folder reached twice is taken
 * once.
 */
#include "MakeGalleries.h"

#include "model/ItemOrder.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "session/GalleryName.h"
#include "session/GalleryRename.h"
#include "support/Exceptions.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace {
bool IsMediaFile(const QString &file)
{
    return IsImageExtension(file) || IsVideoFile(file);
}

using TFolderId = std::pair<dev_t, ino_t>;

// The entries of a folder as the file system names them, "." and ".." left out; the error number when it cannot
// be read.
int ListFolder(const QString &folder, std::vector<QByteArray> &names)
{
    // Names are kept as raw bytes, so a name that does not decode in the system's encoding can
    // still be examined and reported.
    DIR *listing = opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return errno;
    while (const dirent *entry = readdir(listing))
        if (const QByteArray name(entry->d_name); name != "." && name != "..")
            names.push_back(name);
    closedir(listing);
    return 0;
}

bool IsValidName(const QByteArray &name)
{
    // A name is valid when decoding and re-encoding gives back the same bytes. Otherwise
    // TEntry::Path, which is built from the decoded name, would not lead to this entry.
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

// The name as text, with each byte that is not part of a valid character written as \xNN.
QString PrintableName(const QByteArray &name)
{
    QString text;
    for (qsizetype i = 0; i < name.size();) {
        const uchar lead = uchar(name[i]);
        // The byte count comes from the UTF-8 lead byte: below 0x80 is one byte, 110xxxxx two,
        // 1110xxxx three and 11110xxx four. Continuation bytes and 0xF8 and above give 0.
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        const QByteArray piece = name.mid(i, length);
        // A sequence is taken only when it is complete and survives decoding and re-encoding.
        // Otherwise only its lead byte is escaped and the scan moves on by one byte, so the bytes
        // 41 FF 42 print as "A\xffB".
        if (length > 0 && piece.size() == length && QString::fromUtf8(piece).toUtf8() == piece) {
            text += QString::fromUtf8(piece);
            i += length;
        } else {
            text += QStringLiteral("\\x%1").arg(uint(lead), 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return text;
}

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a file that is not a regular file is, for the skipped list.
QString NotAFileReason(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device, not a file");
    return QStringLiteral("not a regular file");
}

// One entry of a folder being scanned.
struct TEntry
{
    QString Path;  // as the program opens it
    QString Shown; // as the skipped list names it
    QString Name;  // decoded
    bool ValidName = true;
    bool IsLink = false;
    bool Reached = false; // what it is (a link: what it leads to) could be read
    int Error = 0;        // why not
    struct stat Target = {};
};

TEntry ReadEntry(const QString &folder, const QByteArray &name)
{
    TEntry entry;
    entry.Name = QFile::decodeName(name);
    entry.Path = folder + QLatin1Char('/') + entry.Name;
    entry.Shown = folder + QLatin1Char('/') + PrintableName(name);
    entry.ValidName = IsValidName(name);
    // lstat and stat get the raw byte path, not Path, so an entry whose name does not round-trip
    // is still examined.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    struct stat self = {};
    // lstat tells whether the entry itself is a link. stat follows the link, so Target describes
    // what it leads to, and a broken link fails with ENOENT.
    entry.IsLink = lstat(path.constData(), &self) == 0 && S_ISLNK(self.st_mode);
    entry.Reached = stat(path.constData(), &entry.Target) == 0;
    // errno is read straight after the failed stat, before any other call can change it.
    entry.Error = entry.Reached ? 0 : errno;
    return entry;
}

QString UnreachedReason(const TEntry &entry)
{
    // A link to something missing is named as such; every other failure gives the system's
    // message.
    return entry.IsLink && entry.Error == ENOENT ? QStringLiteral("a link that leads nowhere")
                                                 : QStringLiteral("cannot be read: %1").arg(SystemError(entry.Error));
}

std::vector<TEntry> VisibleEntries(const QString &folder, const std::vector<QByteArray> &names)
{
    std::vector<TEntry> entries;
    for (const QByteArray &name : names)
        if (!name.startsWith('.'))
            entries.push_back(ReadEntry(folder, name));
    const QCollator collator = NameCollator();
    // Sorted by decoded name with NameCollator, so sources and their files follow this order.
    std::sort(entries.begin(), entries.end(),
              [&](const TEntry &a, const TEntry &b) { return collator.compare(a.Name, b.Name) < 0; });
    return entries;
}

// The media files directly in the folder, by name; those that look like media but cannot be taken go to `skipped`.
QStringList MediaFiles(const QString &folder, const std::vector<TEntry> &entries, std::vector<TSkippedEntry> &skipped)
{
    QStringList files;
    for (const TEntry &entry : entries) {
        // Entries without a media extension, and folders whose names merely look like media, are
        // passed over silently. The checks below run in order: bad name, then unreadable, then not
        // a regular file.
        if (!IsMediaFile(entry.Name) || (entry.Reached && S_ISDIR(entry.Target.st_mode)))
            continue;
        if (!entry.ValidName)
            skipped.push_back({entry.Shown, QStringLiteral("its name is not valid in the system's encoding")});
        else if (!entry.Reached)
            skipped.push_back({entry.Shown, UnreachedReason(entry)});
        else if (!S_ISREG(entry.Target.st_mode))
            skipped.push_back({entry.Shown, NotAFileReason(entry.Target.st_mode)});
        else
            files << QDir::cleanPath(QDir(folder).filePath(entry.Name));
    }
    return files;
}

TFolderId IdOf(const struct stat &info)
{
    return {info.st_dev, info.st_ino};
}

std::optional<TFolderId> FolderId(const QString &folder)
{
    struct stat info = {};
    // nullopt both when stat fails and when the path is not a folder. stat follows links, so a
    // link to a folder counts as a folder.
    if (stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return IdOf(info);
}

QString Clean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString FolderOf(const QString &file)
{
    return Clean(QFileInfo(file).absolutePath());
}

bool IsLocal(const QString &file)
{
    // Empty names and web addresses are not files on disk, and the matching below ignores them.
    return !file.isEmpty() && !IsWebAddress(file);
}

// The input folder or one of its sub-folders: the folders make reads.
bool IsSourceFolder(const QString &folder, const QString &input)
{
    // Only the input folder and the folders directly below it count, as the scan goes no deeper:
    // for input /p, /p/trips counts but /p/trips/2020 does not.
    return folder == input || FolderOf(folder) == input;
}

// The source folder of the gallery's first item from below the input folder; empty when it has none.
QString GalleryFolderBelow(const TGalleryProj &gallery, const QString &input)
{
    // The first local item from a source folder decides; earlier items from elsewhere are passed
    // over.
    for (int i = 0; i < gallery.Contents->Count(); ++i)
        if (const QString &file = gallery.Contents->Items(i)->FileName; IsLocal(file))
            if (const QString folder = FolderOf(file); IsSourceFolder(folder, input))
                return folder;
    return {};
}

QStringList RemoveGoneItems(TGalleryProj &gallery, const QString &input)
{
    QStringList removed;
    TContentsProj &items = *gallery.Contents;
    // The loop runs backwards so Delete(i) never shifts an item not yet visited, and prepend keeps
    // the removed list in item order.
    for (int i = items.Count() - 1; i >= 0; --i) {
        const QString &file = items.Items(i)->FileName;
        // Only missing files from the source folders are dropped; items from anywhere else stay
        // even when their files are gone.
        if (IsLocal(file) && IsSourceFolder(FolderOf(file), input) && !QFileInfo::exists(file)) {
            removed.prepend(file);
            items.Delete(i);
        }
    }
    return removed;
}
} // namespace

TSourceScan ScanSourceFolders(const QString &inputFolder, const QString &topName, const QStringList &skipped)
{
    const QString input = Clean(inputFolder);
    const std::optional<TFolderId> inputId = FolderId(input);
    // Fails both for a missing path and for a path that is not a folder.
    if (!inputId)
        throw EInOutError(QStringLiteral("The folder \"%1\" does not exist.").arg(inputFolder));
    std::vector<QByteArray> names;
    if (const int error = ListFolder(input, names); error != 0)
        throw EInOutError(QStringLiteral("Cannot read the folder \"%1\": %2").arg(inputFolder, SystemError(error)));
    TSourceScan scan;
    const std::vector<TEntry> entries = VisibleEntries(input, names);
    // The input folder's own files form a source only when there are some and the input is not
    // among the skipped folders. The source is named topName, or the folder's own name when
    // topName is empty.
    if (QStringList files = MediaFiles(input, entries, scan.Skipped); !files.isEmpty() && !skipped.contains(input))
        scan.Sources.push_back({input, topName.isEmpty() ? QDir(input).dirName() : topName, std::move(files)});

    // Each folder once: the real ones first, then links to folders not taken yet.
    std::set<TFolderId> passedOver, taken = {*inputId};
    // Skipped folders are also held by identity, so a sub-folder that reaches one under another
    // name is passed over too. taken starts with the input itself, so a link back to the input
    // counts as already taken.
    for (const QString &folder : skipped)
        if (const std::optional<TFolderId> id = FolderId(folder))
            passedOver.insert(*id);
    std::vector<const TEntry *> folders;
    for (const TEntry &entry : entries) {
        const bool isFolder = entry.Reached && S_ISDIR(entry.Target.st_mode);
        // Unreadable entries with media names were already reported by MediaFiles, so only the
        // others are reported here, which keeps each entry listed once.
        if (!entry.Reached && !IsMediaFile(entry.Name))
            scan.Skipped.push_back({entry.Shown, UnreachedReason(entry)});
        else if (isFolder && !entry.ValidName)
            scan.Skipped.push_back({entry.Shown, QStringLiteral("its name is not valid in the system's encoding")});
        else if (isFolder && !skipped.contains(Clean(entry.Path)) && !passedOver.count(IdOf(entry.Target)))
            folders.push_back(&entry);
    }
    std::set<const TEntry *> linkedAgain;
    // Real folders claim their identities in the first pass, links in the second. With a folder
    // "a" and a link "z" to it, "a" is taken and "z" is skipped. Among links to the same untaken
    // folder, the first in name order wins.
    for (const bool links : {false, true})
        for (const TEntry *entry : folders)
            if (entry->IsLink == links && !taken.insert(IdOf(entry->Target)).second)
                linkedAgain.insert(entry);
    for (const TEntry *entry : folders) {
        if (linkedAgain.count(entry)) {
            scan.Skipped.push_back({entry->Shown, QStringLiteral("a link to a folder already taken")});
            continue;
        }
        std::vector<QByteArray> inside;
        // A sub-folder that cannot be listed is skipped with the reason, and the scan goes on.
        if (const int error = ListFolder(entry->Path, inside); error != 0) {
            scan.Skipped.push_back({entry->Shown, QStringLiteral("cannot be read: %1").arg(SystemError(error))});
            continue;
        }
        const QString folder = Clean(entry->Path);
        // Folders inside a sub-folder are ignored, and a sub-folder without media files gives no
        // source.
        if (QStringList files = MediaFiles(folder, VisibleEntries(folder, inside), scan.Skipped); !files.isEmpty())
            scan.Sources.push_back({folder, entry->Name, std::move(files)});
    }
    return scan;
}

TMatchResult MatchGalleries(TKPProject &project, const QString &inputFolder, const std::vector<TSourceFolder> &sources)
{
    const QString input = Clean(inputFolder);
    std::map<QString, int> galleryOfFolder;
    TMatchResult result;
    TGalleriesProj &galleries = *project.Galleries;
    // Running backwards means deleting gallery g shifts only galleries already visited. Because
    // lower indices overwrite higher ones in the map, the first gallery of a folder ends up in it.
    for (int g = galleries.Count() - 1; g >= 0; --g) {
        TGalleryProj &gallery = *galleries.Items(g);
        const QString folder = GalleryFolderBelow(gallery, input);
        if (folder.isEmpty())
            continue;
        // Each gallery's removed items are put in front of those found so far, so the final list
        // follows gallery order.
        result.RemovedItems = RemoveGoneItems(gallery, input) + result.RemovedItems;
        const bool hasSource = std::any_of(sources.begin(), sources.end(),
                                           [&](const TSourceFolder &source) { return source.Path == folder; });
        // A gallery is removed only when its folder has no source now and nothing is left in it. A
        // gallery still holding other items stays.
        if (!hasSource && gallery.Contents->Count() == 0) {
            result.RemovedGalleries.prepend(gallery.Name);
            galleries.Delete(g);
            // Every index already in the map is above g, so each moves down by one to match the
            // deletion.
            for (auto &[path, index] : galleryOfFolder)
                --index;
            continue;
        }
        galleryOfFolder[folder] = g; // the first gallery of a folder wins, as the loop runs backwards
    }
    for (const TSourceFolder &source : sources) {
        TGalleryPlan plan;
        plan.Source = source;
        // A source with a gallery gets only the files that gallery lacks. A source without one
        // gets all its files and leaves plan.Gallery as TGalleryPlan sets it.
        if (const auto found = galleryOfFolder.find(source.Path); found != galleryOfFolder.end()) {
            plan.Gallery = found->second;
            QSet<QString> shown;
            const TContentsProj &items = *galleries.Items(plan.Gallery)->Contents;
            for (int i = 0; i < items.Count(); ++i)
                shown << Clean(items.Items(i)->FileName);
            for (const QString &file : source.Files)
                if (!shown.contains(file))
                    plan.NewFiles << file;
        } else {
            plan.NewFiles = source.Files;
        }
        result.Plans.push_back(std::move(plan));
    }
    return result;
}

void OrderItems(TKPProject &project, int gallery, int existing, TItemOrder order)
{
    TContentsProj &items = *project.Galleries->Items(gallery)->Contents;
    // existing is the number of items already there before the added ones. If those come first and
    // are already in order, they stay as they are and only the added items are sorted after them.
    // Otherwise the whole gallery is sorted. For example, existing A,C with B added gives A,C,B,
    // while existing C,A with B added gives A,B,C.
    const auto before = [compare = ItemComparison(order)](const std::unique_ptr<TContentProj> &a,
                                                          const std::unique_ptr<TContentProj> &b) {
        return compare(*a, *b);
    };
    std::vector<std::unique_ptr<TContentProj>> all;
    // Items are taken from the front one by one, keeping their order, and appended back after the
    // sort.
    while (items.Count() > 0)
        all.emplace_back(static_cast<TContentProj *>(items.Extract(0).release()));
    // existing is capped at the item count, so a larger value counts every item as existing.
    const auto added = all.begin() + std::min<ptrdiff_t>(existing, ptrdiff_t(all.size()));
    const bool keptInOrder = std::is_sorted(all.begin(), added, before);
    // The sort is stable, so items that compare equal keep their relative places.
    std::stable_sort(keptInOrder ? all.begin() : added, all.end(), before);
    for (auto &item : all)
        items.Append(std::move(item));
}

QString FreeGalleryName(const TKPProject &project, const QString &wanted)
{
    // A name the working folder keeps for itself ("res") still serves with a number after it.
    QString base = wanted.trimmed();
    // The name falls back to "Gallery" only when it fails the name check both as given and with "
    // 2" after it.
    if (!GalleryNameProblem(base).isEmpty() && !GalleryNameProblem(base + QStringLiteral(" 2")).isEmpty())
        base = QStringLiteral("Gallery");
    QString name = base;
    // Numbers count up from 2 until a name passes the check and is not already used: "Trips", with
    // "Trips" and "Trips 2" taken, becomes "Trips 3".
    for (int n = 2; !GalleryNameProblem(name).isEmpty() || FindGalleryByName(project, name) >= 0; ++n)
        name = QStringLiteral("%1 %2").arg(base).arg(n);
    return name;
}
