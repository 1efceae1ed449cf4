#pragma once

#include "IGalleryPlayer.h"

#include <QPointer>

class TGalleryPlayerWidget;

// The editor's previews shown by the native gallery player. The player movie named by the editor
// only has to exist: the native player reads the same gallery files the movie would.
class TNativeGalleryPlayer : public IGalleryPlayer
{
public:
    TNativeGalleryPlayer(const QString &movie, QWidget *parent);
    ~TNativeGalleryPlayer() override;

    static std::unique_ptr<IGalleryPlayer> Create(const QString &movie, QWidget *parent);

    QWidget *Widget() override;
    void SetReadyHandler(std::function<void()> onReady) override { FOnReady = std::move(onReady); }
    void SetFailureHandler(std::function<void(const QString &)> onFailed) override { FOnFailed = std::move(onFailed); }
    bool IsReady() const override { return FReady; }

    void loadGalleryXML(const QString &galleryXml) override;
    void switch2Gallery(int galleryIndex) override;
    void updateGalleryBackground(int galleryIndex, const TPlayerBackground &background) override;
    void updateLogo(const TPlayerLogo &logo) override;
    void removeLogo() override;
    void stopBgMusic() override;
    void stopGalleryMusic() override;
    void destroy() override;

private:
    void FinishStart(const QString &movie);
    template <typename TAction> void WithPlayer(TAction action)
    {
        if (FPlayer)
            action(*FPlayer);
    }

    // The editor's loader panel may delete the widget first.
    QPointer<TGalleryPlayerWidget> FPlayer;
    std::function<void()> FOnReady;
    std::function<void(const QString &)> FOnFailed;
    bool FReady = false;
    int FGalleryIndex = 0;
};
