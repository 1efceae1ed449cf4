#pragma once

#include <QPushButton>
#include <QWidget>

class TPictureList;
class TThumbnailCache;

// The decoration tab's preloader panel `pnlPreloader`: the preloader pictures and the background colour.
class TPreloaderPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TPreloaderPanel(TThumbnailCache &thumbnails, QWidget *parent = nullptr);

    QColor Color() const { return FColor; }
    // Shows a colour without reporting it.
    void ShowColor(const QColor &color);
    // The user's choice of colour, as the picker reports it.
    void ChooseColor(const QColor &color);

    TPictureList *pvPreloader;
    QPushButton *clPreloaderBgColor;

signals:
    void colorChosen(const QColor &color);

private:
    QColor FColor = Qt::black;
};

// The preloader as it will appear: its picture centred on the background colour at its opacity.
class TPreloaderPreview : public QWidget
{
    Q_OBJECT
public:
    explicit TPreloaderPreview(TThumbnailCache &thumbnails, QWidget *parent = nullptr);

    void Show(const QString &picture, const QColor &color, int transparency);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TThumbnailCache &FThumbnails;
    QString FPicture;
    QColor FColor = Qt::black;
    int FTransparency = 100;
};
