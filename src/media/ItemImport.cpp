/*
 * Turns a list of local paths and web addresses into items of one gallery. Run reads what it needs
 * from the project, then keeps up to FParallel entries preparing on a private thread pool; each
 * preparation writes the thumbnail and any working copy and returns a TPreparedItem without
 * touching the project. Results are taken strictly in entry order on the calling thread, which
 * appends the item, makes the gallery thumbnail after the first item of an empty gallery, and
 * reports progress. The first stop or error ends the run, and every file written by an unused
 * preparation is removed.
 */
#include "ItemImport.h"

#include "ImageUtils.h"
#include "VideoUtils.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/DownloadURL.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <deque>

namespace {
const QString GalleryThumbName = QStringLiteral("gallery_thumb.png");

// Cuts at the last dot only, so "a.b.jpg" gives "a.b"; a name with no dot comes back unchanged.
QString WithoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Local time to the second, e.g. "2023-04-01 09:05:00".
QString ModifiedText(const QFileInfo &file)
{
    return file.lastModified().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The size field holds the low 32 bits of the byte count.
int LowBits(qint64 size)
{
    // A 5,000,000,000-byte file keeps 5,000,000,000 - 4,294,967,296 = 705,032,704.
    return static_cast<int>(static_cast<quint32>(size));
}

// Size and time come from the file that was actually read: the local entry, or the download for a
// web picture.
void StoreFileFacts(TPreparedItem &item, const QString &file)
{
    const QFileInfo info(file);
    item.FileSize = LowBits(info.size());
    item.DataModified = ModifiedText(info);
}

// Each result of QFile::remove is ignored, so a file that was never written is passed over.
void RemoveFiles(const QStringList &files)
{
    for (const QString &file : files)
        QFile::remove(file);
}

// The program's own exceptions give their message; any other exception's what() is read as local
// 8-bit text.
QString ErrorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->Message();
    return QString::fromLocal8Bit(error.what());
}
} // namespace

TItemImport::TItemImport(TKPProject &project, int galleryIndex, QStringList entries, TImportFolders folders,
                         int parallel)
    : FProject(project), FGalleryIndex(galleryIndex), FEntries(std::move(entries)), FFolders(std::move(folders)),
      FParallel(std::max(1, parallel))
{
}

// Looked up on each call by index, so it follows the gallery list as it stands at that moment.
TGalleryProj &TItemImport::Gallery() const
{
    return *FProject.Galleries->Items(FGalleryIndex);
}

TImportResult TItemImport::Run(const TImportEvents &events)
{
    // Held only for the length of the run; preparing threads reach the events through it, so it is
    // cleared only after RunEntries has returned and the pool has been drained.
    FEvents = &events;
    TImportResult result;
    try {
        RunEntries(result);
    } catch (const std::exception &error) {
        result.Error = ErrorText(error);
    }
    // FailedEntry is empty when the error came before any entry, e.g. from the gallery lookup, and
    // then no "(entry)" part is logged.
    if (result.Failed()) {
        const QString entry =
            result.FailedEntry.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(result.FailedEntry);
        LogError(QStringLiteral("%1 Failed to add files%2: %3").arg(LogTag, entry, result.Error));
    }
    // The editor is told in every case, so its list always matches the gallery.
    if (!FEntries.isEmpty() && events.ItemsAdded)
        events.ItemsAdded();
    // The count is only read while the index still names a gallery, because a failure may have
    // come from that lookup.
    if (events.ItemsCounted && FGalleryIndex >= 0 && FGalleryIndex < FProject.Galleries->Count())
        events.ItemsCounted(QStringLiteral("%1 files added").arg(Gallery().Contents->Count()));
    if (!result.Failed())
        LogInfo(LogTag + QStringLiteral(" Succeed to add files."));
    FEvents = nullptr;
    return result;
}

