/*
 * Consumes key presses whose text starts with a printable character, unless the text is a single
 * digit 0 to 9. Keys with no printable text, and all other events, pass on.
 */
#include "DigitKeyFilter.h"

#include <QKeyEvent>

bool TDigitKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent *>(event)->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint();
    return typed && !(text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9');
}
