/*
 * Prepares the working-folder copies that a loaded project needs and writes their names back into
 * the project. The constructor plans an ordered list of steps: music, gallery thumbnails and
 * backgrounds, movie background, logo, preloader, then items. Start runs PrepareAll on the job,
 * which prepares up to FParallel steps at once through PrepareInOrder and takes each outcome in
 * turn. The job's callbacks are Take, ReportProgress and Finish. Take applies an outcome to the
 * project, logs it, advances progress and announces the following step. Finish sets the end that
 * Wait returns. FTakingIndex, set as outcomes are taken, decides which running step may report
 * partial progress.
 */
#include "ProjectLoad.h"

#include "media/BackgroundFile.h"
#include "media/ImageUtils.h"
#include "media/ItemFiles.h"
#include "media/ItemKind.h"
#include "media/MusicLoad.h"
#include "media/VideoUtils.h"
#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/ConfinedPath.h"
#include "platform/DownloadURL.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "publish/GalleryXmlBuilder.h"
#include "support/ErrorText.h"
#include "support/PrepareInOrder.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
// Text of the EAbort thrown when a stop is seen while outcomes are taken.
const QString CancelledText = QStringLiteral("Operation was cancelled.");

bool IsGuidText(const QString &text)
{
    // Accepts only an uppercase braced GUID. Lowercase hex or a GUID without braces fails, and the
    // callers then make a new GUID.
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    return form.match(text).hasMatch();
}

// Halves to even, as the progress and the thumbnail heights round.
int RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which by default rounds 2.5 to 2 and 3.5 to 4.
    return int(std::nearbyint(value));
}

// Gallery and index -1 mean the step belongs to the movie, or to no single track or item.
// Announced lets Announce report the step as a status.
TLoadStep NewStep(TLoadStep::TKind kind, int gallery = -1, int index = -1, bool announced = false)
{
    TLoadStep step;
    step.Kind = kind;
    step.Gallery = gallery;
    step.Index = index;
    step.Announced = announced;
    return step;
}

TLoadStatus::TKind StatusKind(TLoadStep::TKind kind)
{
    // Only the music and gallery-start kinds have their own status. Every other kind, items
    // included, is reported as a file.
    switch (kind) {
    case TLoadStep::MovieMusic:
        return TLoadStatus::MovieMusic;
    case TLoadStep::GalleryStart:
        return TLoadStatus::GalleryStart;
    case TLoadStep::GalleryMusic:
        return TLoadStatus::GalleryMusic;
    default:
        return TLoadStatus::File;
    }
}

bool FileExists(const QString &file)
{
    // An empty name is false without touching the disk, and a folder is not a file.
    return !file.isEmpty() && QFileInfo(file).isFile();
}
} // namespace

// FParallel is at least 1, so zero or a negative count still prepares one step at a time. Plan
// runs here, so the steps and FStepTotal are fixed before Start.
TProjectLoadThread::TProjectLoadThread(TKPProject &project, TImportFolders folders, int parallel, TMissingItems missing,
                                       QList<std::pair<int, int>> onlyItems)
    : FProject(project), FFolders(std::move(folders)), FParallel(std::max(1, parallel)), FMissing(missing),
      FOnlyItems(std::move(onlyItems)), FJob({[this](TLoadOutcome outcome) { Take(std::move(outcome)); },
                                              [this](int percent) { ReportProgress(percent); }, [this] { Finish(); }})
{
    Plan();
}

TProjectLoadThread::~TProjectLoadThread()
{
    // Stopping is requested and the events are cleared before the wait. That way, callbacks
    // arriving during the wait reach no owner handler.
    FJob.RequestStop();
    FEvents = {};
    FJob.Wait();
}

TLoadEnd TProjectLoadThread::Run(TLoadEvents events)
{
    Start(std::move(events));
    return Wait();
}

void TProjectLoadThread::Start(TLoadEvents events)
{
    FEvents = std::move(events);
    // Announce(0) reports the first step before any outcome arrives. Each later step is announced
    // by Take once the step before it has been taken.
    FJob.Start([this](TJobContext<TLoadOutcome> &job) { PrepareAll(job); });
    Announce(0);
}

