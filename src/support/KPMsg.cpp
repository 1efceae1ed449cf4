/*
 * Posts messages as queued Qt events. A null target drops the message without creating an event.
 */
#include "KPMsg.h"

#include <QCoreApplication>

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
