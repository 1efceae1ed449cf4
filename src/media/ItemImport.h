#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

class TKPProject;
class TGalleryProj;

// Where the import reads its placeholders and writes its files.
struct TImportFolders
{
    QString InstallDir;    // holds res/video.png and res/flash.png
    QString WorkingFolder; // holds URLRES and one folder per gallery
};

// What a run reports. Every member may be left empty. All are called on the thread that runs the import,
// except Progress while a web picture downloads, which comes from a preparing thread; Progress calls never
// overlap and their values never go down.
struct TImportEvents
{
    std::function<void(int percent)> Progress;
    std::function<void(const QString &text)> StatusText;
    // After the entries: first without text, then with "<item count> files added".
    std::function<void()> ItemsAdded;
    std::function<void(const QString &text)> ItemsCounted;
    std::function<void(const QString &thumbFile)> GalleryThumbChanged;
    // Polled before each entry is started and while a download runs.
    std::function<bool()> StopRequested;
};

struct TImportResult
{
    int Added = 0;
    bool Stopped = false;
    // The entry that ended the run with an error (empty when the run failed before any entry) and the error.
    QString FailedEntry;
    QString Error;
    bool Failed() const { return !Error.isEmpty(); }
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
    QStringList WrittenFiles; // removed again when the entry does not become an item
    QString Error;
    bool Stopped = false;
};

// Turns entries (local paths or web addresses) into items of one gallery: a working copy and a thumbnail
// for every picture, a thumbnail for every video and movie, in the gallery's "res" folder. Two entries are
// prepared at a time; items are appended, reported and counted in entry order. The project must not be
// changed by anyone else while Run works.
class TItemImport
{
public:
    static constexpr QSize WorkingBox{800, 600};
    static constexpr QSize ThumbBox{160, 120};

    TItemImport(TKPProject &project, int galleryIndex, QStringList entries, TImportFolders folders, int parallel = 2);

    // Raises nothing: a failure ends the run at its entry and is returned, the items before it stay.
    TImportResult Run(const TImportEvents &events = {});

    // Entry preparation, safe to run for two entries at once; they do not touch the project.
    TPreparedItem AddLocalItem(int index, const QString &entry) const;
    TPreparedItem AddURLItem(int index, const QString &entry);
    // Appends the prepared entry's item to the gallery.
    void AppendItem(const TPreparedItem &prepared);
    // Makes the gallery thumbnail from the first item's thumbnail.
    void MakeGalleryThumb();

private:
    TPreparedItem Prepare(int index);
    void RunEntries(TImportResult &result);
    void PreparePicture(TPreparedItem &item, const QString &source, const QString &baseName) const;
    void PrepareVideo(TPreparedItem &item, const QString &baseName, bool readDuration) const;
    void PrepareMovie(TPreparedItem &item, const QString &baseName) const;
    void DrawPlaceholder(const QString &placeholder, const QString &thumb) const;
    void DownloadProgress(int index, qint64 received, qint64 total);
    void ReportProgress(int percent);
    bool StopRequested() const;
    std::mutex &DownloadLock(const QString &file);
    TGalleryProj &Gallery() const;
    QString ItemFile(const TPreparedItem &item, const QString &baseName, const QString &suffix) const;

    TKPProject &FProject;
    int FGalleryIndex;
    QStringList FEntries;
    TImportFolders FFolders;
    int FParallel;
    const TImportEvents *FEvents = nullptr;
    // Read from the project before preparing starts, so preparing threads never read the model.
    QString FGalleryFolder;
    QString FLinkType;
    int FPlaceholderBox = 160;

    std::atomic<int> FCurrentIndex{-1};
    std::mutex FProgressLock;
    int FLastProgress = -1;
    std::mutex FDownloadLocksGuard;
    std::map<QString, std::mutex> FDownloadLocks;
};
