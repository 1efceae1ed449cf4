/*
 * Adds a list of entries, local files or web addresses, to one gallery of a project. Start reads
 * the gallery's settings into fields, then runs a job whose PrepareAll hands entries to Prepare.
 * Prepare writes each item's working files and thumbnail into the gallery folder without touching
 * the project. Prepared results come back in entry order through the job's result callback to
 * Take. Take appends the item to the gallery, or records a failure and removes the entry's files.
 * FLimit, FTurn, FDone and FDiscarding decide which results are still taken. Finish reports the
 * outcome once the job ends, and the destructor stops and waits for the job before anything is
 * torn down.
 */
#include "ItemImport.h"

#include "media/ImageUtils.h"
#include "media/ItemFiles.h"
#include "media/VideoUtils.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/ConfinedPath.h"
#include "platform/DownloadURL.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/PrepareInOrder.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {
const QString GalleryThumbName = QStringLiteral("gallery_thumb.png");

QString ModifiedText(const QFileInfo &file)
{
    // The time is stored as local-time text, not as a date value.
    return file.lastModified().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The size field holds the low 32 bits of the byte count.
int LowBits(qint64 size)
{
    // Only the low 32 bits are kept: a 5 GiB file (5368709120 bytes) stores 1073741824, and a 3
    // GiB file comes out negative (-1073741824) through the signed cast.
    return static_cast<int>(static_cast<quint32>(size));
}

void StoreFileFacts(TPreparedItem &item, const QString &file)
{
    const QFileInfo info(file);
    item.FileSize = LowBits(info.size());
    item.DataModified = ModifiedText(info);
}

void RemoveFiles(const QStringList &files)
{
    for (const QString &file : files)
        QFile::remove(file);
}

// The staged name adds the entry's GUID to the thumbnail's path, so staged copies from different
// entries do not collide.
QString StagedGalleryThumb(const TPreparedItem &item)
{
    return item.GalleryThumb + QLatin1Char('.') + item.GUID + QStringLiteral(".png");
}

// Replaces what stands at `target`, a symbolic link included, without following it.
void MoveIntoPlace(const QString &source, const QString &target)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error)
        throw EInOutError(
            QStringLiteral("Cannot write \"%1\": %2").arg(target, QString::fromStdString(error.message())));
}

// Returns why the staged gallery thumbnail could not take its place, or nothing.
QString PlaceGalleryThumb(const TPreparedItem &prepared)
{
    // Only the entry chosen to give an empty gallery its thumbnail has GalleryThumb set.
    if (prepared.GalleryThumb.isEmpty())
        return {};
    try {
        MoveIntoPlace(StagedGalleryThumb(prepared), prepared.GalleryThumb);
    } catch (...) {
        // A failed move becomes the entry's error text; Take then treats the entry as failed and
        // removes its files, the staged thumbnail included.
        return CurrentErrorText();
    }
    return {};
}

} // namespace

QString AddedItemsText(int itemCount)
{
    return itemCount == 1 ? QStringLiteral("1 file added") : QStringLiteral("%1 files added").arg(itemCount);
}

TItemImport::TItemImport(TKPProject &project, int galleryIndex, QStringList entries, TImportFolders folders,
                         int parallel)
    : FProject(project), FGalleryIndex(galleryIndex), FEntries(std::move(entries)), FFolders(std::move(folders)),
      FParallel(std::max(1, parallel)), FJob({[this](TPreparedItem prepared) { Take(std::move(prepared)); },
                                              [this](int percent) { ReportProgress(percent); }, [this] { Finish(); }})
{
}

TItemImport::~TItemImport()
{
    // Set first, so results and the Finish call that arrive while the job winds down only remove
    // files and report nothing.
    FDiscarding = true;
    FJob.RequestStop();
    // The job's callbacks capture `this`, so the wait must finish before any member is destroyed.
    FJob.Wait();
}

TGalleryProj &TItemImport::Gallery() const
{
    return *FProject.Galleries->Items(FGalleryIndex);
}

TImportResult TItemImport::Run(TImportEvents events)
{
    Start(std::move(events));
    return Wait();
}

