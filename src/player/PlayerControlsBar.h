#pragma once

#include "PlayerShow.h"

#include <QStyle>
#include <QWidget>

class QSlider;
class QToolButton;

// The row of player buttons at the foot of the stage; each button shows only when the settings enable it.
class TPlayerControlsBar : public QWidget
{
    Q_OBJECT
public:
    explicit TPlayerControlsBar(QWidget *parent = nullptr);

    void Configure(const TPlayerButtons &buttons, int galleryCount);
    void SetPlaying(bool playing);
    void SetVolume(int percent);
    // Some button is enabled: the bar takes room on the stage.
    bool HasButtons() const { return FHasButtons; }

signals:
    void galleryClicked();
    void playClicked();
    void previousItemClicked();
    void nextItemClicked();
    void previousPageClicked();
    void nextPageClicked();
    void fullScreenClicked();
    void volumeChanged(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *AddButton(const QString &name, QStyle::StandardPixmap icon, void (TPlayerControlsBar::*signal)());
    void SetTip(QToolButton *button, const QString &tip);
    QIcon StandardIcon(QStyle::StandardPixmap icon) const;

    QToolButton *btnGallery;
    QToolButton *btnPreviousPage;
    QToolButton *btnPreviousItem;
    QToolButton *btnPlay;
    QToolButton *btnNextItem;
    QToolButton *btnNextPage;
    QToolButton *btnVolume;
    QSlider *sldVolume;
    QToolButton *btnFullscreen;
    bool FShowTips = true;
    bool FPlaying = false;
    bool FHasButtons = false;
    int FVolumeBeforeMute = 100;
};