void TProjectLoadThread::RequestStop()
{
    FJob.RequestStop();
}

TLoadEnd TProjectLoadThread::Wait()
{
    FJob.Wait();
    // FEnd is set by Finish, so it is meaningful only after the job has ended.
    return FEnd;
}

// The steps in the order the user sees them: movie music, then per gallery its music, thumbnail and
// background, then movie background and logo, then the items gallery by gallery.
void TProjectLoadThread::Plan()
{
    FCompanionFolder = CompanionFolder(FProject.ProjectFileName);
    FThumbWidth = FProject.Setting->ThumbnailWidth;
    // With a list of (gallery, item) pairs, only those items are planned. Each gallery with a
    // listed item still gets its items step. Music, thumbnails, backgrounds, logo and preloader
    // are all skipped.
    if (!FOnlyItems.isEmpty()) {
        for (int g = 0; g < FProject.Galleries->Count(); ++g)
            if (std::any_of(FOnlyItems.begin(), FOnlyItems.end(), [g](const auto &item) { return item.first == g; }))
                PlanItems(g);
        return;
    }
    for (int t = 0; t < FProject.Musics->Count(); ++t)
        PlanTrack(NewStep(TLoadStep::MovieMusic, -1, t, true), *FProject.Musics->Items(t));
    for (int g = 0; g < FProject.Galleries->Count(); ++g)
        PlanGallery(g);
    if (FProject.Background->UseFile) {
        TLoadStep background = NewStep(TLoadStep::MovieBackground);
        background.Counts = true;
        background.FileName = FProject.Background->FileName;
        background.Derived = FProject.Background->ModifiedFile;
        AddStep(std::move(background));
    }
    if (FProject.Logo->UseLogo) {
        TLoadStep logo = NewStep(TLoadStep::Logo);
        logo.Counts = true;
        logo.FileName = FProject.Logo->FileName;
        logo.Derived = FProject.Logo->ModifiedFile;
        AddStep(std::move(logo));
    }
    // Planned even without a preloader file: PreparePreloader then copies nothing, but Apply still
    // writes loading.xml.
    TLoadStep preloader = NewStep(TLoadStep::Preloader);
    preloader.FileName = FProject.Preloader->fileName;
    AddStep(std::move(preloader));
    for (int g = 0; g < FProject.Galleries->Count(); ++g)
        PlanItems(g);
}

void TProjectLoadThread::PlanGallery(int index)
{
    const TGalleryProj &gallery = *FProject.Galleries->Items(index);
    TLoadStep start = NewStep(TLoadStep::GalleryStart, index, -1, true);
    start.Text = QStringLiteral("Processing gallery: %1").arg(gallery.Name);
    AddStep(std::move(start));
    for (int t = 0; t < gallery.Musics->Count(); ++t)
        PlanTrack(NewStep(TLoadStep::GalleryMusic, index, t, true), *gallery.Musics->Items(t));
    TLoadStep thumb = NewStep(TLoadStep::GalleryThumb, index);
    thumb.GalleryName = gallery.Name;
    thumb.Derived = gallery.Thumb;
    // A gallery without items leaves FirstItemFile empty, so its thumbnail is kept unless the
    // companion folder holds a copy.
    if (gallery.Contents->Count() > 0)
        thumb.FirstItemFile = gallery.Contents->Items(0)->FileName;
    AddStep(std::move(thumb));
    if (gallery.Background->UseFile) {
        TLoadStep background = NewStep(TLoadStep::GalleryBackground, index);
        background.Counts = true;
        background.FileName = gallery.Background->FileName;
        background.Derived = gallery.Background->ModifiedFile;
        AddStep(std::move(background));
    }
}

void TProjectLoadThread::PlanTrack(TLoadStep step, const TAudioProj &track)
{
    // Every field the preparation needs is copied into the step, so preparing reads the step and
    // not the project that Apply writes.
    step.Counts = true;
    step.Text = QStringLiteral("Processing music: %1").arg(track.FileName);
    step.FileName = track.FileName;
    step.Derived = track.EditedFile;
    step.GUID = track.GUID;
    step.BeginTime = track.BeginTime;
    step.EndTime = track.EndTime;
    step.Volume = track.Volume;
    step.FadeIn = track.FadeIn;
    step.FadeOut = track.FadeOut;
    AddStep(std::move(step));
}