void TItemImport::Start(TImportEvents events)
{
    FEvents = std::move(events);
    // FLimit starts at the number of entries and drops to zero on a start error, so Take then
    // accepts nothing.
    FLimit = int(FEntries.size());
    try {
        ReadGallery();
    } catch (...) {
        // The job still starts after a start error, so Finish runs and reports that error as a
        // failure.
        FStartError = CurrentErrorText();
        FLimit = 0;
    }
    FJob.Start([this](TJobContext<TPreparedItem> &job) {
        if (FStartError.isEmpty())
            PrepareAll(job);
    });
    Announce(0);
}

const TImportResult &TItemImport::Wait()
{
    FJob.Wait();
    return FResult;
}

void TItemImport::RequestStop()
{
    // Entries already in flight are still taken. With FTurn 3 and FParallel 2 the limit becomes 5,
    // so entries 3 and 4 are added and later ones are dropped. std::min keeps a repeated request
    // from raising the limit.
    FLimit = std::min(FLimit, FTurn + FParallel);
    FJob.RequestStop();
}

void TItemImport::ReadGallery()
{
    TGalleryProj &gallery = Gallery();
    // The preparation steps read these fields rather than the project. A result of mkdir is not
    // checked, and an existing folder is fine.
    FGalleryFolder = GalleryFolder(FFolders.WorkingFolder, gallery.Name);
    QDir().mkdir(FGalleryFolder);
    FLinkType = FProject.Setting->UseZoomInMode ? QStringLiteral("textLink") : QStringLiteral("fileLink");
    FPlaceholderBox = FProject.Setting->ThumbnailWidth;
    FGalleryWasEmpty = gallery.Contents->Count() == 0;
}

// Keeps two entries preparing ahead of the one reported, and reports in entry order. A failed entry is
// handed over like any other; a stopped one ends the run and the entries started after it are dropped with
// their files.
void TItemImport::PrepareAll(TJobContext<TPreparedItem> &job)
{
    // Kept so DownloadProgress can report through the running job.
    FPreparing = &job;
    TInOrderSteps<TPreparedItem> steps;
    steps.Prepare = [this](int index) { return Prepare(index); };
    steps.Stopped = [this] { return PreparingStopped(); };
    steps.Drop = [](TPreparedItem &dropped) { RemoveFiles(dropped.WrittenFiles); };
    steps.Take = [this, &job](TPreparedItem &prepared) {
        const bool good = prepared.Error.isEmpty() && !prepared.Stopped;
        // The first item that joins an empty gallery gives it its thumbnail.
        if (good && FGalleryWasEmpty && !FGalleryThumbMade) {
            MakeGalleryThumb(prepared);
            // Only a successfully made thumbnail counts, so after a thumbnail failure the next
            // good entry tries again.
            FGalleryThumbMade = prepared.GalleryThumbError.isEmpty();
        }
        const bool stopped = prepared.Stopped;
        // From here on, only the download for the next entry moves the bar.
        FPreparingIndex = prepared.Index + 1;
        job.AddResult(std::move(prepared));
        // Returning false after a stopped entry ends the run, as the comment above PrepareAll
        // says.
        return !stopped;
    };
    PrepareInOrder(int(FEntries.size()), FParallel, steps);
}

// Written beside its place and moved there only when the entry becomes an item, so an entry that fails
// leaves the gallery's thumbnail as it was.
void TItemImport::MakeGalleryThumb(TPreparedItem &first) const
{
    // Setting GalleryThumb marks this entry for PlaceGalleryThumb in Take and for the thumbnail
    // update in Apply.
    first.GalleryThumb = FGalleryFolder + GalleryThumbName;
    const QString staged = StagedGalleryThumb(first);
    first.WrittenFiles << staged;
    try {
        // The gallery thumbnail is scaled from the item's own thumbnail, not from its source file.
        ScaleImageToFit(first.Thumb, staged, ThumbBox.width(), ThumbBox.height());
    } catch (...) {
        first.GalleryThumbError = CurrentErrorText();
    }
}

