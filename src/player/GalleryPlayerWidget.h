#pragma once

#include "BigItemView.h"
#include "LayoutEngine.h"
#include "PlayerFiles.h"
#include "PlayerNavigator.h"
#include "PlayerShow.h"
#include "support/BackgroundJob.h"
#include "support/JobSynchronizer.h"

#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>

class TAudioMixer;
class TImageCache;
class TPlayerControlsBar;
class TMusicDirector;
class TVideoPlayback;
struct TVideoBarGeometry;

// The native gallery player: shows a published gallery (backgrounds, logo, gallery menu, the items laid
// out by the gallery's template, the opened item), plays it by hand or by itself, with music and video.
// It fills its area with the stage fitted at the movie's width:height. Serves the editor's live preview
// and publish preview, the stand-alone player and the screensaver.
class TGalleryPlayerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TGalleryPlayerWidget(QWidget *parent = nullptr);
    ~TGalleryPlayerWidget() override;

    // --- the calls the editor makes on its player ---
    // Reads the gallery files off the GUI thread (the preloader shows meanwhile) and shows that gallery.
    void loadGalleryXML(const QString &galleryXmlPath, int galleryIndex = 0);
    bool switch2Gallery(int index);
    void updateGalleryBackground(int index, const TShowBackground &background);
    void updateLogo(const TShowLogo &logo);
    void removeLogo();
    void stopBgMusic();
    void stopGalleryMusic();
    // Stops everything and shows nothing until the next load.
    void destroyPlayer();

    // A show already in memory (the stand-alone programs and tests).
    void setShow(const TPlayerShow &show, int galleryIndex = 0);
    // Where the gallery files, pictures, music and videos are read from from now on; the loose published
    // folder until set.
    void setFiles(std::shared_ptr<const TPlayerFiles> files);

    // --- playing ---
    void play();
    void pause();
    void togglePlay();
    void nextItem();
    void previousItem();
    void nextPage();
    void previousPage();
    void selectItem(int item);
    void openBigItem(int item);
    void closeBigItem();
    void setPlayerFullScreen(bool on);
    void setVolume(int percent);
    // Links are handed to the desktop (web and mail addresses only); off, they are only signalled.
    void setOpensLinks(bool on) { FOpensLinks = on; }
    // A screensaver's way, from the next show on: plays by itself through every gallery and over again,
    // without buttons, whatever the show's own play settings say.
    void setPlaysByItself(bool on) { FPlaysByItself = on; }

    // --- state, for the host and for tests ---
    bool HasShow() const { return FHasShow; }
    const TPlayerShow &Show() const { return FShow; }
    int CurrentGallery() const { return FNavigator.Gallery(); }
    int CurrentItem() const { return FNavigator.Item(); }
    bool IsPlaying() const { return FPlaying; }
    bool IsLoading() const { return FLoading; }
    bool IsBigItemOpen() const { return FBigItemOpen; }
    bool IsPlayerFullScreen() const { return FFullScreen; }
    bool IsMenuShown() const;
    TLayoutKind CurrentLayout() const;
    QRectF StageRect() const;
    QRectF ItemsArea() const;
    QList<TLayoutSlot> ItemSlots() const;
    QList<QRectF> GalleryMenuRects() const;
    QRectF CurrentLogoRect() const;
    TBigItemGeometry BigItemGeometry() const;
    TMusicDirector &Music() { return *FMusic; }
    TVideoPlayback &Video() { return *FVideo; }
    TImageCache &Pictures() { return *FCache; }

