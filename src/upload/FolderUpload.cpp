/*
 * Runs one upload from start to end: UploadFolder connects a TRemoteFolder, hashes the local
 * folder, plans against TUploadRecord's files, then sends and removes one file at a time, telling
 * the record about each file as soon as the server call for it returns. One TUploadProgress,
 * state, carries the totals. The per-file Sent callback reports a copy of it topped up with the
 * bytes of the file in flight, so no file is counted twice. The same stop predicate is handed to
 * the hashing, the record and, through options.Cancelled, the transfers.
 */
#include "FolderUpload.h"

#include "UploadPlan.h"
#include "UploadRecord.h"
#include "platform/AppPaths.h"
#include "support/Exceptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>

QString UploadManifestFile(const QString &stateDir, const TUploadTarget &target)
{
    // Hashing gives every target a file name of the same form whatever characters its key holds:
    // the first 32 of the 64 hex digits (128 bits), then ".json".
    const QByteArray key = QCryptographicHash::hash(UploadTargetKey(target).toUtf8(), QCryptographicHash::Sha256);
    return WithTrailingSeparator(stateDir) + QStringLiteral("Uploads/") + QString::fromLatin1(key.toHex().left(32)) +
           QStringLiteral(".json");
}

TUploadSummary UploadFolder(const QString &folder, const TUploadTarget &target, const QString &manifestFile,
                            const TRemoteOptions &options, const std::function<void(const TUploadProgress &)> &progress)
{
    TUploadProgress state;
    const auto tell = [&](const TUploadProgress &now) {
        if (progress)
            progress(now);
    };
    // An unset Cancelled callback means the upload is never stopped.
    const std::function<bool()> stopRequested = [&] { return options.Cancelled && options.Cancelled(); };
    // A cancel between files leaves every file whole.
    const auto report = [&] {
        tell(state);
        if (stopRequested())
            throw EAbort(QStringLiteral("The upload was cancelled."));
    };
    TRemoteOptions remoteOptions = options;
    // The requests after a file's data (its rename) count from 0 again.
    qint64 fileSent = 0;
    // The maximum keeps the bytes of the current file from falling back: e.g. after 5000 bytes,
    // the rename's request reports 0 and fileSent stays 5000.
    remoteOptions.Sent = [&](qint64 sent) {
        fileSent = std::max(fileSent, sent);
        // A copy is reported, so state.BytesDone grows only once a file is done: e.g. 2,000,000
        // bytes of earlier files plus 300,000 of this one shows 2,300,000.
        TUploadProgress now = state;
        now.BytesDone += fileSent;
        tell(now);
    };
    TRemoteFolder remote(target, remoteOptions);
    TUploadRecord record(manifestFile, UploadTargetKey(target), stopRequested);
    remote.Connect();
    TUploadProgress checking;
    checking.Checking = true;
    const TFolderManifest local = HashFolder(folder, stopRequested, [&](int done, int total) {
        checking.FilesDone = done;
        checking.FilesTotal = total;
        tell(checking);
    });
    const TUploadPlan plan = PlanUpload(local, record.Files());
    // A name the server cannot take stops the upload before anything is sent.
    for (const QStringList *paths : {&plan.Sends, &plan.Removals})
        for (const QString &path : *paths)
            remote.CheckPath(path);
    state.FilesTotal = int(plan.Sends.size() + plan.Removals.size());
    state.BytesTotal = plan.SendBytes;
    TUploadSummary summary;
    const QDir root(folder);
    // report() runs before each send, so a cancel falls between files and the summary counts only
    // files whose send returned.
    for (const QString &path : plan.Sends) {
        state.File = path;
        fileSent = 0;
        report();
        remote.Send(root.filePath(path), path);
        // Recording at once lets a rerun skip this file even when a later file fails.
        record.Sent(path, local.at(path));
        ++state.FilesDone;
        state.BytesDone += local.at(path).Size;
        ++summary.Sent;
        summary.BytesSent += local.at(path).Size;
    }
    for (const QString &path : plan.Removals) {
        state.File = path;
        report();
        remote.Remove(path);
        record.Removed(path);
        ++state.FilesDone;
        ++summary.Removed;
    }
    // Reached only when every send and removal returned; any exception leaves before this.
    record.Compact();
    state.File.clear();
    tell(state);
    return summary;
}