// Results come in entry order; those past the limit or after the end are not taken. A failed entry is
// listed and the run goes on; a handler that throws ends it.
void TItemImport::Take(TPreparedItem prepared)
{
    // Results past the stop limit, after the end, during destruction, or from a stopped entry are
    // dropped with their files. A stopped entry also ends the run as stopped, unless the run has
    // already ended.
    if (FDiscarding || FDone || prepared.Index >= FLimit || prepared.Stopped) {
        RemoveFiles(prepared.WrittenFiles);
        if (prepared.Stopped && !FDone)
            End(true);
        return;
    }
    // The entry's own error wins over a thumbnail error; the staged thumbnail is moved only when
    // both are empty.
    QString error = prepared.Error.isEmpty() ? prepared.GalleryThumbError : prepared.Error;
    if (error.isEmpty())
        error = PlaceGalleryThumb(prepared);
    try {
        if (error.isEmpty()) {
            Apply(prepared);
        } else {
            RemoveFiles(prepared.WrittenFiles);
            Fail(prepared.Entry, error);
        }
        // Progress comes from the entry's position: the third of four entries (Index 2) gives 3 *
        // 100 / 4 = 75.
        ReportProgress((prepared.Index + 1) * 100 / int(FEntries.size()));
    } catch (...) {
        // Any handler that throws ends the whole run as not stopped, after listing this entry as
        // failed.
        RemoveFiles(prepared.WrittenFiles);
        Fail(prepared.Entry, CurrentErrorText());
        return End(false);
    }
    // The owner is asked about stopping once per taken entry, then the next entry is announced.
    PollStop();
    Announce(++FTurn);
}

void TItemImport::Apply(const TPreparedItem &prepared)
{
    AppendItem(prepared);
    ++FResult.Added;
    if (!prepared.GalleryThumb.isEmpty()) {
        // The gallery's thumbnail is changed only after the staged file has been moved into place.
        Gallery().Thumb = prepared.GalleryThumb;
        if (FEvents.GalleryThumbChanged)
            FEvents.GalleryThumbChanged(prepared.GalleryThumb);
    }
}

void TItemImport::Fail(const QString &entry, const QString &error)
{
    FResult.Failures.append({entry, error});
    const QString where = entry.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(entry);
    LogError(QStringLiteral("%1 Failed to add files%2: %3").arg(LogTag, where, error));
}

// No more entries are taken; what the preparing threads still hand over is dropped.
void TItemImport::End(bool stopped)
{
    FDone = true;
    FResult.Stopped = stopped;
    // FDone makes every later Take drop its result; the stop request lets the preparing steps end
    // early.
    FJob.RequestStop();
}

void TItemImport::Announce(int index)
{
    // Comparing with FLimit, which never exceeds the number of entries, keeps FEntries.at in range
    // and stops announcements past a stop or the end.
    if (index < FLimit && FEvents.StatusText)
        FEvents.StatusText(QStringLiteral("Loading %1, please wait...").arg(FEntries.at(index)));
}

void TItemImport::ReportProgress(int percent)
{
    // Progress only moves forward; lower values, and everything during destruction, are ignored.
    if (FDiscarding || percent < FLastProgress)
        return;
    FLastProgress = percent;
    if (FEvents.Progress)
        FEvents.Progress(percent);
}

void TItemImport::PollStop()
{
    // The owner's callback is not called again once a stop has been requested.
    if (!FJob.StopRequested() && FEvents.StopRequested && FEvents.StopRequested())
        RequestStop();
}

void TItemImport::Finish()
{
    // A destroyed import reports nothing.
    if (FDiscarding)
        return;
    // At most one reason is recorded. A job failure is blamed on the entry at FTurn, the first one
    // not taken, or on no entry when FTurn is past the end because value() returns empty there. A
    // run that neither ended nor took every entry counts as stopped.
    if (!FStartError.isEmpty())
        Fail(QString(), FStartError);
    else if (!FJob.Failure().isEmpty())
        Fail(FEntries.value(FTurn), FJob.Failure());
    else if (!FDone && FTurn < FEntries.size())
        FResult.Stopped = true;
    // The editor is told in every case, so its list always matches the gallery.
    if (!FEntries.isEmpty() && FEvents.ItemsAdded)
        FEvents.ItemsAdded();
    // The count is the gallery's total number of items, not only those added now, and it is sent
    // only while FGalleryIndex names an existing gallery.
    if (FEvents.ItemsCounted && FGalleryIndex >= 0 && FGalleryIndex < FProject.Galleries->Count())
        FEvents.ItemsCounted(AddedItemsText(Gallery().Contents->Count()));
    if (!FResult.Failed())
        LogInfo(LogTag + QStringLiteral(" Succeed to add files."));
    if (FEvents.Finished)
        FEvents.Finished();
}