void TProjectLoadThread::PlanItems(int index)
{
    const TGalleryProj &gallery = *FProject.Galleries->Items(index);
    TLoadStep start = NewStep(TLoadStep::GalleryItems, index);
    start.GalleryName = gallery.Name;
    AddStep(std::move(start));
    for (int i = 0; i < gallery.Contents->Count(); ++i) {
        // A gallery reached through the list skips its unlisted items.
        if (!FOnlyItems.isEmpty() && !FOnlyItems.contains(std::pair(index, i)))
            continue;
        const TContentProj &item = *gallery.Contents->Items(i);
        TLoadStep step = NewStep(TLoadStep::Item, index, i, true);
        step.Counts = true;
        step.Text = QStringLiteral("Processing file: %1").arg(item.FileName);
        step.GalleryName = gallery.Name;
        step.FileName = item.FileName;
        step.DrawThumb = item.DrawThumb;
        step.GUID = item.GUID;
        step.AspectRatio = item.AspectRatio;
        step.Width = item.Width;
        step.Height = item.Height;
        step.Rotation = item.Rotation;
        AddStep(std::move(step));
    }
}

void TProjectLoadThread::AddStep(TLoadStep step)
{
    // StepsBefore counts the counting steps planned earlier. For example, three counting steps get
    // 0, 1 and 2, and FStepTotal ends at 3. A step that does not count shares the next one's
    // number without raising the total.
    step.StepsBefore = FStepTotal;
    FStepTotal += step.Counts ? 1 : 0;
    FSteps.push_back(std::move(step));
}

void TProjectLoadThread::PrepareAll(TJobContext<TLoadOutcome> &job)
{
    // FPreparing lets ReportStepPart reach the running job's progress.
    FPreparing = &job;
    PrepareWorkingFolders(FFolders.WorkingFolder);
    TInOrderSteps<TLoadOutcome> steps;
    steps.Prepare = [this](int index) { return Prepare(index); };
    steps.Stopped = [&job] { return job.StopRequested(); };
    steps.Take = [this, &job](TLoadOutcome &outcome) {
        // A stop ends the load with EAbort. A step's error ends it with an Exception carrying that
        // step's text.
        if (outcome.Stopped || job.StopRequested())
            throw EAbort(CancelledText);
        if (!outcome.Error.isEmpty())
            throw Exception(outcome.Error);
        const bool lost = outcome.Lost;
        // Set before AddResult: the step after this one is now the only one whose partial progress
        // ReportStepPart passes on.
        FTakingIndex = outcome.Index + 1;
        job.AddResult(std::move(outcome));
        return !lost;
    };
    PrepareInOrder(int(FSteps.size()), FParallel, steps);
}

// Whatever a step throws becomes its outcome, so no exception crosses into the pool.
TLoadOutcome TProjectLoadThread::Prepare(int index)
{
    TLoadOutcome outcome;
    outcome.Index = index;
    try {
        PrepareStep(FSteps[size_t(index)], outcome);
    } catch (const EAbort &) {
        // Stopped and Error become exceptions only when Take reaches this outcome.
        outcome.Stopped = true;
    } catch (...) {
        outcome.Error = CurrentErrorText();
    }
    return outcome;
}

void TProjectLoadThread::PrepareStep(const TLoadStep &step, TLoadOutcome &outcome)
{
    switch (step.Kind) {
    case TLoadStep::MovieMusic:
    case TLoadStep::GalleryMusic:
        return PrepareTrack(step, outcome);
    case TLoadStep::GalleryThumb:
        return PrepareGalleryThumb(step, outcome);
    case TLoadStep::GalleryBackground:
    case TLoadStep::MovieBackground:
        return PrepareBackground(step, outcome);
    case TLoadStep::Logo:
        return PrepareLogo(step, outcome);
    case TLoadStep::Preloader:
        return PreparePreloader(step);
    case TLoadStep::GalleryItems:
        // ItemGalleryFolder makes the same folder, as an item may be prepared beside this step.
        MakeFolderPath(GalleryFolder(FFolders.WorkingFolder, step.GalleryName) + QStringLiteral("res"));
        return;
    case TLoadStep::Item:
        return PrepareItem(step, outcome);
    case TLoadStep::GalleryStart:
        // Nothing to prepare: the step exists to be announced.
        return;
    }
}

