/*
 * An application-wide event filter that quits on any key or mouse-button press, swallowing the
 * event, and on pointer movement more than 8 pixels, by Manhattan distance, from the first
 * position reported.
 */
#include "ScreensaverEnd.h"

#include <QApplication>
#include <QMouseEvent>

namespace {
// Pixels the pointer may drift before it counts as a move.
constexpr int MoveThreshold = 8;
} // namespace

TScreensaverEnd::TScreensaverEnd(QApplication &app) : FApp(app)
{
    app.installEventFilter(this);
}

bool TScreensaverEnd::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        FApp.quit();
        return true;
    case QEvent::MouseMove: {
        const QPoint position = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // Starting at (100,100), a move to (105,104) is 9 away and quits; one to (104,104) is 8
        // away and does not.
        if (!FFirstPosition)
            FFirstPosition = position;
        else if ((position - *FFirstPosition).manhattanLength() > MoveThreshold)
            FApp.quit();
        return false;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
