#include "PublishLog.h"

#include "support/ZelLog.h"

#include <QLoggingCategory>

// The category of the log's own mirror, which pictavo-cli turns off.
Q_LOGGING_CATEGORY(PublishDebug, "pictavo.log")

void LogPublishStep(const QString &text)
{
    qCDebug(PublishDebug).noquote() << LogTag + QLatin1Char(' ') + text;
}
