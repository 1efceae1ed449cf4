/*
 * Adapts the native TGalleryPlayerWidget to the IGalleryPlayer calls the editor makes. The
 * constructor waits for the widget's playerReady signal, and FinishStart then checks that the
 * movie file exists before marking the player ready and calling the ready or failure handler. Each
 * command goes through WithPlayer, which does nothing once the widget is gone. The last gallery
 * index passed to switch2Gallery is kept and passed to the next loadGalleryXML.
 */
#include "NativeGalleryPlayer.h"

#include "player/GalleryPlayerWidget.h"
#include "player/PlayerShow.h"

#include <QFileInfo>

// The widget gets the editor's parent, so that parent may delete it too; FPlayer is a QPointer for
// that reason.
TNativeGalleryPlayer::TNativeGalleryPlayer(const QString &movie, QWidget *parent)
    : FPlayer(new TGalleryPlayerWidget(parent))
{
    FPlayer->setObjectName(QStringLiteral("nativePlayer"));
    // With the widget as context the connection ends when the widget is deleted, and the
    // destructor deletes it, so the captured this is not called after the wrapper is gone.
    QObject::connect(FPlayer, &TGalleryPlayerWidget::playerReady, FPlayer, [this, movie] { FinishStart(movie); });
}

TNativeGalleryPlayer::~TNativeGalleryPlayer()
{
    // If the parent already deleted the widget, the QPointer is null and this delete does nothing.
    delete FPlayer;
}

std::unique_ptr<IGalleryPlayer> TNativeGalleryPlayer::Create(const QString &movie, QWidget *parent)
{
    return std::make_unique<TNativeGalleryPlayer>(movie, parent);
}

void TNativeGalleryPlayer::FinishStart(const QString &movie)
{
    // On a missing movie FReady stays false and only the failure handler, if set, is called.
    if (!QFileInfo(movie).isFile()) {
        if (FOnFailed)
            FOnFailed(QStringLiteral("Cannot open the player movie %1.").arg(movie));
        return;
    }
    FReady = true;
    if (FOnReady)
        FOnReady();
}

QWidget *TNativeGalleryPlayer::Widget()
{
    return FPlayer;
}

void TNativeGalleryPlayer::loadGalleryXML(const QString &galleryXml)
{
    // Passes the index last given to switch2Gallery, 0 if none was given.
    WithPlayer([&](TGalleryPlayerWidget &player) { player.loadGalleryXML(galleryXml, FGalleryIndex); });
}

void TNativeGalleryPlayer::switch2Gallery(int galleryIndex)
{
    // Before a show is loaded the index is kept for the next load.
    FGalleryIndex = galleryIndex;
    WithPlayer([&](TGalleryPlayerWidget &player) { player.switch2Gallery(galleryIndex); });
}

void TNativeGalleryPlayer::updateGalleryBackground(int galleryIndex, const TPlayerBackground &background)
{
    const TShowBackground shown = TShowBackground::FromValues(background.FileName, background.Color,
                                                              background.FillType, background.Transparency);
    WithPlayer([&](TGalleryPlayerWidget &player) { player.updateGalleryBackground(galleryIndex, shown); });
}

void TNativeGalleryPlayer::updateLogo(const TPlayerLogo &logo)
{
    const TShowLogo shown = TShowLogo::FromValues(logo.FileName, logo.Position, logo.URL, logo.Target);
    WithPlayer([&](TGalleryPlayerWidget &player) { player.updateLogo(shown); });
}

void TNativeGalleryPlayer::removeLogo()
{
    WithPlayer([](TGalleryPlayerWidget &player) { player.removeLogo(); });
}

void TNativeGalleryPlayer::stopBgMusic()
{
    WithPlayer([](TGalleryPlayerWidget &player) { player.stopBgMusic(); });
}

void TNativeGalleryPlayer::stopGalleryMusic()
{
    WithPlayer([](TGalleryPlayerWidget &player) { player.stopGalleryMusic(); });
}

void TNativeGalleryPlayer::destroy()
{
    WithPlayer([](TGalleryPlayerWidget &player) { player.destroyPlayer(); });
}