void TItemImport::RunEntries(TImportResult &result)
{
    TGalleryProj &gallery = Gallery();
    // These four values are read on this thread before any preparation starts, because preparing
    // threads use them and never read the model.
    FGalleryFolder = GalleryFolder(FFolders.WorkingFolder, gallery.Name);
    QDir().mkdir(FGalleryFolder);
    FLinkType = FProject.Setting->UseZoomInMode ? QStringLiteral("textLink") : QStringLiteral("fileLink");
    FPlaceholderBox = FProject.Setting->ThumbnailWidth;
    // Taken before anything is appended, so that the first appended item decides whether a gallery
    // thumbnail is made.
    const bool galleryWasEmpty = gallery.Contents->Count() == 0;
    const int count = int(FEntries.size());

    // Local to this call: its destructor waits for every task, so no preparation outlives a return
    // from here.
    QThreadPool pool;
    pool.setMaxThreadCount(FParallel);
    std::deque<QFuture<TPreparedItem>> started;
    int next = 0;
    // Waits for each started preparation and removes what it wrote, because their items will never
    // be appended.
    const auto dropStarted = [&] {
        for (QFuture<TPreparedItem> &future : started)
            RemoveFiles(future.result().WrittenFiles);
        started.clear();
    };
    // Keeps entries i to next-1 in flight and tops the window up to FParallel before each wait.
    // With 5 entries and FParallel 2, entries 0 and 1 start at i = 0 and entry 2 starts at i = 1.
    for (int i = 0; i < count; ++i) {
        while (int(started.size()) < FParallel && next < count && !StopRequested()) {
            const int index = next++;
            started.push_back(QtConcurrent::run(&pool, [this, index] { return Prepare(index); }));
        }
        // The window can only be empty when a stop was requested before entry i started, because i
        // < count keeps next ahead of i otherwise.
        if (started.empty()) {
            result.Stopped = true;
            return;
        }
        // Set before the wait, so only this entry's download moves the progress bar.
        FCurrentIndex = i;
        if (FEvents->StatusText)
            FEvents->StatusText(QStringLiteral("Loading %1, please wait...").arg(FEntries[i]));
        // Blocks until this entry is prepared; the entries after it may still be running.
        const TPreparedItem prepared = started.front().result();
        started.pop_front();
        // A stopped or failed entry ends the run; items already appended stay, and only files of
        // entries not yet appended are removed.
        if (prepared.Stopped || !prepared.Error.isEmpty()) {
            RemoveFiles(prepared.WrittenFiles);
            dropStarted();
            result.Stopped = prepared.Stopped;
            if (!prepared.Stopped) {
                result.FailedEntry = prepared.Entry;
                result.Error = prepared.Error;
            }
            return;
        }
        AppendItem(prepared);
        ++result.Added;
        // The item stays appended and counted even when the gallery thumbnail fails; only the
        // entries after it are dropped.
        if (i == 0 && galleryWasEmpty) {
            try {
                MakeGalleryThumb();
            } catch (const std::exception &error) {
                dropStarted();
                result.FailedEntry = prepared.Entry;
                result.Error = ErrorText(error);
                return;
            }
        }
        // Integer percent after each item: with 3 entries it reports 33, 66, 100.
        ReportProgress((i + 1) * 100 / count);
    }
}

// Runs on a pool thread. EAbort becomes a result marked Stopped instead of an exception, so the
// ordered loop in RunEntries handles it like any other result.
TPreparedItem TItemImport::Prepare(int index)
{
    const QString &entry = FEntries[index];
    try {
        return IsWebAddress(entry) ? AddURLItem(index, entry) : AddLocalItem(index, entry);
    } catch (const EAbort &) {
        TPreparedItem stopped;
        stopped.Index = index;
        stopped.Entry = entry;
        stopped.Stopped = true;
        return stopped;
    }
}

TPreparedItem TItemImport::AddLocalItem(int index, const QString &entry) const
{
    TPreparedItem item;
    item.Index = index;
    item.Entry = entry;
    // A fresh GUID for each entry keeps all files of two entries with the same base name apart.
    item.GUID = NewGuidText();
    try {
        const QFileInfo info(entry);
        // isFile is false both for a missing path and for a folder, so either raises here.
        if (!info.isFile())
            throw EInOutError(QStringLiteral("The file \"%1\" does not exist.").arg(entry));
        const QString baseName = WithoutExtension(info.fileName());
        // The movie test comes first, then video; anything else is treated as a picture.
        if (IsSwfFile(entry))
            PrepareMovie(item, baseName);
        else if (IsVideoFile(entry))
            PrepareVideo(item, baseName, true);
        else
            PreparePicture(item, entry, baseName);
        StoreFileFacts(item, entry);
    } catch (const std::exception &error) {
        item.Error = ErrorText(error);
    }
    return item;
}