QString TProjectLoadThread::WorkingTarget(const QString &relative) const
{
    const QString target = FFolders.WorkingFolder + relative;
    // Every write target under the working folder goes through CheckNoLinkBelow before anything is
    // written.
    CheckNoLinkBelow(FFolders.WorkingFolder, target);
    return target;
}

// A processed copy kept in the companion folder's "music" is reused; otherwise the track is processed again.
// The copy always lands in the working folder, whatever folder the project file named.
void TProjectLoadThread::PrepareTrack(const TLoadStep &step, TLoadOutcome &outcome) const
{
    const QString guid = IsGuidText(step.GUID) ? step.GUID : NewGuidText();
    // Only a replaced GUID is reported, so Apply leaves a valid stored GUID untouched.
    if (guid != step.GUID)
        outcome.GUID = guid;
    // Without an edited-file name, the copy is named after the source plus the GUID. For example,
    // song.mp3 becomes song_ followed by the GUID and .mp3. Otherwise the edited file's last path
    // part is kept.
    const QString name = step.Derived.trimmed().isEmpty() ? WithoutExtension(LastPathComponent(step.FileName)) +
                                                                QLatin1Char('_') + guid + FileExtension(step.FileName)
                                                          : LastPathComponent(step.Derived);
    const QString target = WorkingTarget(name);
    QString stored;
    if (!FCompanionFolder.isEmpty()) {
        const QString music = FCompanionFolder + QStringLiteral("/music/");
        MakeFolderPath(music);
        stored = music + name;
    }
    MakeFolderPath(QFileInfo(target).absolutePath());
    // An older project file names the copy by its full path, which may still be there.
    if (!FileExists(stored) && step.Derived != target)
        stored = step.Derived;
    if (FileExists(stored)) {
        ReplaceFileWithCopy(stored, target);
        outcome.Derived = target;
        return;
    }
    // Partial progress goes through ReportStepPart, and the processing checks the job's stop
    // request.
    const TMusicLoadRequest request{step.FileName,
                                    target,
                                    step.BeginTime,
                                    step.EndTime,
                                    step.Volume,
                                    {step.FadeIn, step.FadeOut},
                                    [this, &step](int percent) { ReportStepPart(step, percent); },
                                    [this] { return FJob.StopRequested(); }};
    const TMusicLoadResult processed = ProcessTrackMusic(request);
    // A failed processing leaves Derived unset, so Apply keeps the track's edited file. Its error
    // text becomes Information, which is logged and shown.
    if (processed.Processed)
        outcome.Derived = target;
    outcome.Information = processed.Error;
}

void TProjectLoadThread::PrepareGalleryThumb(const TLoadStep &step, TLoadOutcome &outcome) const
{
    const QString galleryFolder = GalleryFolder(FFolders.WorkingFolder, step.GalleryName);
    MakeFolderPath(galleryFolder);
    // The order of sources is: the companion copy, then a placeholder for Flash, a video frame or
    // a placeholder for video, then the scaled first item. Each writes target and sets Derived.
    // The two early returns keep the gallery's thumbnail.
    const QString name =
        step.Derived.trimmed().isEmpty() ? QStringLiteral("gallery_thumb.png") : LastPathComponent(step.Derived);
    const QString target = galleryFolder + name;
    CheckNoLinkBelow(FFolders.WorkingFolder, target);
    QString stored;
    if (!FCompanionFolder.isEmpty()) {
        const QString saved = CompanionGalleryFolder(FCompanionFolder, step.GalleryName);
        MakeFolderPath(saved);
        stored = saved + name;
    }
    const QString &first = step.FirstItemFile;
    // The thumbnail box is square, with FThumbWidth on both sides.
    const QSize box(FThumbWidth, FThumbWidth);
    if (FileExists(stored))
        ReplaceFileWithCopy(stored, target);
    else if (first.isEmpty())
        return; // keeps its thumbnail
    else if (IsSwfFile(first))
        DrawPlaceholder(InstallationFiles::FlashPlaceholder, target);
    else if (IsVideoFile(first)) {
        if (!WriteVideoFrameThumb(first, target, box))
            DrawPlaceholder(InstallationFiles::VideoPlaceholder, target);
    } else if (FileExists(first))
        ScaleImageToFit(first, target, box.width(), box.height());
    else
        return;
    outcome.Derived = target;
}

