/*
 * Downloads one web address into a file with libcurl. DownloadURL opens a QSaveFile, and Transfer
 * drives one easy handle. The two callbacks share a TTransfer that holds the target, the caller's
 * options and flags that tell a size limit or a cancellation apart from other failures. Only a
 * complete transfer is committed; on any failure the partial file is discarded, the failure is
 * logged, and false is returned or an exception raised.
 */
#include "DownloadURL.h"

#include "Version.h"
#include "support/ZelLog.h"

#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {
const QString CancelledText = QStringLiteral("Operation was cancelled.");

void InitialiseCurlOnce()
{
    static std::once_flag once;
    // curl_global_init must run before any easy handle is made; call_once runs it exactly once,
    // however many downloads start.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TTransfer
{
    QSaveFile *Target;
    const TDownloadOptions *Options;
    bool WasCancelled = false;
    bool TooLarge = false;
};

size_t WriteReceived(char *data, size_t size, size_t count, void *context)
{
    auto *transfer = static_cast<TTransfer *>(context);
    const qint64 bytes = qint64(size * count);
    const qint64 limit = transfer->Options->MaxBytes;
    // Returning less than size*count makes libcurl stop with CURLE_WRITE_ERROR, and TooLarge lets
    // Transfer report the limit instead. Example: with limit 1000 and 900 bytes written, a
    // 200-byte chunk gives 1100 > 1000 and stops.
    if (limit > 0 && transfer->Target->pos() + bytes > limit) {
        transfer->TooLarge = true;
        return 0;
    }
    return transfer->Target->write(data, bytes) == bytes ? size * count : 0;
}

QString TooLargeText(qint64 limit)
{
    return QStringLiteral("The answer is larger than %1 bytes.").arg(limit);
}

int ReportProgress(void *context, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<TTransfer *>(context);
    // A non-zero return aborts the transfer; DownloadURL checks this flag, not the curl code, to
    // treat it as a cancellation.
    if (transfer->Options->Cancelled && transfer->Options->Cancelled()) {
        transfer->WasCancelled = true;
        return 1;
    }
    // curl's download total stays 0 until the size is known; the upload counts are ignored.
    if (transfer->Options->Progress)
        transfer->Options->Progress(received, total);
    return 0;
}

struct TCurlDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

QString SafeForLog(const QString &url)
{
    return QUrl(url).toDisplayString(QUrl::RemoveUserInfo);
}

// Runs the transfer; returns the failure text, empty on success.
QString Transfer(const QString &url, TTransfer &transfer)
{
    std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
    if (!curl)
        return QStringLiteral("The download could not be started.");
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    const QByteArray agent = QByteArrayLiteral("Pictavo/") + PictavoVersionText;
    CURL *handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    // Only web addresses: a download must never read local files or talk other protocols, also after a redirect.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    // FAILONERROR turns an HTTP status of 400 or above into a failure instead of saving the error
    // page.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(transfer.Options->ConnectTimeout.count()));
    // A speed below 1 byte per second, held for StallTimeout seconds, fails the transfer; this is
    // how StallTimeout is enforced.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(transfer.Options->StallTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(transfer.Options->TotalTimeout.count()));
    if (transfer.Options->MaxBytes > 0)
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.Options->MaxBytes));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteReceived);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_OK)
        return {};
    // Checked before the write error because WriteReceived's refusal also surfaces as
    // CURLE_WRITE_ERROR.
    if (result == CURLE_FILESIZE_EXCEEDED || transfer.TooLarge)
        return TooLargeText(transfer.Options->MaxBytes);
    if (result == CURLE_WRITE_ERROR)
        return QStringLiteral("Cannot write \"%1\": %2")
            .arg(transfer.Target->fileName(), transfer.Target->errorString());
    // Uses curl's specific message when it filled the buffer, and otherwise the generic text for
    // the code.
    return QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result));
}
} // namespace

bool DownloadURL(const QString &url, const QString &file, bool raiseOnError, const TDownloadOptions &options)
{
    InitialiseCurlOnce();
    QSaveFile target(file);
    TTransfer transfer{&target, &options};
    QString failure;
    if (!target.open(QIODevice::WriteOnly))
        failure = QStringLiteral("Cannot write \"%1\": %2").arg(file, target.errorString());
    else
        failure = Transfer(url, transfer);
    if (failure.isEmpty() && !target.commit())
        failure = QStringLiteral("Cannot write \"%1\": %2").arg(file, target.errorString());
    if (failure.isEmpty())
        return true;
    // Discards the partial file, so an existing file of that name is left as it was.
    target.cancelWriting();
    if (transfer.WasCancelled) {
        LogInfo(QStringLiteral("%1 Download cancelled: %2").arg(LogTag, SafeForLog(url)));
        if (raiseOnError)
            throw EAbort(CancelledText);
        return false;
    }
    LogError(QStringLiteral("%1 Download of %2 failed: %3").arg(LogTag, SafeForLog(url), failure));
    if (raiseOnError)
        throw EDownloadError(failure + QStringLiteral("\r\n") + DownloadAdvice);
    return false;
}
