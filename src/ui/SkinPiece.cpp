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

void TTitleDragPiece::mousePressEvent(QMouseEvent *event)
{
    const bool starts =
        event->button() == Qt::LeftButton && TitleDragAllowed(qRound(event->position().y()), window()->isMaximized());
    FDrag = starts ? TDrag::Pressed : TDrag::None;
    FPressGlobal = event->globalPosition().toPoint();
    FWindowAtPress = window()->pos();
}

// The system move is asked for once per press: asking again while the window manager moves the window
// makes it jump. The window system places the move by where it believes the window is; until it has told
// the window where the manager put it, that is the wrong place and the window would be thrown off by its
// own position, so then the window follows the pointer by hand.
void TTitleDragPiece::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || FDrag == TDrag::None || FDrag == TDrag::BySystem)
        return;
    if (FDrag == TDrag::Pressed) {
        emit systemMoveRequested();
        QWindow *handle = window()->windowHandle();
        const bool placeKnown = handle && handle->position() == window()->pos();
        FDrag = placeKnown && handle->startSystemMove() ? TDrag::BySystem : TDrag::ByHand;
        if (FDrag == TDrag::BySystem)
            return;
    }
    window()->move(FWindowAtPress + event->globalPosition().toPoint() - FPressGlobal);
}

void TTitleDragPiece::mouseReleaseEvent(QMouseEvent *)
{
    FDrag = TDrag::None;
}

void TTitleDragPiece::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && qRound(event->position().y()) <= TitleDragLimit)
        emit titleDoubleClicked();
}
