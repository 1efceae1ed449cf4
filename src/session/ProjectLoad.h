#pragma once

#include "ItemImport.h"

#include <QList>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class TAudioProj;
class TKPProject;

enum class TLoadEnd {
    Finished,  // every step done
    LostFile,  // an item's file was missing: the steps before it are kept
    Cancelled, // "Operation was cancelled."
    Failed,    // an error ended the run
};

// What a load does with an item whose file is missing or whose web picture cannot be read and has no copy.
enum class TMissingItems {
    Stop, // a missing file ends the load as LostFile; an unreadable web picture fails it
    Keep, // the item stays, marked as missing by a blank thumbnail and no working copy; the load goes on
};

// A step the user is told of as it begins.
struct TLoadStatus
{
    enum TKind {
        MovieMusic,   // Index: the track
        GalleryStart, // Gallery
        GalleryMusic, // Gallery and Index: the track
        File,         // Gallery and Index: the item
    };
    TKind Kind = File;
    int Gallery = -1;
    int Index = -1;
    QString Text;
};

// What a load reports, on the thread that started it (as it serves events or waits in Wait).
struct TLoadEvents
{
    std::function<void(const TLoadStatus &status)> Status;
    std::function<void(int percent)> Progress; // never goes down
    // For the user: a lost file, a music track that could not be processed. Shown by the owner once the handler
    // has returned, never from inside it (a box's loop would let the load end under it).
    std::function<void(const QString &text)> Information;
    // Last of all; the error's text for Failed and Cancelled.
    std::function<void(TLoadEnd end, const QString &error)> Finished;
};

// One step of a load with what it reads from the project, copied before the run starts.
struct TLoadStep
{
    enum TKind {
        MovieMusic,
        GalleryStart,
        GalleryMusic,
        GalleryThumb,
        GalleryBackground,
        MovieBackground,
        Logo,
        Preloader,
        GalleryItems,
        Item
    };
    TKind Kind = MovieMusic;
    int Gallery = -1;
    int Index = -1;      // of the track or item
    bool Counts = false; // one step of the progress
    int StepsBefore = 0;
    bool Announced = false; // told as its Status when it begins
    QString Text;
    QString GalleryName;
    QString FileName;
    QString Derived; // the track's EditedFile, the gallery's Thumb, the background's or logo's ModifiedFile
    QString DrawThumb;
    QString GUID;
    QString AspectRatio;
    double Width = 0;
    double Height = 0;
    double Rotation = 0;   // of a picture item, in degrees
    QString FirstItemFile; // of the gallery, for its thumbnail
    unsigned BeginTime = 0;
    unsigned EndTime = 0;
    int Volume = 100;
    bool FadeIn = true;
    bool FadeOut = true;
};

// What a step made, applied to the project in step order.
struct TLoadOutcome
{
    int Index = 0;
    QString Error; // ends the run
    bool Stopped = false;
    bool Lost = false;
    QString Information; // told to the user; the run goes on unless Lost
    QString LogLine;
    std::optional<QString> Derived; // EditedFile, gallery Thumb, background or logo ModifiedFile
    QString GUID;                   // set when the stored one was not usable
    QString FileType;
    QString ModifiedFile;
    QString Thumb;
    bool Missing = false; // kept, with its blank thumbnail
};

// Rebuilds everything a project's editing works with in the working folder after the project file was read:
// music copies, gallery thumbnails, backgrounds, logo, and a working copy and thumbnail of every item, and
// rewrites the derived paths in the project. What the companion folder keeps (cut music, thumbnails, a web
// picture's download) is taken from there; a background or logo whose file is gone is made from its stored copy,
// and a web picture whose address cannot be read from its download kept there. The steps are prepared two at a time on
// worker threads, which never touch the project; their outcomes are applied and reported on the starting thread in step
// order. Nobody else may change the project while the load runs.
class TProjectLoadThread
{
public:
    // With `onlyItems` (gallery and item indices) it rebuilds just those items' working copies and thumbnails.
    TProjectLoadThread(TKPProject &project, TImportFolders folders, int parallel = 2,
                       TMissingItems missing = TMissingItems::Stop, QList<std::pair<int, int>> onlyItems = {});
    // Stops and waits.
    ~TProjectLoadThread();

    // The steps that count for the progress.
    int StepTotal() const { return FStepTotal; }
    void Start(TLoadEvents events = {});
    // Asks the run to end at its next step; it ends as Cancelled.
    void RequestStop();
    // Asks the run to end and reports nothing more; resolves once the preparing threads have ended.
    QFuture<void> Abandon() { return FJob.Abandon(); }
    // Blocks until the run has ended, applying and reporting meanwhile; needs no event loop.
    TLoadEnd Wait();
    bool Running() const { return FJob.Running(); }
    TLoadEnd End() const { return FEnd; }
    // Start and Wait.
    TLoadEnd Run(TLoadEvents events = {});

private:
    void Plan();
    void PlanGallery(int index);
    void PlanItems(int index);
    void PlanTrack(TLoadStep step, const TAudioProj &track);
    void AddStep(TLoadStep step);

    // On worker threads.
    void PrepareAll(TJobContext<TLoadOutcome> &job);
    TLoadOutcome Prepare(int index);
    void PrepareStep(const TLoadStep &step, TLoadOutcome &outcome);
    void PrepareTrack(const TLoadStep &step, TLoadOutcome &outcome) const;
    void PrepareGalleryThumb(const TLoadStep &step, TLoadOutcome &outcome) const;
    void PrepareBackground(const TLoadStep &step, TLoadOutcome &outcome) const;
    void PrepareLogo(const TLoadStep &step, TLoadOutcome &outcome) const;
    void PreparePreloader(const TLoadStep &step) const;
    // The web picture's download, else its copy kept with the project; empty when neither can be had.
    QString DownloadOrStoredCopy(const TLoadStep &step, TLoadOutcome &outcome);
    void MarkMissing(const TLoadStep &step, TLoadOutcome &outcome) const;
    void PrepareItem(const TLoadStep &step, TLoadOutcome &outcome);
    QString ItemGalleryFolder(const TLoadStep &step) const;
    void PrepareItemThumb(const TLoadStep &step, TLoadOutcome &outcome, const QString &file, const QString &base) const;
    QString Download(const TLoadStep &step);
    // The bar while step `step` is part done; only the step next in line moves it.
    void ReportStepPart(const TLoadStep &step, int partPercent) const;
    void DrawPlaceholder(const QString &placeholder, const QString &target) const;
    QString WorkingTarget(const QString &relative) const;

    // On the starting thread.
    void Take(TLoadOutcome outcome);
    void Apply(const TLoadOutcome &outcome);
    void Announce(int index);
    void ReportProgress(int percent);
    void Finish();

    TKPProject &FProject;
    TImportFolders FFolders;
    int FParallel;
    TMissingItems FMissing;
    QList<std::pair<int, int>> FOnlyItems;
    QString FCompanionFolder;
    int FThumbWidth = 160;
    std::vector<TLoadStep> FSteps; // read by the preparing threads: fixed before they start
    int FStepTotal = 0;
    int FStepsDone = 0;
    int FLastProgress = -1;
    bool FLost = false;
    TLoadEnd FEnd = TLoadEnd::Failed;
    TLoadEvents FEvents;

    TJobContext<TLoadOutcome> *FPreparing = nullptr;
    std::atomic<int> FTakingIndex{0};
    std::mutex FDownloadLock;
    // Last, so its end (which waits for the preparing threads) comes before the members they use go.
    TBackgroundJob<TLoadOutcome> FJob;
};