TPreparedItem TItemImport::AddURLItem(int index, const QString &entry)
{
    TPreparedItem item;
    item.Index = index;
    item.Entry = entry;
    item.GUID = NewGuidText();
    item.IsWeb = true;
    // A web item has no modification time to read; a downloaded picture overwrites this with the
    // download's facts.
    item.DataModified = QStringLiteral("0");
    const QString fileName = UrlFileName(entry);
    const QString baseName = WithoutExtension(fileName);
    try {
        if (IsSwfFile(entry)) {
            PrepareMovie(item, baseName);
        } else if (IsVideoFile(entry)) {
            PrepareVideo(item, baseName, false); // a web video keeps the default length
        } else {
            // Checked before the download path is built, because an empty, "." or ".." name would
            // point at URLRES itself or its parent.
            if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
                throw EInOutError(QStringLiteral("The address \"%1\" does not end in a file name.").arg(entry));
            // The download goes to URLRES under the address's file name, so two addresses ending
            // in the same name share one path.
            const QString download = QDir(FFolders.WorkingFolder).filePath(QStringLiteral("URLRES/") + fileName);
            // Two addresses with the same file name share the download: one at a time uses it.
            std::lock_guard lock(DownloadLock(download));
            TDownloadOptions options;
            // Called on this pool thread while the download runs; DownloadProgress drops the calls
            // of entries whose turn has not come.
            options.Progress = [this, index](qint64 received, qint64 total) {
                DownloadProgress(index, received, total);
            };
            // Lets a cancel break off a running download, not only the starting of new entries.
            options.Cancelled = [this] { return StopRequested(); };
            DownloadURL(entry, download, true, options);
            PreparePicture(item, download, baseName);
            StoreFileFacts(item, download);
        }
    } catch (const EAbort &) {
        RemoveFiles(item.WrittenFiles);
        throw;
    } catch (const std::exception &error) {
        item.Error = ErrorText(error);
    }
    return item;
}

QString TItemImport::ItemFile(const TPreparedItem &item, const QString &baseName, const QString &suffix) const
{
    // For baseName "sunset", GUID g and suffix "_thumb.jpg" this gives the gallery folder followed
    // by "res/sunset_g_thumb.jpg".
    return FGalleryFolder + QStringLiteral("res/") + baseName + QLatin1Char('_') + item.GUID + suffix;
}

void TItemImport::PreparePicture(TPreparedItem &item, const QString &source, const QString &baseName) const
{
    const QString extension = PublishedImageExt(source);
    item.FileType = QStringLiteral("picture");
    item.ModifiedFile = ItemFile(item, baseName, extension);
    item.Thumb = ItemFile(item, baseName, QStringLiteral("_thumb") + extension);
    // Both names are listed before any writing, so a failure partway through still has them
    // removed.
    item.WrittenFiles << item.ModifiedFile << item.Thumb;
    // One call writes both the working copy and the thumbnail from the source, each fitted into
    // its own box.
    ScaleImageToFitMany(source, {{item.ModifiedFile, WorkingBox.width(), WorkingBox.height()},
                                 {item.Thumb, ThumbBox.width(), ThumbBox.height()}});
}

void TItemImport::PrepareVideo(TPreparedItem &item, const QString &baseName, bool readDuration) const
{
    item.FileType = QStringLiteral("video");
    // For a web video these are read from the address itself, as no copy of it is downloaded.
    item.VideoSize = GetVideoSize(item.Entry);
    if (readDuration)
        item.Duration = GetMediaDuration(item.Entry);
    item.Thumb = ItemFile(item, baseName, QStringLiteral(".png"));
    item.WrittenFiles << item.Thumb;
    const QString frame = ItemFile(item, baseName, QStringLiteral(".bmp"));
    // If no frame can be grabbed, the installed video placeholder becomes the thumbnail.
    if (!GrabVideoFrame(item.Entry, frame, 0)) {
        DrawPlaceholder(InstallationFiles::VideoPlaceholder, item.Thumb);
        return;
    }
    // The temporary frame is removed on both the failing and the normal path.
    try {
        ScaleImageToFit(frame, item.Thumb, ThumbBox.width(), ThumbBox.height());
    } catch (...) {
        QFile::remove(frame);
        throw;
    }
    QFile::remove(frame);
}

