#include "PictureView.h"

#include <QPainter>

TPictureView::TPictureView(QWidget *parent) : QWidget(parent)
{
}

void TPictureView::SetPicture(const QImage &picture)
{
    FPicture = picture;
    update();
}

QRect TPictureView::PictureRect() const
{
    QSize size = FPicture.size();
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TPictureView::paintEvent(QPaintEvent *)
{
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), FPicture);
}
