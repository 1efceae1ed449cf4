#pragma once

#include "support/Exceptions.h"

#include <QString>
#include <chrono>
#include <functional>

class EDownloadError : public Exception
{
    using Exception::Exception;
};

inline const QString DownloadAdvice = QStringLiteral("Please check the validity of URL and try again.");

struct TDownloadOptions
{
    // Received and total byte counts; the total is 0 while unknown.
    std::function<void(qint64 received, qint64 total)> Progress;
    // Polled while the transfer runs; true stops it.
    std::function<bool()> Cancelled;
    std::chrono::seconds ConnectTimeout{20};
    // A transfer that receives nothing for this long fails.
    std::chrono::seconds StallTimeout{30};
    // A transfer still running after this long fails, however slowly the bytes keep coming.
    std::chrono::seconds TotalTimeout{600};
    // An answer larger than this many bytes fails as soon as it shows; 0 is no limit.
    qint64 MaxBytes = 0;
};

// Downloads an http or https address into the file, replacing it only when the whole download arrived.
// On failure returns false, or with raiseOnError raises EDownloadError ("<reason>\r\n" + DownloadAdvice);
// a cancelled download raises EAbort instead.
bool DownloadURL(const QString &url, const QString &file, bool raiseOnError, const TDownloadOptions &options = {});
