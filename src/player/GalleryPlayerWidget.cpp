/*
 * Plays a show of galleries on one widget: it loads the show in the background, keeps a
 * gallery/item position in FNavigator, and derives the stage, items area, layout input and item
 * slots from them each time they are needed. Each load carries a run number, and a job's callbacks
 * act only while it still equals FLoadRun; a new load, setShow or destroyPlayer retires the
 * previous job. Every move goes through the navigator and then AfterMove, which re-enters a
 * gallery or sets a new scroll target, updates music and video, and restarts the autoplay timer.
 * FScroll eases towards FScrollTarget on a 16 ms motion timer, or turns by itself in the Auto and
 * MouseMove move types. The loading state lasts until CheckLoaded finds no missing picture, which
 * is checked again whenever the cache delivers an image and on each resize.
 */
#include "GalleryPlayerWidget.h"

#include "AudioMixer.h"
#include "ImageCache.h"
#include "LayoutGeometry.h"
#include "MusicDirector.h"
#include "PlayerControlsBar.h"
#include "PlayerLinks.h"
#include "PlayerShowLoader.h"
#include "StageGeometry.h"
#include "VideoPlayback.h"
#include "support/ErrorText.h"
#include "support/ZelLog.h"

#include <QDesktopServices>
#include <algorithm>
#include <cmath>

namespace {
// About 60 motion ticks per second.
constexpr int MotionIntervalMs = 16;

} // namespace

