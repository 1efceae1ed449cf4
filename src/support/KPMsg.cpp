#include "KPMsg.h"

#include <QCoreApplication>
#include <QThread>

namespace {
void DeliverNow(QObject *target, int id, qintptr wParam, qintptr lParam, const QString &text, bool hasText)
{
    if (!target)
        return;
    if (QThread::currentThread() == target->thread()) {
        TKPMessage message(id, wParam, lParam, text, hasText);
        QCoreApplication::sendEvent(target, &message);
        return;
    }
    // The worker waits here until the receiver's thread has handled the message.
    QMetaObject::invokeMethod(
        target,
        [=] {
            TKPMessage message(id, wParam, lParam, text, hasText);
            QCoreApplication::sendEvent(target, &message);
        },
        Qt::BlockingQueuedConnection);
}
} // namespace

void PostKPMessage(QObject *target, int id, qintptr wParam, qintptr lParam)
{
    if (target)
        QCoreApplication::postEvent(target, new TKPMessage(id, wParam, lParam));
}

void PostKPMessage(QObject *target, int id, const QString &text, qintptr wParam)
{
    if (target)
        QCoreApplication::postEvent(target, new TKPMessage(id, wParam, 0, text, true));
}

void SendKPMessage(QObject *target, int id, const QString &text, qintptr wParam)
{
    DeliverNow(target, id, wParam, 0, text, true);
}

void SendKPMessage(QObject *target, int id, qintptr wParam, qintptr lParam)
{
    DeliverNow(target, id, wParam, lParam, {}, false);
}
