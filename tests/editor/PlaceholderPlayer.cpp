#include "editor/PlaceholderPlayer.h"

#include <QFileInfo>
#include <QPainter>
#include <QTimer>

TPlaceholderPlayer::TPlaceholderPlayer(const QString &movie, QWidget *parent) : QWidget(parent), FMovie(movie)
{
    setObjectName("placeholderPlayer");
    // A zero-delay single shot runs FinishLoading on a later turn of the event loop, so handlers
    // set right after Create are already in place when it fires.
    QTimer::singleShot(0, this, &TPlaceholderPlayer::FinishLoading);
}

std::unique_ptr<IGalleryPlayer> TPlaceholderPlayer::Create(const QString &movie, QWidget *parent)
{
    return std::make_unique<TPlaceholderPlayer>(movie, parent);
}

void TPlaceholderPlayer::FinishLoading()
{
    // Only a regular file counts. A missing path or a folder leaves FReady false and reports the
    // path through FOnFailed, if a handler is set.
    if (!QFileInfo(FMovie).isFile()) {
        if (FOnFailed)
            FOnFailed(QStringLiteral("Cannot open the player movie %1.").arg(FMovie));
        return;
    }
    FReady = true;
    update();
    if (FOnReady)
        FOnReady();
}

void TPlaceholderPlayer::loadGalleryXML(const QString &galleryXml)
{
    FGalleryXml = galleryXml;
    update();
}

void TPlaceholderPlayer::switch2Gallery(int galleryIndex)
{
    FGalleryIndex = galleryIndex;
    update();
}

void TPlaceholderPlayer::updateGalleryBackground(int galleryIndex, const TPlayerBackground &background)
{
    FGalleryIndex = galleryIndex;
    FBackground = background;
    update();
}

void TPlaceholderPlayer::updateLogo(const TPlayerLogo &logo)
{
    FLogo = logo;
    FHasLogo = true;
    update();
}

void TPlaceholderPlayer::removeLogo()
{
    FHasLogo = false;
    update();
}

void TPlaceholderPlayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor background = QColor::fromRgb(FBackground.Color);
    // Transparency is read as a percentage of opacity: 50 becomes alpha 0.5, blended over the dark
    // fill drawn first.
    background.setAlphaF(FBackground.Transparency / 100.0);
    painter.fillRect(rect(), QColor(20, 20, 20));
    painter.fillRect(rect(), background);
    painter.setPen(QColor(225, 225, 225));
    // The gallery index is shown one-based, and only the file-name part of the gallery XML path is
    // shown.
    const QString text =
        FReady
            ? QStringLiteral("Preview of gallery %1\n%2").arg(FGalleryIndex + 1).arg(QFileInfo(FGalleryXml).fileName())
            : QStringLiteral("Loading preview…");
    painter.drawText(rect(), Qt::AlignCenter, text);
    if (FHasLogo && FReady) {
        QRect logo(0, 0, 80, 30);
        const QString &at = FLogo.Position;
        // The end of Position picks the column and its start picks the row; any other word centres
        // the box on that axis. For example, "bottomright" in a 400 x 300 widget puts the 80 x 30
        // box at (312, 262).
        logo.moveLeft(at.endsWith("left") ? 8 : at.endsWith("right") ? width() - 88 : (width() - 80) / 2);
        logo.moveTop(at.startsWith("top") ? 8 : at.startsWith("bottom") ? height() - 38 : (height() - 30) / 2);
        painter.drawRect(logo);
        painter.drawText(logo, Qt::AlignCenter, QStringLiteral("Logo"));
    }
}
