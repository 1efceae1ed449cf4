#pragma once

#include "editor/IGalleryPlayer.h"

#include <QWidget>

// Stands in for the gallery player in editor tests: checks that the movie exists, becomes ready in a later
// turn of the event loop, and draws what it was asked to show (gallery, background, logo).
class TPlaceholderPlayer : public QWidget, public IGalleryPlayer
{
public:
    TPlaceholderPlayer(const QString &movie, QWidget *parent);

    static std::unique_ptr<IGalleryPlayer> Create(const QString &movie, QWidget *parent);

    QWidget *Widget() override { return this; }
    void SetReadyHandler(std::function<void()> onReady) override { FOnReady = std::move(onReady); }
    void SetFailureHandler(std::function<void(const QString &)> onFailed) override { FOnFailed = std::move(onFailed); }
    bool IsReady() const override { return FReady; }

    void loadGalleryXML(const QString &galleryXml) override;
    void switch2Gallery(int galleryIndex) override;
    void updateGalleryBackground(int galleryIndex, const TPlayerBackground &background) override;
    void updateLogo(const TPlayerLogo &logo) override;
    void removeLogo() override;
    void stopBgMusic() override { FMusicStopped = true; }
    void stopGalleryMusic() override { FMusicStopped = true; }
    void destroy() override { FReady = false; }

    const QString &GalleryXml() const { return FGalleryXml; }
    int GalleryIndex() const { return FGalleryIndex; }
    const TPlayerLogo *Logo() const { return FHasLogo ? &FLogo : nullptr; }
    bool MusicStopped() const { return FMusicStopped; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void FinishLoading();

    QString FMovie;
    QString FGalleryXml;
    int FGalleryIndex = 0;
    TPlayerBackground FBackground;
    TPlayerLogo FLogo;
    bool FHasLogo = false;
    bool FReady = false;
    bool FMusicStopped = false;
    std::function<void()> FOnReady;
    std::function<void(const QString &)> FOnFailed;
};