void TItemImport::PrepareMovie(TPreparedItem &item, const QString &baseName) const
{
    item.FileType = QStringLiteral("swf");
    item.Thumb = ItemFile(item, baseName, QStringLiteral(".png"));
    item.WrittenFiles << item.Thumb;
    DrawPlaceholder(InstallationFiles::FlashPlaceholder, item.Thumb);
}

void TItemImport::DrawPlaceholder(const QString &placeholder, const QString &thumb) const
{
    // Fitted into a square of ThumbnailWidth on each side, read from the settings before preparing
    // started.
    ScaleImageToFit(QDir(FFolders.InstallDir).filePath(placeholder), thumb, FPlaceholderBox, FPlaceholderBox);
}

void TItemImport::AppendItem(const TPreparedItem &prepared)
{
    TContentProj *item = Gallery().Contents->Add();
    item->FileName = prepared.Entry;
    item->GUID = prepared.GUID;
    // A web item keeps whatever link type the new item starts with.
    if (!prepared.IsWeb)
        item->LinkType = FLinkType;
    item->FileType = prepared.FileType;
    item->ModifiedFile = prepared.ModifiedFile;
    item->Thumb = prepared.Thumb;
    if (prepared.VideoSize) {
        item->Width = prepared.VideoSize->width();
        item->Height = prepared.VideoSize->height();
        // The ratio is not reduced: 1920 x 1080 gives "1920:1080".
        item->AspectRatio = QStringLiteral("%1:%2").arg(prepared.VideoSize->width()).arg(prepared.VideoSize->height());
    }
    // Only a local video has a duration read, so a web video keeps the item's default.
    if (prepared.Duration)
        item->Duration = *prepared.Duration;
    item->FileSize = prepared.FileSize;
    item->DataModified = prepared.DataModified;
}

void TItemImport::MakeGalleryThumb()
{
    TGalleryProj &gallery = Gallery();
    // Placed in the gallery folder itself, not in its "res" folder; the path is stored in the
    // gallery before the file is written.
    const QString thumb = GalleryFolder(FFolders.WorkingFolder, gallery.Name) + GalleryThumbName;
    gallery.Thumb = thumb;
    ScaleImageToFit(gallery.Contents->Items(0)->Thumb, thumb, ThumbBox.width(), ThumbBox.height());
    if (FEvents && FEvents->GalleryThumbChanged)
        FEvents->GalleryThumbChanged(thumb);
}

void TItemImport::DownloadProgress(int index, qint64 received, qint64 total)
{
    // Only the entry whose turn it is moves the bar, so the values keep their order.
    if (received <= 0 || total <= 0 || index != FCurrentIndex)
        return;
    // Integer arithmetic, with received*100/count formed before dividing by total to keep the
    // fraction. Entry 1 of 4 at 50 of 100 bytes gives 25 + 1250/100 = 37.
    const qint64 count = FEntries.size();
    const int percent = int(index * 100 / count + (received * 100 / count) / total);
    // The lock makes the compare and the send one step, so concurrent calls can neither overlap
    // nor report a lower value.
    std::lock_guard lock(FProgressLock);
    if (percent <= FLastProgress || !FEvents || !FEvents->Progress)
        return;
    FLastProgress = percent;
    FEvents->Progress(percent);
}

void TItemImport::ReportProgress(int percent)
{
    std::lock_guard lock(FProgressLock);
    // Recorded even without a listener, so a later download cannot report a value below this one.
    FLastProgress = percent;
    if (FEvents->Progress)
        FEvents->Progress(percent);
}

bool TItemImport::StopRequested() const
{
    return FEvents && FEvents->StopRequested && FEvents->StopRequested();
}

std::mutex &TItemImport::DownloadLock(const QString &file)
{
    std::lock_guard lock(FDownloadLocksGuard);
    // Creates the mutex on first use of the path; std::map keeps each node in place, so the
    // returned reference stays valid while other paths are added.
    return FDownloadLocks[file];
}