namespace {
// The user's file, else the copy the project kept of it.
QString SourceOrCopy(const TLoadStep &step)
{
    // For example, a source that is gone but still has its copy on disk returns the copy. If both
    // are gone, the source name is returned and preparing it fails.
    return !FileExists(step.FileName) && FileExists(step.Derived) ? step.Derived : step.FileName;
}
} // namespace

// A file that cannot be prepared leaves its copy absent; the load goes on.
void TProjectLoadThread::PrepareBackground(const TLoadStep &step, TLoadOutcome &outcome) const
{
    // The movie's background uses -1 in place of a gallery index.
    const QString base = BackgroundWorkingBase(step.Kind == TLoadStep::MovieBackground ? -1 : step.Gallery);
    const QString source = SourceOrCopy(step);
    try {
        const QString target =
            WorkingTarget(base + (IsImageFile(source) ? PublishedImageExt(source) : FileExtension(source)));
        if (IsImageFile(source))
            ScaleImageToFit(source, target, 0, 0);
        else
            ReplaceFileWithCopy(source, target);
        outcome.Derived = target;
    } catch (const std::exception &) {
        outcome.LogLine = QStringLiteral("Background file not prepared: ") + CurrentErrorText();
    }
}

void TProjectLoadThread::PrepareLogo(const TLoadStep &step, TLoadOutcome &outcome) const
{
    const QString source = SourceOrCopy(step);
    const QString extension = FileExtension(source);
    try {
        // Only .bmp and .jpeg sources are scaled, at their own size, into the published image
        // extension. Every other extension is copied unchanged.
        if (extension == QLatin1String(".bmp") || extension == QLatin1String(".jpeg")) {
            const QSize size = GetImageSize(source);
            const QString target = WorkingTarget(QStringLiteral("res/logo") + PublishedImageExt(source));
            ScaleImageToFit(source, target, size.width(), size.height());
            outcome.Derived = target;
        } else {
            const QString target = WorkingTarget(QStringLiteral("res/logo") + extension);
            ReplaceFileWithCopy(source, target);
            outcome.Derived = target;
        }
    } catch (const std::exception &) {
        outcome.LogLine = QStringLiteral("Logo file not prepared: ") + CurrentErrorText();
    }
}

// The players read the preloader from the working folder; a movie that cannot be had keeps the default there.
void TProjectLoadThread::PreparePreloader(const TLoadStep &step) const
{
    // A missing movie leaves whatever loading.swf the working folder already holds.
    if (FileExists(step.FileName))
        ReplaceFileWithCopy(step.FileName, WorkingTarget(QStringLiteral("res/loading.swf")));
}

// The gallery's items step, which makes its "res" folder, may still run beside the item's.
QString TProjectLoadThread::ItemGalleryFolder(const TLoadStep &step) const
{
    const QString gallery = GalleryFolder(FFolders.WorkingFolder, step.GalleryName);
    MakeFolderPath(gallery + QStringLiteral("res"));
    return gallery;
}

