#pragma once

#include <QObject>

// Lets an editable combo take only the digits "0" to "9" as typed text; editing keys still work.
class TDigitKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
