#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "media/PictureMetadata.h"
#include "support/BackgroundJob.h"

class TKPProject;
class TGalleryProj;

// Where the import reads its placeholders and writes its files.
struct TImportFolders
{
    QString InstallDir;    // holds res/video.png and res/flash.png
    QString WorkingFolder; // holds URLRES and one folder per gallery
};

// "1 file added", "3 files added": a gallery's item count as the status strip shows it.
QString AddedItemsText(int itemCount);

// What a run reports. Every member may be left empty. All are called on the thread that started the run,
// while it serves events or waits in Wait, except StopRequested, which is also polled by preparing threads.
struct TImportEvents
{
    std::function<void(int percent)> Progress; // never goes down
    std::function<void(const QString &text)> StatusText;
    // After the entries: first without text, then with the gallery's AddedItemsText.
    std::function<void()> ItemsAdded;
    std::function<void(const QString &text)> ItemsCounted;
    std::function<void(const QString &thumbFile)> GalleryThumbChanged;
    // Last of all; Result() is final.
    std::function<void()> Finished;
    // Polled before each entry is started, while a download runs and after each item.
    std::function<bool()> StopRequested;
};

// An entry that did not become an item and why; without an entry, the run itself failed.
struct TImportFailure
{
    QString Entry;
    QString Error;
    bool operator==(const TImportFailure &) const = default;
};

struct TImportResult
{
    int Added = 0;
    bool Stopped = false;
    QList<TImportFailure> Failures; // in entry order
    bool Failed() const { return !Failures.isEmpty(); }
};

// The files and field values of one entry, made before its item joins the gallery.
struct TPreparedItem
{
    int Index = 0;
    QString Entry;
    QString GUID;
    bool IsWeb = false;
    QString FileType;
    QString ModifiedFile;
    QString Thumb;
    std::optional<QSize> VideoSize;
    std::optional<int> Duration;
    int FileSize = 0;
    QString DataModified;
    TPictureMetadata Metadata; // of a picture
    QStringList WrittenFiles;  // removed again when the entry does not become an item
    QString Error;
    bool Stopped = false;
    // Set on the first entry into an empty gallery: the gallery thumbnail made from it, or why it failed.
    QString GalleryThumb;
    QString GalleryThumbError;
};

// Turns entries (local paths or web addresses) into items of one gallery: a working copy and a thumbnail
// for every picture, a thumbnail for every video and movie, in the gallery's "res" folder. Two entries are
// prepared at a time on worker threads, which never touch the project; the items are appended, reported
// and counted on the thread that started the run, in entry order. The project must not be changed by
// anyone else while the run works.
class TItemImport
{
public:
    static constexpr QSize ThumbBox{160, 120};

    TItemImport(TKPProject &project, int galleryIndex, QStringList entries, TImportFolders folders, int parallel = 2);
    // Stops and waits; entries prepared but not appended leave no files behind.
    ~TItemImport();

    // Raises nothing: a failed entry is logged and listed in Result() and the run goes on with the next one.
    void Start(TImportEvents events = {});
    // No entry is started after this; the entry whose turn it is and those prepared alongside it still
    // become items.
    void RequestStop();
    // Blocks until the run has ended, appending and reporting meanwhile; needs no event loop.
    const TImportResult &Wait();
    bool Running() const { return FJob.Running(); }
    const TImportResult &Result() const { return FResult; }
    // Start and Wait.
    TImportResult Run(TImportEvents events = {});

    // Entry preparation, safe to run for two entries at once; they do not touch the project.
    TPreparedItem AddLocalItem(int index, const QString &entry) const;
    TPreparedItem AddURLItem(int index, const QString &entry);
    // Appends the prepared entry's item to the gallery.
    void AppendItem(const TPreparedItem &prepared);

private:
    // On worker threads.
    void PrepareAll(TJobContext<TPreparedItem> &job);
    void MakeGalleryThumb(TPreparedItem &first) const;
    TPreparedItem Prepare(int index);
    void PreparePicture(TPreparedItem &item, const QString &source, const QString &baseName) const;
    void PrepareVideo(TPreparedItem &item, const QString &baseName, bool readDuration) const;
    void PrepareMovie(TPreparedItem &item, const QString &baseName) const;
    void DrawPlaceholder(const QString &placeholder, const QString &thumb) const;
    void DownloadProgress(int index, qint64 received, qint64 total);
    bool PreparingStopped() const;
    std::mutex &DownloadLock(const QString &file);
    QString ItemFile(const TPreparedItem &item, const QString &baseName, const QString &suffix) const;

    // On the thread that started the run.
    void ReadGallery();
    void Take(TPreparedItem prepared);
    void Apply(const TPreparedItem &prepared);
    void Announce(int index);
    void ReportProgress(int percent);
    void PollStop();
    void Fail(const QString &entry, const QString &error);
    void End(bool stopped);
    void Finish();
    TGalleryProj &Gallery() const;

    TKPProject &FProject;
    int FGalleryIndex;
    const QStringList FEntries; // read by the preparing threads: never detached
    TImportFolders FFolders;
    int FParallel;
    TImportEvents FEvents;
    TImportResult FResult;
    // Read from the project before preparing starts, so preparing threads never read the model.
    QString FGalleryFolder;
    QString FLinkType;
    int FPlaceholderBox = 160;
    bool FGalleryWasEmpty = false;
    bool FGalleryThumbMade = false; // by the preparing thread, from the first entry prepared without error
    QString FStartError;

    // The entry whose turn it is, and the first one not taken any more (lowered by a stop).
    int FTurn = 0;
    int FLimit = 0;
    bool FDone = false;
    bool FDiscarding = false;
    int FLastProgress = -1;

    TJobContext<TPreparedItem> *FPreparing = nullptr; // set before the first entry is started
    std::atomic<int> FPreparingIndex{0};
    std::mutex FDownloadLocksGuard;
    std::map<QString, std::mutex> FDownloadLocks;
    // Last, so its end (which waits for the preparing threads) comes before the members they use go.
    TBackgroundJob<TPreparedItem> FJob;
};