void TProjectLoadThread::PrepareItem(const TLoadStep &step, TLoadOutcome &outcome)
{
    QString file = step.FileName;
    // Web addresses of Flash or video are kept as addresses. Only other web items are downloaded.
    const bool web = IsWebAddress(file);
    if (web && !IsSwfFile(file) && !IsVideoFile(file)) {
        file = DownloadOrStoredCopy(step, outcome);
        if (file.isEmpty())
            return MarkMissing(step, outcome);
    }
    // A missing local file with Keep becomes a kept item with a blank thumbnail.
    if (!web && !QFileInfo(file).isFile() && FMissing == TMissingItems::Keep) {
        outcome.LogLine = QStringLiteral("Missing item kept: %1").arg(file);
        return MarkMissing(step, outcome);
    }
    // Under any other setting, a missing local file is lost. Take then skips Apply and progress,
    // PrepareAll's take returns false, and Finish reports LostFile.
    if (!web && !QFileInfo(file).isFile()) {
        outcome.Lost = true;
        outcome.Information = QStringLiteral("Lost file: %1, stop processing.").arg(file);
        return;
    }
    // A web item is named after the address's file name, not the downloaded copy.
    const QString base = WithoutExtension(web ? UrlFileName(step.FileName) : LastPathComponent(file));
    outcome.GUID = IsGuidText(step.GUID) ? step.GUID : NewGuidText();
    const QString gallery = ItemGalleryFolder(step);
    // A file that is not a picture gets a PNG thumbnail only and no modified copy.
    if (CheckedItemKind(file) != TItemKind::Picture)
        return PrepareItemThumb(step, outcome, file, ItemFilePath(gallery, base, outcome.GUID, QStringLiteral(".png")));
    // The extension is chosen from the project's name or address, not from the downloaded file.
    const QString extension = WorkingPictureExt(step.FileName);
    outcome.FileType = QStringLiteral("picture");
    outcome.ModifiedFile = ItemFilePath(gallery, base, outcome.GUID, extension);
    outcome.Thumb = ItemFilePath(gallery, base, outcome.GUID, QStringLiteral("_thumb") + extension);
    // The step's rotation is passed in quarter turns.
    WritePictureFiles(file, outcome.ModifiedFile, outcome.Thumb, QSize(FThumbWidth, FThumbWidth),
                      QuarterTurns(step.Rotation));
}

void TProjectLoadThread::PrepareItemThumb(const TLoadStep &step, TLoadOutcome &outcome, const QString &file,
                                          const QString &thumb) const
{
    outcome.Thumb = thumb;
    const int width = FThumbWidth;
    // A drawn thumbnail, when its file exists, takes precedence over placeholders and video
    // frames.
    const bool drawn = FileExists(step.DrawThumb);
    if (IsSwfFile(file)) {
        outcome.FileType = QStringLiteral("swf");
        if (drawn)
            ScaleImageToFit(step.DrawThumb, thumb, width, width);
        else
            DrawPlaceholder(InstallationFiles::FlashPlaceholder, thumb);
        return;
    }
    outcome.FileType = QStringLiteral("video");
    if (!drawn) {
        if (!WriteVideoFrameThumb(file, thumb, QSize(width, width)))
            DrawPlaceholder(InstallationFiles::VideoPlaceholder, thumb);
        return;
    }
    // A project written elsewhere may not hold the video's size: the video itself tells it.
    const QSize stored(int(step.Width), int(step.Height));
    // Only an "original" aspect ratio with no stored width asks the video for its size. For
    // example, a stored 0x0 reads the video, while 1280x720 is used as stored.
    const bool needsSize = step.AspectRatio == QLatin1String("original") && stored.width() <= 0;
    WriteDrawnVideoThumb(step.DrawThumb, thumb, width, step.AspectRatio, needsSize ? GetVideoSize(file) : stored);
}

QString TProjectLoadThread::DownloadOrStoredCopy(const TLoadStep &step, TLoadOutcome &outcome)
{
    try {
        return Download(step);
    } catch (const EDownloadError &) {
        // Only the error's first line is kept for the log.
        const QString reason = CurrentErrorText().section(QStringLiteral("\r\n"), 0, 0);
        const QString name = UrlFileName(step.FileName);
        const QString stored =
            FCompanionFolder.isEmpty() ? QString() : FCompanionFolder + QStringLiteral("/URLRES/") + name;
        if (FileExists(stored)) {
            const QString target = WorkingTarget(QStringLiteral("URLRES/") + name);
            ReplaceFileWithCopy(stored, target);
            outcome.LogLine =
                QStringLiteral("%1 could not be read (%2); its stored copy is used.").arg(step.FileName, reason);
            return target;
        }
        // Rethrown, the error reaches Prepare's catch-all and becomes the step's Error, which Take
        // throws to end the load.
        if (FMissing == TMissingItems::Stop)
            throw;
        outcome.LogLine = QStringLiteral("Missing item kept: %1 could not be read (%2).").arg(step.FileName, reason);
        // An empty name makes PrepareItem mark the item missing.
        return {};
    }
}

