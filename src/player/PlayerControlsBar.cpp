/*
 * Builds the player's bottom bar. Named tool buttons forward their clicks as the bar's signals,
 * and a slider sets the volume. Configure shows only the buttons the settings enable and decides
 * whether the bar needs room at all. Icons come from the desktop style, recoloured light because
 * the bar paints itself semi-transparent black.
 */
#include "PlayerControlsBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace {
const QColor IconColor(235, 235, 235);

// The style's icon drawn in a light colour: the bar is dark whatever the desktop's theme.
QIcon LightIcon(const QIcon &icon)
{
    QIcon light;
    // Each size the style can supply is recoloured; sizes it cannot supply are skipped, so the
    // icon may hold fewer sizes.
    for (const int side : {16, 24, 32, 48}) {
        QPixmap pixmap = icon.pixmap(QSize(side, side));
        if (pixmap.isNull())
            continue;
        QPainter painter(&pixmap);
        // SourceIn keeps the pixmap's alpha and replaces its colour, so the icon's shape survives
        // in the light colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), IconColor);
        painter.end();
        light.addPixmap(pixmap);
    }
    return light;
}
} // namespace

TPlayerControlsBar::TPlayerControlsBar(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(2);
    btnGallery = AddButton(QStringLiteral("btnGallery"), QStyle::SP_DirIcon, &TPlayerControlsBar::galleryClicked);
    row->addWidget(btnGallery);
    // The stretches on both sides centre the navigation buttons between the gallery button and the
    // volume controls.
    row->addStretch();
    btnPreviousPage = AddButton(QStringLiteral("btnPreviousPage"), QStyle::SP_MediaSeekBackward,
                                &TPlayerControlsBar::previousPageClicked);
    btnPreviousItem = AddButton(QStringLiteral("btnPreviousItem"), QStyle::SP_MediaSkipBackward,
                                &TPlayerControlsBar::previousItemClicked);
    btnPlay = AddButton(QStringLiteral("btnPlay"), QStyle::SP_MediaPlay, &TPlayerControlsBar::playClicked);
    btnNextItem =
        AddButton(QStringLiteral("btnNextItem"), QStyle::SP_MediaSkipForward, &TPlayerControlsBar::nextItemClicked);
    btnNextPage =
        AddButton(QStringLiteral("btnNextPage"), QStyle::SP_MediaSeekForward, &TPlayerControlsBar::nextPageClicked);
    for (QToolButton *button : {btnPreviousPage, btnPreviousItem, btnPlay, btnNextItem, btnNextPage})
        row->addWidget(button);
    row->addStretch();
    // The volume button has no signal of its own; its click toggles mute below.
    btnVolume = AddButton(QStringLiteral("btnVolume"), QStyle::SP_MediaVolume, nullptr);
    connect(btnVolume, &QToolButton::clicked, this, [this] {
        // The level is saved before muting, so clicking again restores it; if the slider was
        // already at 0, the last saved level (100 at first) is used.
        if (sldVolume->value() > 0) {
            FVolumeBeforeMute = sldVolume->value();
            sldVolume->setValue(0);
        } else {
            sldVolume->setValue(FVolumeBeforeMute);
        }
    });
    sldVolume = new QSlider(Qt::Horizontal, this);
    sldVolume->setObjectName(QStringLiteral("sldVolume"));
    sldVolume->setRange(0, 100);
    sldVolume->setValue(100);
    sldVolume->setFixedWidth(70);
    sldVolume->setFocusPolicy(Qt::NoFocus);
    // setValue from SetVolume or the mute toggle also fires this handler when the value changes,
    // so volumeChanged is emitted for those changes too, not only for drags.
    connect(sldVolume, &QSlider::valueChanged, this, [this](int value) {
        btnVolume->setIcon(StandardIcon(value > 0 ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
        emit volumeChanged(value);
    });
    btnFullscreen = AddButton(QStringLiteral("btnFullscreen"), QStyle::SP_TitleBarMaxButton,
                              &TPlayerControlsBar::fullScreenClicked);
    row->addWidget(btnVolume);
    row->addWidget(sldVolume);
    row->addWidget(btnFullscreen);
    setFixedHeight(34);
}

QToolButton *TPlayerControlsBar::AddButton(const QString &name, QStyle::StandardPixmap icon,
                                           void (TPlayerControlsBar::*signal)())
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(StandardIcon(icon));
    button->setAutoRaise(true);
    // The buttons do not take keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    if (signal)
        connect(button, &QToolButton::clicked, this, signal);
    return button;
}

QIcon TPlayerControlsBar::StandardIcon(QStyle::StandardPixmap icon) const
{
    return LightIcon(style()->standardIcon(icon));
}

void TPlayerControlsBar::SetTip(QToolButton *button, const QString &tip)
{
    // With tips turned off the tooltip is cleared, not just hidden.
    button->setToolTip(FShowTips ? tip : QString());
}

void TPlayerControlsBar::Configure(const TPlayerButtons &buttons, int galleryCount)
{
    FShowTips = buttons.ShowToolTip;
    // The gallery button shows only when there is more than one gallery to choose from, and
    // FHasButtons uses the same test.
    btnGallery->setVisible(buttons.Gallery && galleryCount > 1);
    btnPlay->setVisible(buttons.Play);
    btnPreviousItem->setVisible(buttons.NextItem);
    btnNextItem->setVisible(buttons.NextItem);
    btnPreviousPage->setVisible(buttons.NextPage);
    btnNextPage->setVisible(buttons.NextPage);
    btnVolume->setVisible(buttons.Volume);
    sldVolume->setVisible(buttons.Volume);
    btnFullscreen->setVisible(buttons.FullScreen);
    FHasButtons = (buttons.Gallery && galleryCount > 1) || buttons.Play || buttons.NextItem || buttons.NextPage ||
                  buttons.Volume || buttons.FullScreen;
    SetTip(btnGallery, tr("Gallery"));
    SetTip(btnPreviousPage, tr("Previous Page"));
    SetTip(btnPreviousItem, tr("Previous Item"));
    SetTip(btnNextItem, tr("Next Item"));
    SetTip(btnNextPage, tr("Next Page"));
    SetTip(btnVolume, tr("Volume"));
    SetTip(btnFullscreen, tr("Fullscreen"));
    // Re-applies the play button's tip under the new tip setting.
    SetPlaying(FPlaying);
}

void TPlayerControlsBar::SetPlaying(bool playing)
{
    FPlaying = playing;
    btnPlay->setIcon(StandardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    SetTip(btnPlay, playing ? tr("Pause") : tr("Play"));
}

void TPlayerControlsBar::SetVolume(int percent)
{
    // Kept to the slider's 0..100 range.
    sldVolume->setValue(qBound(0, percent, 100));
}

void TPlayerControlsBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Alpha 150 out of 255 lets the stage show through the bar.
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}