// Whatever a preparation throws becomes its entry's outcome, so no exception crosses into the pool.
TPreparedItem TItemImport::Prepare(int index)
{
    const QString &entry = FEntries.at(index);
    TPreparedItem ended;
    ended.Index = index;
    ended.Entry = entry;
    try {
        // An EAbort marks the entry stopped; any other exception becomes its error, so both reach
        // Take as ordinary results.
        return IsWebAddress(entry) ? AddURLItem(index, entry) : AddLocalItem(index, entry);
    } catch (const EAbort &) {
        ended.Stopped = true;
    } catch (...) {
        ended.Error = CurrentErrorText();
    }
    return ended;
}

TPreparedItem TItemImport::AddLocalItem(int index, const QString &entry) const
{
    TPreparedItem item;
    item.Index = index;
    item.Entry = entry;
    item.GUID = NewGuidText();
    try {
        const QFileInfo info(entry);
        // A folder is refused with its own message before the existence check.
        if (info.isDir())
            throw EInOutError(QStringLiteral("\"%1\" is a folder; an item is a file.").arg(entry));
        if (!info.isFile())
            throw EInOutError(QStringLiteral("The file \"%1\" does not exist.").arg(entry));
        const QString baseName = WithoutExtension(info.fileName());
        // Movies are checked first, then videos; every other file is treated as a picture.
        if (IsSwfFile(entry))
            PrepareMovie(item, baseName);
        else if (IsVideoFile(entry))
            PrepareVideo(item, baseName, true);
        else
            PreparePicture(item, entry, baseName);
        // The size and modification time come from the source file, not from the copies written.
        StoreFileFacts(item, entry);
    } catch (const std::exception &) {
        item.Error = CurrentErrorText();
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
    // Web items store "0" as their modification text.
    item.DataModified = QStringLiteral("0");
    const QString fileName = UrlFileName(entry);
    const QString baseName = WithoutExtension(fileName);
    try {
        if (IsSwfFile(entry)) {
            // Web movies and videos are not downloaded; their thumbnail is drawn from the
            // placeholder or read from the address itself.
            PrepareMovie(item, baseName);
        } else if (IsVideoFile(entry)) {
            PrepareVideo(item, baseName, false); // a web video keeps the default length
        } else {
            // These names would make the download path the URLRES folder or its parent instead of
            // a file in it.
            if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
                throw EInOutError(QStringLiteral("The address \"%1\" does not end in a file name.").arg(entry));
            const QString download = QDir(FFolders.WorkingFolder).filePath(QStringLiteral("URLRES/") + fileName);
            CheckNoLinkBelow(FFolders.WorkingFolder, download);
            // Two addresses with the same file name share the download: one at a time uses it.
            std::lock_guard lock(DownloadLock(download));
            TDownloadOptions options;
            // Download progress is reported under the entry's index, so DownloadProgress can
            // ignore entries that are not next in line.
            options.Progress = [this, index](qint64 received, qint64 total) {
                DownloadProgress(index, received, total);
            };
            // The download is cancelled as soon as the job or the owner asks to stop.
            options.Cancelled = [this] { return PreparingStopped(); };
            options.MaxBytes = MaxImageFileBytes;
            try {
                DownloadURL(entry, download, true, options);
                PreparePicture(item, download, baseName);
                StoreFileFacts(item, download);
            } catch (...) {
                // A download that fails, or whose picture cannot be read, leaves nothing in URLRES.
                QFile::remove(download);
                throw;
            }
        }
    } catch (const EAbort &) {
        // A stopped entry removes what it has written before the abort reaches Prepare, which
        // marks it Stopped.
        RemoveFiles(item.WrittenFiles);
        throw;
    } catch (const std::exception &) {
        item.Error = CurrentErrorText();
    }
    return item;
}

QString TItemImport::ItemFile(const TPreparedItem &item, const QString &baseName, const QString &suffix) const
{
    return ItemFilePath(FGalleryFolder, baseName, item.GUID, suffix);
}

void TItemImport::PreparePicture(TPreparedItem &item, const QString &source, const QString &baseName) const
{
    const QString extension = WorkingPictureExt(source);
    item.FileType = QStringLiteral("picture");
    item.ModifiedFile = ItemFile(item, baseName, extension);
    item.Thumb = ItemFile(item, baseName, QStringLiteral("_thumb") + extension);
    // Each listed file is removed if the entry fails or is dropped.
    item.WrittenFiles << item.ModifiedFile << item.Thumb << SharpWorkingCopy(item.ModifiedFile);
    WritePictureFiles(source, item.ModifiedFile, item.Thumb, ThumbBox);
    item.Metadata = ReadPictureMetadata(source);
}

void TItemImport::PrepareVideo(TPreparedItem &item, const QString &baseName, bool readDuration) const
{
    item.FileType = QStringLiteral("video");
    item.VideoSize = GetVideoSize(item.Entry);
    // Only local videos have their length read.
    if (readDuration)
        item.Duration = GetMediaDuration(item.Entry);
    item.Thumb = ItemFile(item, baseName, QStringLiteral(".png"));
    item.WrittenFiles << item.Thumb;
    // When no frame can be written, the video placeholder is drawn instead.
    if (!WriteVideoFrameThumb(item.Entry, item.Thumb, ThumbBox))
        DrawPlaceholder(InstallationFiles::VideoPlaceholder, item.Thumb);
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
    // The placeholder is fitted into a square whose side is the project's thumbnail width, read in
    // ReadGallery.
    ScaleImageToFit(QDir(FFolders.InstallDir).filePath(placeholder), thumb, FPlaceholderBox, FPlaceholderBox);
}

void TItemImport::AppendItem(const TPreparedItem &prepared)
{
    TContentProj *item = Gallery().Contents->Add();
    item->FileName = prepared.Entry;
    item->GUID = prepared.GUID;
    // Web items keep the item's default link type.
    if (!prepared.IsWeb)
        item->LinkType = FLinkType;
    item->FileType = prepared.FileType;
    item->ModifiedFile = prepared.ModifiedFile;
    item->Thumb = prepared.Thumb;
    if (prepared.VideoSize) {
        item->Width = prepared.VideoSize->width();
        item->Height = prepared.VideoSize->height();
        // The ratio is not reduced: 1920 by 1080 is stored as "1920:1080".
        item->AspectRatio = QStringLiteral("%1:%2").arg(prepared.VideoSize->width()).arg(prepared.VideoSize->height());
    }
    if (prepared.Duration)
        item->Duration = *prepared.Duration;
    item->FileSize = prepared.FileSize;
    item->DataModified = prepared.DataModified;
    item->DateTaken = prepared.Metadata.DateTaken;
    item->Camera = prepared.Metadata.Camera;
    // The picture's own words stand in for the caption the user has not typed yet.
    item->Title = prepared.Metadata.Title;
    item->Description = prepared.Metadata.Description;
}

void TItemImport::DownloadProgress(int index, qint64 received, qint64 total)
{
    // Only the entry next in line moves the bar; the owner drops values that would go back.
    if (received <= 0 || total <= 0 || index != FPreparingIndex)
        return;
    // Each entry owns an equal slice of the bar. With 4 entries, entry 1 at 50 of 100 bytes gives
    // 100 / 4 = 25 plus (5000 / 4) / 100 = 12, so 37.
    const qint64 count = FEntries.size();
    FPreparing->SetProgress(int(index * 100 / count + (received * 100 / count) / total));
}

bool TItemImport::PreparingStopped() const
{
    // The owner's stop callback counts as well as the job's own stop request.
    return FJob.StopRequested() || (FEvents.StopRequested && FEvents.StopRequested());
}

std::mutex &TItemImport::DownloadLock(const QString &file)
{
    // The guard protects the map. The first request for a path creates its mutex, and later
    // requests for that path get the same one.
    std::lock_guard lock(FDownloadLocksGuard);
    return FDownloadLocks[file];
}
