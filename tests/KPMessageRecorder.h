#pragma once

#include "support/KPMsg.h"

#include <QObject>
#include <QStringList>
#include <functional>

// Stands in for a window that receives the program's messages: notes each one as a line of text.
class TKPMessageRecorder : public QObject
{
public:
    using TFormat = std::function<QString(const TKPMessage &)>;
    explicit TKPMessageRecorder(TFormat format) : FFormat(std::move(format)) {}

    QStringList Seen;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() < QEvent::User)
            return QObject::event(event);
        Seen << FFormat(*static_cast<TKPMessage *>(event));
        return true;
    }

private:
    TFormat FFormat;
};
