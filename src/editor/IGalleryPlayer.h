#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// Background of one gallery as the player takes it.
struct TPlayerBackground
{
    QString FileName;
    quint32 Color = 0;
    int Transparency = 100;
    QString FillType;
};

// Logo as the player takes it.
struct TPlayerLogo
{
    QString FileName;
    QString Position;
    QString URL;
    QString Target;
};

// The gallery player hosted by the editor's live preview and the publish page's preview.
// A player loads its movie on its own time and reports `OnReady` (or `OnFailed` with the
// loader's text) in a later turn of the event loop; it is used only after it is ready.
class IGalleryPlayer
{
public:
    virtual ~IGalleryPlayer() = default;

    virtual QWidget *Widget() = 0;
    virtual void SetReadyHandler(std::function<void()> onReady) = 0;
    virtual void SetFailureHandler(std::function<void(const QString &)> onFailed) = 0;
    virtual bool IsReady() const = 0;

    virtual void loadGalleryXML(const QString &galleryXml) = 0;
    virtual void switch2Gallery(int galleryIndex) = 0;
    virtual void updateGalleryBackground(int galleryIndex, const TPlayerBackground &background) = 0;
    virtual void updateLogo(const TPlayerLogo &logo) = 0;
    virtual void removeLogo() = 0;
    virtual void stopBgMusic() = 0;
    virtual void stopGalleryMusic() = 0;
    // Stops everything the player runs before it is unloaded.
    virtual void destroy() = 0;
};

// Makes a player for `movie` (the player movie path) inside `parent`.
using TGalleryPlayerFactory = std::function<std::unique_ptr<IGalleryPlayer>(const QString &movie, QWidget *parent)>;