void TProjectLoadThread::MarkMissing(const TLoadStep &step, TLoadOutcome &outcome) const
{
    const QString &file = step.FileName;
    const bool web = IsWebAddress(file);
    // The type is judged from the name alone, as the file cannot be read. ModifiedFile stays
    // empty, so Apply clears the item's own.
    outcome.Missing = true;
    outcome.GUID = IsGuidText(step.GUID) ? step.GUID : NewGuidText();
    outcome.FileType = IsVideoFile(file) ? QStringLiteral("video")
                       : IsSwfFile(file) ? QStringLiteral("swf")
                                         : QStringLiteral("picture");
    const QString base = WithoutExtension(web ? UrlFileName(file) : LastPathComponent(file));
    const QString gallery = ItemGalleryFolder(step);
    outcome.Thumb = ItemFilePath(gallery, base, outcome.GUID, QStringLiteral("_thumb.png"));
    DrawPlaceholder(InstallationFiles::BlankThumb, outcome.Thumb);
}

// Into URLRES under the address's file name; one download at a time, as two addresses may share that name.
QString TProjectLoadThread::Download(const TLoadStep &step)
{
    const QString name = UrlFileName(step.FileName);
    // The check runs before any path is built from the name.
    if (!IsPlainFolderName(name))
        throw EInOutError(QStringLiteral("The address \"%1\" does not end in a file name.").arg(step.FileName));
    const QString target = WorkingTarget(QStringLiteral("URLRES/") + name);
    TDownloadOptions options;
    options.MaxBytes = MaxImageFileBytes;
    options.Cancelled = [this] { return FJob.StopRequested(); };
    options.Progress = [this, &step](qint64 received, qint64 size) {
        // Progress is reported only once the total size is known and some bytes have arrived.
        if (received > 0 && size > 0)
            ReportStepPart(step, RoundHalfEven(double(received) * 100 / double(size)));
    };
    // The lock covers only the transfer, so preparing other kinds of steps goes on meanwhile.
    std::lock_guard lock(FDownloadLock);
    DownloadURL(step.FileName, target, true, options);
    return target;
}

// The owner drops values that would go back.
void TProjectLoadThread::ReportStepPart(const TLoadStep &step, int partPercent) const
{
    // The index comes from the step's address, so step must be an element of FSteps.
    const int index = int(&step - FSteps.data());
    if (index != FTakingIndex || FStepTotal == 0)
        return;
    // Integer division applies. For example, with FStepTotal 4, StepsBefore 2 and part 50, the
    // result is 200/4 + 50/4 = 50 + 12 = 62.
    const int percent = step.StepsBefore * 100 / FStepTotal + partPercent / FStepTotal;
    FPreparing->SetProgress(std::clamp(percent, 0, 100));
}

void TProjectLoadThread::DrawPlaceholder(const QString &placeholder, const QString &target) const
{
    // The placeholder path is relative to the installation folder and is scaled into the square
    // thumbnail box.
    ScaleImageToFit(QDir(FFolders.InstallDir).filePath(placeholder), target, FThumbWidth, FThumbWidth);
}

void TProjectLoadThread::Take(TLoadOutcome outcome)
{
    const TLoadStep &step = FSteps[size_t(outcome.Index)];
    // Apply runs even for a lost outcome, but it leaves the item alone then.
    Apply(outcome);
    if (!outcome.LogLine.isEmpty())
        LogInfo(QStringLiteral("%1 %2").arg(LogTag, outcome.LogLine));
    FLost = FLost || outcome.Lost;
    if (!outcome.Information.isEmpty()) {
        // A lost file's information is shown but not logged as an error.
        if (!outcome.Lost)
            LogError(QStringLiteral("%1 %2").arg(LogTag, outcome.Information));
        if (FEvents.Information)
            FEvents.Information(outcome.Information);
    }
    if (outcome.Lost)
        return;
    // For example, a third counting step of four gives 3*100/4 = 75. The min caps the result at
    // 100.
    if (step.Counts && FStepTotal > 0)
        ReportProgress(std::min(100, ++FStepsDone * 100 / FStepTotal));
    // Announces the step after this one, if that step is announced.
    Announce(outcome.Index + 1);
}

