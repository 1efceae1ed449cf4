/*
 * Shows either a picture or a missing-file mark. SetPicture and SetMissing each clear the other's
 * state and ask for a repaint. paintEvent draws whichever is set, and the missing mark wins when a
 * file name is present.
 */
#include "PictureView.h"

#include "ui/BrokenPicture.h"

#include <QFileInfo>
#include <QPainter>

TPictureView::TPictureView(QWidget *parent) : QWidget(parent)
{
}

void TPictureView::SetPicture(const QImage &picture)
{
    FPicture = picture;
    FMissingFile.clear();
    update();
}

void TPictureView::SetMissing(const QString &fileName)
{
    FPicture = {};
    FMissingFile = fileName;
    update();
}

QRect TPictureView::PictureRect() const
{
    QSize size = FPicture.size();
    // Only a picture larger than the widget in either direction is scaled down, keeping its
    // proportions; a smaller one keeps its size. For example, 800x400 in a 400x400 view becomes
    // 400x200 at y 100.
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!FMissingFile.isEmpty()) {
        // The mark is 120x96, centred horizontally with its top 70 pixels above the middle; the
        // file name starts 14 pixels below it.
        const QRect mark(width() / 2 - 60, height() / 2 - 70, 120, 96);
        DrawBrokenPicture(painter, mark, QColor(150, 150, 150), QColor(226, 120, 110));
        const QRect text(8, mark.bottom() + 14, width() - 16, 44);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("File missing\n%1")
                             .arg(painter.fontMetrics().elidedText(QFileInfo(FMissingFile).fileName(), Qt::ElideMiddle,
                                                                   text.width())));
        return;
    }
    if (FPicture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), FPicture);
}