TGalleryPlayerWidget::TGalleryPlayerWidget(QWidget *parent)
    : QWidget(parent), FEngine(CreateLayoutEngine(TLayoutKind::Carousel)), FCache(new TImageCache(this)),
      FBar(new TPlayerControlsBar(this)), FMixer(std::make_unique<TAudioMixer>()),
      FMusic(std::make_unique<TMusicDirector>(*FMixer)), FVideo(std::make_unique<TVideoPlayback>(*FMixer))
{
    setObjectName(QStringLiteral("GalleryPlayer"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    FBar->hide();
    // Each delivered image re-checks loading as well as redrawing, so the preloader ends as soon
    // as the last missing picture arrives.
    connect(FCache, &TImageCache::imageReady, this, [this] {
        CheckLoaded();
        update();
    });
    // Single-shot, because RestartAutoTimer starts it anew for each item with that item's own
    // delay.
    FAutoTimer.setSingleShot(true);
    connect(&FAutoTimer, &QTimer::timeout, this, &TGalleryPlayerWidget::Advance);
    FMotionTimer.setInterval(MotionIntervalMs);
    connect(&FMotionTimer, &QTimer::timeout, this, &TGalleryPlayerWidget::OnMotionTick);
    FPreloaderTimer.setInterval(40);
    connect(&FPreloaderTimer, &QTimer::timeout, this, [this] {
        ++FPreloaderPhase;
        update();
    });
    connect(FBar, &TPlayerControlsBar::galleryClicked, this, [this] {
        FMenuVisible = !FMenuVisible;
        update();
    });
    connect(FBar, &TPlayerControlsBar::playClicked, this, &TGalleryPlayerWidget::togglePlay);
    connect(FBar, &TPlayerControlsBar::previousItemClicked, this, &TGalleryPlayerWidget::previousItem);
    connect(FBar, &TPlayerControlsBar::nextItemClicked, this, &TGalleryPlayerWidget::nextItem);
    connect(FBar, &TPlayerControlsBar::previousPageClicked, this, &TGalleryPlayerWidget::previousPage);
    connect(FBar, &TPlayerControlsBar::nextPageClicked, this, &TGalleryPlayerWidget::nextPage);
    connect(FBar, &TPlayerControlsBar::fullScreenClicked, this, [this] { setPlayerFullScreen(!FFullScreen); });
    connect(FBar, &TPlayerControlsBar::volumeChanged, this, &TGalleryPlayerWidget::setVolume);
    connect(FVideo.get(), &TVideoPlayback::frameReady, this, &TGalleryPlayerWidget::OnVideoFrame);
    connect(FVideo.get(), &TVideoPlayback::stopped, this, [this] {
        FMusic->SetVideoPlaying(false);
        update();
    });
    connect(FVideo.get(), &TVideoPlayback::failed, this, [this](const QString &reason) {
        LogError(QStringLiteral("Player: video cannot be played: %1").arg(reason));
        FMusic->SetVideoPlaying(false);
        update();
    });
    // Emitted from the event loop, after the constructor has returned, so connections made right
    // after construction still receive it.
    QTimer::singleShot(0, this, &TGalleryPlayerWidget::playerReady);
}

TGalleryPlayerWidget::~TGalleryPlayerWidget()
{
    // Playback is stopped before the members holding it are destroyed.
    FVideo->Stop();
    FMusic->StopAll();
}

// Each load takes a fresh run number, and both handlers compare it with FLoadRun, so results from
// a retired job are dropped. The result handler only stores the show; the finishing handler passes
// any failure to LoadFinished, which hands FLoadedShow to setShow. The job copies the path and the
// FFiles shared pointer, so it holds its own reference to the files.
void TGalleryPlayerWidget::loadGalleryXML(const QString &galleryXmlPath, int galleryIndex)
{
    RetireLoad();
    FVideo->Stop();
    FMusic->StopAll();
    StopAutoPlay();
    FPendingGallery = galleryIndex;
    FError.clear();
    // The preloader is read before BeginLoading starts animating it.
    FShow.Preloader = LoadPreloaderNear(galleryXmlPath, *FFiles);
    BeginLoading();
    const quint64 run = ++FLoadRun;
    FLoadedShow = TPlayerShow();
    FLoadJob = std::make_unique<TBackgroundJob<TPlayerShow>>(
        TBackgroundJob<TPlayerShow>::THandlers{[this, run](TPlayerShow show) {
                                                   if (run == FLoadRun)
                                                       FLoadedShow = std::move(show);
                                               },
                                               {},
                                               [this, run] {
                                                   if (run == FLoadRun)
                                                       LoadFinished(FLoadJob->Failure());
                                               }});
    FLoadJob->Start([galleryXmlPath, files = FFiles](TJobContext<TPlayerShow> &job) {
        job.AddResult(LoadPlayerShow(galleryXmlPath, *files));
    });
}

void TGalleryPlayerWidget::setFiles(std::shared_ptr<const TPlayerFiles> files)
{
    FFiles = std::move(files);
    FCache->SetFiles(FFiles);
    FVideo->SetFiles(FFiles);
    FMusic->SetSource(FFiles);
}

void TGalleryPlayerWidget::RetireLoad()
{
    // The run number advances even without a job, so callbacks still queued from an earlier job
    // are ignored.
    ++FLoadRun;
    if (!FLoadJob)
        return;
    // The abandoned job and the future from Abandon are handed to FRetiredLoads, not destroyed
    // here.
    QFuture<void> done = FLoadJob->Abandon();
    FRetiredLoads.Adopt(std::move(done), std::move(FLoadJob));
}

void TGalleryPlayerWidget::LoadFinished(const QString &failure)
{
    if (!failure.isEmpty()) {
        LogError(QStringLiteral("Player: the gallery cannot be shown: %1").arg(failure));
        FHasShow = false;
        FLoading = false;
        FPreloaderTimer.stop();
        FError = tr("The gallery cannot be shown.");
        FBar->hide();
        update();
        emit loadFailed(failure);
        return;
    }
    // On success the show stored by the result handler is applied with the gallery asked for at
    // load time.
    setShow(FLoadedShow, FPendingGallery);
}

void TGalleryPlayerWidget::setShow(const TPlayerShow &show, int galleryIndex)
{
    // A show passed in from outside retires any pending load, so that load cannot replace it
    // later. A show coming from LoadFinished has already finished loading.
    if (&show != &FLoadedShow)
        RetireLoad();
    FVideo->Stop();
    FMusic->StopAll();
    StopAutoPlay();
    // Cached pictures belong to the former show.
    FCache->Clear();
    FShow = show;
    FHasShow = true;
    FError.clear();
    ApplyShow(galleryIndex);
}

void TGalleryPlayerWidget::ApplyShow(int galleryIndex)
{
    // A self-playing player always autoplays and loops over all galleries, and shows no buttons.
    if (FPlaysByItself) {
        FShow.Settings.AutoPlay = true;
        FShow.Settings.Loop = TLoopType::AllGalleries;
        FShow.Settings.Buttons = TPlayerButtons{false, false, false, false, false, false, false, false};
        FShow.Settings.OpenInFullScreen = false; // the host decides
    }
    QList<int> counts;
    for (const TPlayerGallery &gallery : std::as_const(FShow.Galleries))
        counts.append(int(gallery.Items.size()));
    FNavigator.Reset(counts, FShow.Settings.Loop);
    FBigItemOpen = false;
    FMenuVisible = true;
    ConfigureBar();
    FMusic->Configure(FShow.Settings, FShow.Musics);
    if (isWindow() && FShow.Settings.OpenInFullScreen && !FFullScreen)
        setPlayerFullScreen(true);
    // Example: index 7 with 3 galleries gives 2; with no galleries it gives 0.
    EnterGallery(qBound(0, galleryIndex, qMax(0, int(FShow.Galleries.size()) - 1)));
    if (FShow.Settings.AutoPlay)
        play();
}

// The engine is rebuilt only when the layout kind changes. Scroll, hover and the opened item
// reset. BeginLoading followed by CheckLoaded keeps the preloader up until this gallery's pictures
// are ready, and ends it at once if they already are.
void TGalleryPlayerWidget::EnterGallery(int index)
{
    FNavigator.SelectGallery(index);
    const TPlayerGallery *gallery = index < FShow.Galleries.size() ? &FShow.Galleries[index] : nullptr;
    const TLayoutKind layout = gallery ? gallery->Template.Layout : TLayoutKind::Carousel;
    if (FEngine->Kind() != layout)
        FEngine = CreateLayoutEngine(layout);
    FScroll = FScrollTarget = 0;
    FBigItemOpen = false;
    FHoveredSlot = -1;
    FMusic->EnterGallery(gallery ? gallery->Musics : QStringList());
    BeginLoading();
    FMotionTimer.start();
    UpdateMedia();
    CheckLoaded();
    emit currentGalleryChanged(index);
    emit currentItemChanged(index, 0);
    if (FPlaying)
        RestartAutoTimer();
}

bool TGalleryPlayerWidget::switch2Gallery(int index)
{
    // Returns false and changes nothing when there is no show or the index is out of range.
    if (!FHasShow || index < 0 || index >= FShow.Galleries.size())
        return false;
    EnterGallery(index);
    return true;
}

void TGalleryPlayerWidget::updateGalleryBackground(int index, const TShowBackground &background)
{
    if (index < 0 || index >= FShow.Galleries.size())
        return;
    FShow.Galleries[index].Background = background;
    update();
}

void TGalleryPlayerWidget::updateLogo(const TShowLogo &logo)
{
    FShow.Logo = logo;
    update();
}

void TGalleryPlayerWidget::removeLogo()
{
    FShow.Logo = TShowLogo();
    update();
}

void TGalleryPlayerWidget::stopBgMusic()
{
    // Stops both the show-wide music and the gallery's music.
    FMusic->StopMovieMusic();
    FMusic->StopGalleryMusic();
}

void TGalleryPlayerWidget::stopGalleryMusic()
{
    FMusic->StopGalleryMusic();
}

void TGalleryPlayerWidget::destroyPlayer()
{
    // Leaves the widget with no show and no pending load. Afterwards it paints only a black
    // background.
    RetireLoad();
    FVideo->Stop();
    FMusic->StopAll();
    StopAutoPlay();
    FMotionTimer.stop();
    FPreloaderTimer.stop();
    FCache->Clear();
    FShow = TPlayerShow();
    FHasShow = false;
    FLoading = false;
    FBigItemOpen = false;
    FError.clear();
    FNavigator.Reset({}, TLoopType::None);
    FBar->hide();
    update();
}

int TGalleryPlayerWidget::PageSize() const
{
    const int gallery = FNavigator.Gallery();
    if (gallery >= FShow.Galleries.size())
        return 1;
    // Returns 1 when the navigator points past the galleries.
    return FEngine->PageSize(FShow.Galleries[gallery].Template, FNavigator.ItemCount());
}

// On a carousel the target moves by RingDistance from where it is, instead of being set to the
// index, so it stays continuous with FScroll. Other layouts take the index itself. With animate
// false the scroll jumps there at once.
void TGalleryPlayerWidget::SetCurrent(int item, bool animate)
{
    const int count = FNavigator.ItemCount();
    if (count <= 0)
        return;
    if (FEngine->Kind() == TLayoutKind::Carousel)
        FScrollTarget += RingDistance(FScrollTarget, item, count);
    else
        FScrollTarget = item;
    if (!animate)
        FScroll = FScrollTarget;
    FMotionTimer.start();
    UpdateMedia();
    CheckLoaded();
    emit currentItemChanged(FNavigator.Gallery(), item);
    update();
}

// A move that crossed into another gallery re-enters it, which also resets its scroll. A move
// inside the gallery only eases to the new item. A refused move changes nothing, and autoplay
// keeps its timer.
void TGalleryPlayerWidget::AfterMove(int formerGallery, bool moved)
{
    if (!moved)
        return;
    if (FNavigator.Gallery() != formerGallery)
        EnterGallery(FNavigator.Gallery());
    else
        SetCurrent(FNavigator.Item(), true);
    if (FPlaying)
        RestartAutoTimer();
}

void TGalleryPlayerWidget::nextItem()
{
    // The gallery is read before moving so AfterMove can tell whether the move left it.
    const int gallery = FNavigator.Gallery();
    AfterMove(gallery, FNavigator.Next());
}

void TGalleryPlayerWidget::previousItem()
{
    const int gallery = FNavigator.Gallery();
    AfterMove(gallery, FNavigator.Previous());
}

void TGalleryPlayerWidget::nextPage()
{
    const int gallery = FNavigator.Gallery();
    AfterMove(gallery, FNavigator.NextPage(PageSize()));
}

void TGalleryPlayerWidget::previousPage()
{
    const int gallery = FNavigator.Gallery();
    AfterMove(gallery, FNavigator.PreviousPage(PageSize()));
}

void TGalleryPlayerWidget::selectItem(int item)
{
    const int gallery = FNavigator.Gallery();
    // Selecting the current item is not a move, so it restarts neither media nor autoplay.
    AfterMove(gallery, item != FNavigator.Item() && FNavigator.SelectItem(item));
}

void TGalleryPlayerWidget::openBigItem(int item)
{
    if (!FHasShow || item < 0 || item >= FNavigator.ItemCount())
        return;
    // The item is made current first, so UpdateMedia below works on the item being opened.
    selectItem(item);
    FBigItemOpen = true;
    UpdateMedia();
    update();
    emit bigItemOpened(item);
}

void TGalleryPlayerWidget::closeBigItem()
{
    if (!FBigItemOpen)
        return;
    FBigItemOpen = false;
    UpdateMedia();
    update();
    emit bigItemClosed();
}

void TGalleryPlayerWidget::play()
{
    if (!FHasShow || FPlaying)
        return;
    FPlaying = true;
    FBar->SetPlaying(true);
    RestartAutoTimer();
    emit playingChanged(true);
}

void TGalleryPlayerWidget::pause()
{
    if (!FPlaying)
        return;
    // StopAutoPlay clears FPlaying. Only this path emits playingChanged(false); load and reset
    // paths stop silently.
    StopAutoPlay();
    emit playingChanged(false);
}

void TGalleryPlayerWidget::togglePlay()
{
    FPlaying ? pause() : play();
}

void TGalleryPlayerWidget::StopAutoPlay()
{
    FPlaying = false;
    FAutoTimer.stop();
    FBar->SetPlaying(false);
}

void TGalleryPlayerWidget::RestartAutoTimer()
{
    const int gallery = FNavigator.Gallery();
    const int item = FNavigator.Item();
    if (gallery >= FShow.Galleries.size() || item >= FShow.Galleries[gallery].Items.size()) {
        FAutoTimer.stop();
        return;
    }
    // The delay comes from the current item's DurationMs through AutoPlayDelayMs. Out-of-range
    // positions stop the timer instead.
    FAutoTimer.start(AutoPlayDelayMs(FShow.Galleries[gallery].Items[item].DurationMs));
}

void TGalleryPlayerWidget::Advance()
{
    const int gallery = FNavigator.Gallery();
    const bool moved = FNavigator.Next();
    // When the navigator cannot move further under its loop setting, autoplay ends at the last
    // item.
    if (!moved) {
        pause();
        return;
    }
    AfterMove(gallery, moved);
}

void TGalleryPlayerWidget::setPlayerFullScreen(bool on)
{
    if (on == FFullScreen)
        return;
    FFullScreen = on;
    // A top-level window simply goes full screen and back. An embedded player, or one already
    // taken out of its host (FFormerParent set), is moved into a window of its own and later
    // returned.
    if (!isWindow() || FFormerParent)
        on ? LeaveWindowForFullScreen() : ReturnFromFullScreen();
    else
        on ? showFullScreen() : showNormal();
    setFocus();
    emit fullScreenChanged(on);
}

// An embedded player leaves its place for a window of its own and comes back to it: into the same
// layout slot with the same stretch, or its host would lay out without it and cover it.
void TGalleryPlayerWidget::LeaveWindowForFullScreen()
{
    FFormerParent = parentWidget();
    FFormerGeometry = geometry();
    FFormerLayout = FFormerParent ? FFormerParent->layout() : nullptr;
    FFormerLayoutIndex = FFormerLayout ? FFormerLayout->indexOf(this) : -1;
    const auto *box = qobject_cast<QBoxLayout *>(FFormerLayout.data());
    // Stretch is read only from box layouts; other layouts give 0.
    FFormerStretch = box && FFormerLayoutIndex >= 0 ? box->stretch(FFormerLayoutIndex) : 0;
    setParent(nullptr, windowFlags() | Qt::Window);
    showFullScreen();
}

void TGalleryPlayerWidget::ReturnFromFullScreen()
{
    QWidget *host = FFormerParent;
    FFormerParent = nullptr;
    // One step from window to child: a window made a child on its own first keeps its native window on a
    // real display, which then covers the host and takes every click meant for the player.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    setParent(host, windowFlags() & ~Qt::Window);
    // The index is clamped to the layout's current count. A layout that is not a box gets the
    // player appended, and with no layout the old geometry is restored.
    if (auto *box = qobject_cast<QBoxLayout *>(FFormerLayout.data()); box && FFormerLayoutIndex >= 0)
        box->insertWidget(qMin(FFormerLayoutIndex, box->count()), this, FFormerStretch);
    else if (FFormerLayout && FFormerLayoutIndex >= 0)
        FFormerLayout->addWidget(this);
    else
        setGeometry(FFormerGeometry);
    show();
    if (host)
        host->window()->activateWindow();
}

void TGalleryPlayerWidget::setVolume(int percent)
{
    FMusic->SetVolume(percent);
    FVideo->SetVolume(percent);
}

void TGalleryPlayerWidget::OpenLink(const QString &link, bool newWindow)
{
    // SafeLinkUrl yields an empty URL for links it refuses. Such links are logged, unless they are
    // blank.
    const QUrl url = SafeLinkUrl(link);
    if (url.isEmpty()) {
        if (!link.trimmed().isEmpty())
            LogInfo(QStringLiteral("Player: link not opened, only web and mail addresses are: %1").arg(link));
        return;
    }
    // Listeners are told of every accepted link. The system opens it only when FOpensLinks is set.
    emit linkActivated(url, newWindow);
    if (FOpensLinks)
        QDesktopServices::openUrl(url);
}

void TGalleryPlayerWidget::ConfigureBar()
{
    FBar->Configure(FShow.Settings.Buttons, int(FShow.Galleries.size()));
    // The bar is shown only with a show that has at least one button.
    FBar->setVisible(FHasShow && FBar->HasButtons());
    PlaceBar();
}

void TGalleryPlayerWidget::PlaceBar()
{
    const QRectF stage = StageRect();
    // The bar overlays the bottom ControlsBarHeight pixels of the stage, ending on the stage's
    // last pixel row.
    FBar->setGeometry(
        QRect(int(stage.left()), int(stage.bottom()) - ControlsBarHeight + 1, int(stage.width()), ControlsBarHeight));
}

void TGalleryPlayerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceBar();
    // A new size changes the boxes pictures are requested at, so loading is checked again.
    CheckLoaded();
}

void TGalleryPlayerWidget::BeginLoading()
{
    FLoading = true;
    FLoadPercent = 0;
    FPreloaderTimer.start();
    update();
}

void TGalleryPlayerWidget::CheckLoaded()
{
    if (!FHasShow)
        return;
    // Pictures are requested even when not loading, so look-ahead decoding continues. The missing
    // count matters only while loading.
    const int missing = RequestPictures(false);
    if (!FLoading || missing > 0)
        return;
    FLoading = false;
    FPreloaderTimer.stop();
    update();
    emit galleryLoaded(FNavigator.Gallery());
}

TMoveType TGalleryPlayerWidget::MoveType() const
{
    return FNavigator.Gallery() < FShow.Galleries.size() ? FShow.Galleries[FNavigator.Gallery()].Template.Move
                                                         : TMoveType::Drag;
}

bool TGalleryPlayerWidget::IsMovable() const
{
    return FEngine->DragPixelsPerItem(LayoutInput()) > 0;
}

void TGalleryPlayerWidget::OnMotionTick()
{
    const qreal gap = FScrollTarget - FScroll;
    const TMoveType move = MoveType();
    const int count = FNavigator.ItemCount();
    // The self-turning mode runs only when nothing else drives the scroll (no drag, autoplay or
    // opened item) and the gallery has more than one item. MouseMove turns only while the pointer
    // is over the widget.
    if (IsMovable() && !FDragging && !FPlaying && !FBigItemOpen && count > 1 &&
        (move == TMoveType::Auto || (move == TMoveType::MouseMove && underMouse()))) {
        // The ring or strip turns by itself, or towards the side the mouse is on; the item it brings to
        // the front (the middle of a strip) becomes current.
        qreal speed = 0.01;
        if (move == TMoveType::MouseMove) {
            const QRectF area = ItemsArea();
            // Speed is proportional to the pointer's offset from the middle, up to ±0.06 items per
            // tick. Example: width 800 with the pointer 200 px right of centre gives 0.06 * 200 /
            // 400 = 0.03.
            speed = 0.06 * (FMousePoint.x() - area.center().x()) / qMax<qreal>(1, area.width() / 2);
        }
        FScroll += speed;
        if (FEngine->Kind() != TLayoutKind::Carousel)
            FScroll = std::fmod(FScroll + count + 0.5, qreal(count)) - 0.5; // a strip starts over at its end
        FScrollTarget = FScroll;
        const int front = WrapIndex(int(std::lround(FScroll)), count);
        if (front != FNavigator.Item()) {
            FNavigator.SelectItem(front);
            UpdateMedia();
            emit currentItemChanged(FNavigator.Gallery(), front);
        }
        update();
        return;
    }
    // Within 0.002 of the target, the scroll snaps onto it and the timer stops, unless a drag
    // still needs it.
    if (std::abs(gap) < 0.002) {
        FScroll = FScrollTarget;
        if (!FDragging)
            FMotionTimer.stop();
        update();
        return;
    }
    // Eases by 20% of the remaining gap each tick. A gap of 1 falls below 0.002 after 28 ticks,
    // about 450 ms.
    FScroll += gap * 0.2;
    update();
}

bool TGalleryPlayerWidget::ShowsCurrentLarge() const
{
    const QList<TLayoutSlot> places = ItemSlots();
    return std::any_of(places.begin(), places.end(), [](const TLayoutSlot &slot) { return slot.Main; });
}

// Item music plays while the current item is open, either opened big or in a layout with a main
// slot. A local video item starts unless it is already active on the same file, and music is told
// a video plays. Otherwise any active or loaded video is stopped. Remote video sources are not
// played here.
void TGalleryPlayerWidget::UpdateMedia()
{
    const int gallery = FNavigator.Gallery();
    const int item = FNavigator.Item();
    const TPlayerItem *shown = gallery < FShow.Galleries.size() && item < FShow.Galleries[gallery].Items.size()
                                   ? &FShow.Galleries[gallery].Items[item]
                                   : nullptr;
    const bool open = shown && (FBigItemOpen || ShowsCurrentLarge());
    if (open)
        FMusic->OpenItem(shown->Musics);
    else
        FMusic->CloseItem();
    if (open && shown->Kind == TItemKind::Video && !IsRemotePath(shown->Source)) {
        if (FVideo->File() != shown->Source || !FVideo->IsActive()) {
            FVideo->Start(shown->Source);
            FMusic->SetVideoPlaying(true);
        }
        return;
    }
    if (FVideo->IsActive() || !FVideo->File().isEmpty()) {
        FVideo->Stop();
        FMusic->SetVideoPlaying(false);
    }
}

void TGalleryPlayerWidget::OnVideoFrame()
{
    // Only the video area and its bar are redrawn for each frame.
    update(VideoRect().united(BigItemGeometry().VideoBar).toAlignedRect());
}

bool TGalleryPlayerWidget::IsMenuShown() const
{
    // The gallery menu appears only when a show has more than one gallery.
    return FHasShow && FMenuVisible && FShow.Galleries.size() > 1;
}

TLayoutKind TGalleryPlayerWidget::CurrentLayout() const
{
    return FEngine->Kind();
}

QRectF TGalleryPlayerWidget::StageRect() const
{
    // Stage sizes below 1 are raised to 1, so the fit and FontScale never divide by zero.
    const QSizeF stage(qMax(1, FShow.Settings.StageWidth), qMax(1, FShow.Settings.StageHeight));
    return FitStageRect(QRectF(rect()), stage);
}

QRectF TGalleryPlayerWidget::ItemsArea() const
{
    QRectF area = StageRect();
    if (IsMenuShown())
        area.setTop(MenuStrip().bottom());
    // Room for the controls bar is taken only while it has buttons.
    if (FBar->HasButtons() && FHasShow)
        area.setBottom(area.bottom() - ControlsBarHeight);
    return area;
}

TLayoutInput TGalleryPlayerWidget::LayoutInput() const
{
    TLayoutInput input;
    const int gallery = FNavigator.Gallery();
    // Without a show or a valid gallery, the engine gets a default input.
    if (!FHasShow || gallery >= FShow.Galleries.size())
        return input;
    input.Area = ItemsArea();
    input.ItemCount = FNavigator.ItemCount();
    input.Current = FNavigator.Item();
    input.Scroll = FScroll;
    input.ThumbnailWidth = ThumbnailPixels();
    input.Template = FShow.Galleries[gallery].Template;
    return input;
}

QList<TLayoutSlot> TGalleryPlayerWidget::ItemSlots() const
{
    return FEngine->Arrange(LayoutInput());
}

qreal TGalleryPlayerWidget::ThumbnailPixels() const
{
    return FShow.Settings.ThumbnailWidth * FontScale();
}

QRectF TGalleryPlayerWidget::MenuStrip() const
{
    return GalleryMenuStrip(StageRect(), ThumbnailPixels());
}

QList<QRectF> TGalleryPlayerWidget::GalleryMenuRects() const
{
    if (!IsMenuShown())
        return {};
    return GalleryMenuEntries(MenuStrip(), int(FShow.Galleries.size()));
}

qreal TGalleryPlayerWidget::FontScale() const
{
    // Ratio of the drawn stage to the designed stage height. Example: 300 px drawn for a 600 px
    // design gives 0.5, which also halves ThumbnailPixels.
    return StageRect().height() / qMax(1, FShow.Settings.StageHeight);
}
