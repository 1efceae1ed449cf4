#pragma once

#include <QString>

// Shows the text of a failure that ended a call; the application shows it in its error box.
class IErrorReporter
{
public:
    virtual ~IErrorReporter() = default;
    virtual void ReportError(const QString &message) = 0;
};
