#include "SkinPiece.h"

#include "TitleDrag.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

TSkinPiece::TSkinPiece(const QString &name, const QPixmap &pixmap, QWidget *parent) : QWidget(parent), FPixmap(pixmap)
{
    setObjectName(name);
}

void TSkinPiece::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), FPixmap);
}

void TTitleDragPiece::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (!TitleDragAllowed(qRound(event->position().y()), window()->isMaximized()))
        return;
    emit systemMoveRequested();
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void TTitleDragPiece::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && qRound(event->position().y()) <= TitleDragLimit)
        emit titleDoubleClicked();
}
