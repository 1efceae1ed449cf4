#pragma once

#include <QList>
#include <QString>

// One argument of a request between host and editor screen, sent as a `string` or a `number` element.
struct TCallArg
{
    TCallArg(const QString &text) : Text(text) {}
    TCallArg(const char *text) : Text(QString::fromUtf8(text)) {}
    TCallArg(int value) : IsNumber(true), Text(QString::number(value)) {}
    TCallArg(qint64 value) : IsNumber(true), Text(QString::number(value)) {}
    TCallArg(quint32 value) : IsNumber(true), Text(QString::number(value)) {}

    bool IsNumber = false;
    QString Text;
};

// Builds the request text of a call with its arguments in order.
QString BuildRequest(const QString &name, const QList<TCallArg> &arguments);