void TProjectLoadThread::Apply(const TLoadOutcome &outcome)
{
    const TLoadStep &step = FSteps[size_t(outcome.Index)];
    switch (step.Kind) {
    case TLoadStep::MovieMusic:
    case TLoadStep::GalleryMusic: {
        TAudiosProj &tracks =
            step.Kind == TLoadStep::MovieMusic ? *FProject.Musics : *FProject.Galleries->Items(step.Gallery)->Musics;
        TAudioProj &track = *tracks.Items(step.Index);
        // An unset Derived keeps the project's existing file name.
        if (outcome.Derived)
            track.EditedFile = *outcome.Derived;
        if (!outcome.GUID.isEmpty())
            track.GUID = outcome.GUID;
        return;
    }
    case TLoadStep::GalleryThumb:
        if (outcome.Derived)
            FProject.Galleries->Items(step.Gallery)->Thumb = *outcome.Derived;
        return;
    case TLoadStep::MovieBackground:
    case TLoadStep::GalleryBackground: {
        TBackgroundProj &background = step.Kind == TLoadStep::MovieBackground
                                          ? *FProject.Background
                                          : *FProject.Galleries->Items(step.Gallery)->Background;
        if (outcome.Derived)
            background.ModifiedFile = *outcome.Derived;
        return;
    }
    case TLoadStep::Logo:
        if (outcome.Derived)
            FProject.Logo->ModifiedFile = *outcome.Derived;
        return;
    case TLoadStep::Preloader:
        // Written from the project's preloader settings, whether or not a movie was copied.
        WriteLoadingXml(*FProject.Preloader, WorkingTarget(QStringLiteral("res/loading.xml")));
        return;
    case TLoadStep::Item: {
        if (outcome.Lost)
            return;
        TContentProj &item = *FProject.Galleries->Items(step.Gallery)->Contents->Items(step.Index);
        // Every field is overwritten, so empty values from a missing item clear the old ones.
        item.GUID = outcome.GUID;
        item.FileType = outcome.FileType;
        item.ModifiedFile = outcome.ModifiedFile;
        item.Thumb = outcome.Thumb;
        return;
    }
    default:
        return;
    }
}

void TProjectLoadThread::Announce(int index)
{
    // After the last step, or when the owner has no status handler, nothing is reported.
    if (index >= int(FSteps.size()) || !FEvents.Status)
        return;
    const TLoadStep &step = FSteps[size_t(index)];
    if (!step.Announced)
        return;
    TLoadStatus status;
    status.Kind = StatusKind(step.Kind);
    status.Gallery = step.Gallery;
    // A gallery start reports index -1, as it stands for the whole gallery.
    status.Index = step.Kind == TLoadStep::GalleryStart ? -1 : step.Index;
    status.Text = step.Text;
    FEvents.Status(status);
}

void TProjectLoadThread::ReportProgress(int percent)
{
    // Progress only rises: for example, after 40, a later 35 or another 40 is dropped.
    if (percent <= FLastProgress || FStepTotal == 0)
        return;
    FLastProgress = percent;
    if (FEvents.Progress)
        FEvents.Progress(percent);
}

void TProjectLoadThread::Finish()
{
    const QString &failure = FJob.Failure();
    if (!failure.isEmpty()) {
        // Any failure while a stop was requested counts as a cancel. A failure without one counts
        // as a failure.
        FEnd = FJob.StopRequested() ? TLoadEnd::Cancelled : TLoadEnd::Failed;
        LogError(QStringLiteral("%1 Error in ProjectLoadThread:%2").arg(LogTag, failure));
    } else {
        // A lost file without a failure ends as LostFile, even though the job itself ended
        // cleanly.
        FEnd = FLost ? TLoadEnd::LostFile : TLoadEnd::Finished;
        LogInfo(LogTag + QStringLiteral(" Succeed to load project files."));
    }
    if (FEvents.Finished)
        FEvents.Finished(FEnd, failure);
}
