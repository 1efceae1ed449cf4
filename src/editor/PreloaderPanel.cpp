/*
 * Holds the preloader panel and a preview of the preloader. The panel keeps its current colour in
 * FColor: ShowColor sets it and paints the button without any report, while ChooseColor reports it
 * through colorChosen only when it differs. The colour button opens a picker whose choice goes
 * through ChooseColor. The preview stores a picture, colour and transparency and paints them on
 * request.
 */
#include "PreloaderPanel.h"

#include "PictureList.h"
#include "Thumbnails.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

TPreloaderPanel::TPreloaderPanel(TThumbnailCache &thumbnails, QWidget *parent) : QWidget(parent)
{
    setObjectName("pnlPreloader");
    auto *layout = new QVBoxLayout(this);
    pvPreloader = new TPictureList(thumbnails, "pvPreloader", QSize(120, 90), this);
    layout->addWidget(pvPreloader, 1);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("Background Color:"), this));
    clPreloaderBgColor = new QPushButton(this);
    clPreloaderBgColor->setObjectName("clPreloaderBgColor");
    clPreloaderBgColor->setFixedSize(60, 24);
    colorRow->addWidget(clPreloaderBgColor);
    colorRow->addStretch();
    layout->addLayout(colorRow);
    // Paints the button in the starting black before any colour is loaded.
    ShowColor(FColor);
    connect(clPreloaderBgColor, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(FColor, this, QStringLiteral("Background Color"));
        // A cancelled picker gives an invalid colour, which is ignored.
        if (color.isValid())
            ChooseColor(color);
    });
}

void TPreloaderPanel::ShowColor(const QColor &color)
{
    FColor = color;
    // The colour is shown as the button's background with a grey border.
    clPreloaderBgColor->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid rgb(120,120,120);").arg(color.name()));
}

void TPreloaderPanel::ChooseColor(const QColor &color)
{
    // Choosing the colour already shown reports nothing.
    if (color == FColor)
        return;
    ShowColor(color);
    emit colorChosen(color);
}

TPreloaderPreview::TPreloaderPreview(TThumbnailCache &thumbnails, QWidget *parent)
    : QWidget(parent), FThumbnails(thumbnails)
{
    setObjectName("preloaderPreview");
}

void TPreloaderPreview::Show(const QString &picture, const QColor &color, int transparency)
{
    FPicture = picture;
    FColor = color;
    FTransparency = transparency;
    update();
}

void TPreloaderPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A dark base shows through wherever the colour is partly transparent.
    painter.fillRect(rect(), QColor(30, 30, 30));
    QColor fill = FColor;
    // Transparency is clamped to 0–100 and used as opacity: 100 is solid, 0 invisible, 40 gives
    // alpha 0.4.
    fill.setAlphaF(qBound(0, FTransparency, 100) / 100.0);
    painter.fillRect(rect(), fill);
    if (FPicture.isEmpty())
        return;
    // The thumbnail is sized to half the widget and drawn centred on it.
    const QPixmap picture = FThumbnails.Pixmap(FPicture, size() / 2);
    painter.drawPixmap(rect().center() - QPoint(picture.width() / 2, picture.height() / 2), picture);
}