signals:
    // The player is up and can take loadGalleryXML (the editor's "frame complete").
    void playerReady();
    // A gallery is shown with every visible picture decoded (or found unreadable).
    void galleryLoaded(int index);
    void loadFailed(const QString &reason);
    void currentGalleryChanged(int gallery);
    void currentItemChanged(int gallery, int item);
    void bigItemOpened(int item);
    void bigItemClosed();
    void playingChanged(bool playing);
    void fullScreenChanged(bool on);
    void linkActivated(const QUrl &url, bool newWindow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // state changes
    void ApplyShow(int galleryIndex);
    void EnterGallery(int index);
    void SetCurrent(int item, bool animate);
    void AfterMove(int formerGallery, bool moved);
    void Advance();
    void RestartAutoTimer();
    void StopAutoPlay();
    void BeginLoading();
    void CheckLoaded();
    void LoadFinished(const QString &failure);
    void RetireLoad();
    void OpenLink(const QString &link, bool newWindow);
    void ConfigureBar();
    void PlaceBar();
    void UpdateMedia();
    // The layout shows the current item large (film strip, slideshow, showcase).
    bool ShowsCurrentLarge() const;
    void OnMotionTick();
    void OnVideoFrame();
    void LeaveWindowForFullScreen();
    void ReturnFromFullScreen();
    int PageSize() const;
    TLayoutInput LayoutInput() const;
    qreal ThumbnailPixels() const;
    QRectF MenuStrip() const;
    TMoveType MoveType() const;
    // The layout is moved by dragging, by the mouse or by itself (carousel, film strip).
    bool IsMovable() const;

    // drawing (GalleryPlayerPaint.cpp)
    qreal FontScale() const;
    int RequestPictures(bool paintPass);
    QImage SlotPicture(const TLayoutSlot &slot, QSize box);
    QSize SlotBox(const QList<TLayoutSlot> &slots, const TLayoutSlot &slot) const;
    QImage BigPicture() const;
    // The frame of the current item's video while it plays, and its last one once it ended.
    QImage VideoFrame() const;
    QRectF VideoRect() const;
    void PaintStage(QPainter &painter);
    void PaintMenu(QPainter &painter);
    void PaintItems(QPainter &painter);
    void PaintLogo(QPainter &painter);
    void PaintMessage(QPainter &painter, const QString &text);

    // input (GalleryPlayerInput.cpp)
    int SlotAt(const QPointF &point) const;
    void ClickAt(const QPointF &point);
    void ClickBigItem(const QPointF &point);
    void ClickItem(int item);
    void ClickVideoBar(const TVideoBarGeometry &bar, const QPointF &point);

    TPlayerShow FShow;
    bool FHasShow = false;
    TPlayerNavigator FNavigator;
    std::unique_ptr<TLayoutEngine> FEngine;
    std::shared_ptr<const TPlayerFiles> FFiles = LoosePlayerFiles();
    TImageCache *FCache;
    TPlayerControlsBar *FBar;
    std::unique_ptr<TAudioMixer> FMixer; // before the music and video that feed it
    std::unique_ptr<TMusicDirector> FMusic;
    std::unique_ptr<TVideoPlayback> FVideo;
    // The gallery files being read. A newer load retires the one before without waiting for it: a
    // retired load's show is dropped (its run number is no longer FLoadRun).
    std::unique_ptr<TBackgroundJob<TPlayerShow>> FLoadJob;
    // Loads replaced before their end, until their threads have ended.
    TJobSynchronizer FRetiredLoads;
    quint64 FLoadRun = 0;
    TPlayerShow FLoadedShow;
    int FPendingGallery = 0;
    QString FError;

    QTimer FAutoTimer;
    QTimer FMotionTimer;
    QTimer FPreloaderTimer;
    qreal FScroll = 0;
    qreal FScrollTarget = 0;
    bool FPlaying = false;
    bool FLoading = false;
    int FLoadPercent = 0;
    int FPreloaderPhase = 0;
    bool FBigItemOpen = false;
    bool FMenuVisible = true;
    bool FFullScreen = false;
    bool FOpensLinks = true;
    bool FPlaysByItself = false;
    int FHoveredSlot = -1;
    QPointF FPressPoint;
    QPointF FMousePoint;
    bool FPressed = false;
    bool FDragging = false;
    qreal FDragStartScroll = 0;
    int FWheelRest = 0; // wheel turn not yet worth a whole step
    QWidget *FFormerParent = nullptr;
    QPointer<QLayout> FFormerLayout;
    int FFormerLayoutIndex = -1;
    int FFormerStretch = 0;
    QRect FFormerGeometry;
};
