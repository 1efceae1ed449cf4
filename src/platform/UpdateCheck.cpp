/*
 * Checks for a newer version by downloading two small files, an ini that names the newest version
 * and a release-notes text, from a fixed folder on a configured server. UpdateDownloads pairs each
 * remote address with a local path. TUpdateFetch downloads them in order on a background job,
 * removes each finished one from FPending, and on completion reads the files into a TResult passed
 * to the caller's callback. An empty server address gives an empty list, which the fetch reports
 * as its own failure.
 */
#include "UpdateCheck.h"

#include "AppPaths.h"
#include "IUtils.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

namespace {
const QString RemoteFolder = QStringLiteral("/download/update/kpw/");

QString RemoteUrl(const QString &serverUrl, const QString &name)
{
    QUrl url(serverUrl.trimmed());
    QString path = url.path();
    // Trailing slashes are cut so the joined path has a single slash: a server path "/base/" gives
    // "/base/download/update/kpw/" followed by the name.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + RemoteFolder + name);
    return url.toString(QUrl::FullyEncoded);
}

QStringList ReadLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // Windows line ends are reduced to LF so no line keeps a trailing carriage return.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}
} // namespace

QList<TUpdateDownload> UpdateDownloads(const QString &serverUrl, const QString &folder)
{
    if (serverUrl.trimmed().isEmpty())
        return {};
    const QString base = WithTrailingSeparator(folder);
    return {{RemoteUrl(serverUrl, UpdateIniFile), base + UpdateIniFile},
            {RemoteUrl(serverUrl, WhatsNewFile), base + WhatsNewFile}};
}

QString ReadUpdateServer(const QString &urlConfigFile)
{
    return ReadIniString(urlConfigFile, QStringLiteral("CorvaneURL"), QStringLiteral("UpdateServer"), {}).trimmed();
}

QString ReadNewestVersion(const QString &updateIni)
{
    return ReadIniString(updateIni, QStringLiteral("Version"), QStringLiteral("Version"), {}).trimmed();
}

bool IsNewerVersion(const QString &current, const QString &newest)
{
    if (newest.trimmed().isEmpty())
        return false;
    try {
        // Only a result of 1 counts as newer. An equal or older version, an empty newest version
        // or one that fails to convert all give false, so a bad file never prompts an update.
        return CompareVersions(newest, current) == 1;
    } catch (const EConvertError &error) {
        LogError(QStringLiteral("%1 Update check: %2").arg(LogTag, error.Message()));
        return false;
    }
}

TUpdateFetch::TUpdateFetch(QList<TUpdateDownload> pending, QString notesFile, QString versionFile)
    : FPending(std::move(pending)), FHasServer(!FPending.isEmpty()), FNotesFile(std::move(notesFile)),
      FVersionFile(std::move(versionFile))
{
}

void TUpdateFetch::Start(std::function<void(const TResult &)> finished)
{
    FFinished = std::move(finished);
    // One run at a time, so the job that ends is the current one.
    TBackgroundJob<int>::THandlers handlers{[this](int) { FPending.removeFirst(); },
                                            [this](int percent) {
                                                if (FProgress)
                                                    FProgress(percent);
                                            },
                                            [this] { Finish(*FJob); }};
    FJob = std::make_unique<TBackgroundJob<int>>(std::move(handlers));
    // The worker gets copies of the list and options, so it never touches members that the
    // handlers change on the other thread.
    FJob->Start([downloads = FPending, options = FOptions](TJobContext<int> &context) {
        const qsizetype count = downloads.size();
        for (qsizetype index = 0; index < count && !context.StopRequested(); ++index) {
            TDownloadOptions step = options;
            step.MaxBytes = MaxUpdateFileBytes;
            step.Cancelled = [&context] { return context.StopRequested(); };
            step.Progress = [&context, index, count](qint64 received, qint64 total) {
                if (total > 0)
                    context.SetProgress(int(std::lround((index * 100.0 + received * 100.0 / total) / count)));
            };
            // A download that fails or exceeds MaxUpdateFileBytes is taken here to end the job
            // with a failure, so later files are not fetched.
            DownloadURL(downloads[index].Url, downloads[index].File, true, step);
            context.AddResult(int(index));
        }
    });
}

void TUpdateFetch::Finish(const TBackgroundJob<int> &job)
{
    TResult result;
    // A job failure is reported as it is; only a clean run goes on to read the files.
    if (!job.Failure().isEmpty())
        result.Failure = job.Failure();
    else
        result = ReadFetched();
    if (!result.Succeeded)
        LogError(QStringLiteral("%1 Update check failed: %2").arg(LogTag, result.Failure));
    // Kept by value: the handler may start the next run, which replaces it.
    const auto finished = FFinished;
    if (finished)
        finished(result);
}

TUpdateFetch::TResult TUpdateFetch::ReadFetched() const
{
    TResult result;
    // The checks run in order and the first that applies sets the failure. Remaining entries in
    // FPending mean the run was stopped before every file arrived.
    if (!FHasServer)
        result.Failure = QStringLiteral("The address of the update server is not set.");
    else if (!FPending.isEmpty())
        result.Failure = QStringLiteral("The download was stopped.");
    else if (!QFileInfo::exists(FNotesFile))
        result.Failure = QStringLiteral("There are no release notes.");
    else if (QFileInfo(FNotesFile).size() > MaxUpdateFileBytes || QFileInfo(FVersionFile).size() > MaxUpdateFileBytes)
        result.Failure = QStringLiteral("The update files are larger than %1 bytes.").arg(MaxUpdateFileBytes);
    if (!result.Failure.isEmpty())
        return result;
    try {
        result.Notes = ReadLines(FNotesFile);
        result.NewestVersion = ReadNewestVersion(FVersionFile);
        result.Succeeded = true;
    } catch (const Exception &error) {
        result.Failure = error.Message();
    }
    return result;
}
