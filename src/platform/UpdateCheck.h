#pragma once

#include "DownloadURL.h"
#include "support/BackgroundJob.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

inline const QString UpdateIniFile = QStringLiteral("update.ini");
inline const QString WhatsNewFile = QStringLiteral("whats new.xml");
inline const QString UpdateFailedText = QStringLiteral("Failed to download updated information.");
// The update files are a few lines of text: a larger answer fails the check rather than fill the memory.
inline constexpr qint64 MaxUpdateFileBytes = 1024 * 1024;

struct TUpdateDownload
{
    QString Url;
    QString File;
};

// The two files of the update server at `serverUrl`, stored in `folder`; none when the address is empty.
QList<TUpdateDownload> UpdateDownloads(const QString &serverUrl, const QString &folder);
// The update server's base address: "URL.cfg", [CorvaneURL] UpdateServer; empty when missing.
QString ReadUpdateServer(const QString &urlConfigFile);
// [Version] Version of "update.ini"; empty when missing.
QString ReadNewestVersion(const QString &updateIni);
// True when `newest` names a later version than `current`. A text that is not a dotted version is
// logged and counts as no update.
bool IsNewerVersion(const QString &current, const QString &newest);

// Downloads the pending update files on a thread of its own, in order, and then reads them. Files
// already fetched are not fetched again, so a second run only re-reads them. Whatever the options, a file
// larger than MaxUpdateFileBytes fails the fetch.
class TUpdateFetch
{
public:
    struct TResult
    {
        bool Succeeded = false;
        QString Failure;
        QString NewestVersion;
        QStringList Notes;
    };

    TUpdateFetch(QList<TUpdateDownload> pending, QString notesFile, QString versionFile);

    void SetOptions(const TDownloadOptions &options) { FOptions = options; }
    // Progress over all pending downloads, 0..100.
    void SetProgressHandler(std::function<void(int)> handler) { FProgress = std::move(handler); }
    // Starts the downloads; `finished` follows on the owner's thread.
    void Start(std::function<void(const TResult &)> finished);
    bool Running() const { return FJob && FJob->Running(); }
    void Wait()
    {
        if (FJob)
            FJob->Wait();
    }
    const QList<TUpdateDownload> &Pending() const { return FPending; }

private:
    TResult ReadFetched() const;
    void Finish(const TBackgroundJob<int> &job);

    QList<TUpdateDownload> FPending;
    // Without a server address the check fails, whatever an earlier run left behind.
    bool FHasServer;
    QString FNotesFile;
    QString FVersionFile;
    TDownloadOptions FOptions;
    std::function<void(int)> FProgress;
    std::function<void(const TResult &)> FFinished;
    // The current run; its end handler may start the next one, which replaces it.
    std::unique_ptr<TBackgroundJob<int>> FJob;
};
