#include "FolderUpload.h"

#include "UploadPlan.h"
#include "platform/AppPaths.h"
#include "support/Exceptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>

QString UploadManifestFile(const QString &stateDir, const TUploadTarget &target)
{
    const QByteArray key = QCryptographicHash::hash(UploadTargetKey(target).toUtf8(), QCryptographicHash::Sha256);
    return WithTrailingSeparator(stateDir) + QStringLiteral("Uploads/") + QString::fromLatin1(key.toHex().left(32)) +
           QStringLiteral(".json");
}

TUploadSummary UploadFolder(const QString &folder, const TUploadTarget &target, const QString &manifestFile,
                            const TRemoteOptions &options, const std::function<void(const TUploadProgress &)> &progress)
{
    const QString targetKey = UploadTargetKey(target);
    const TFolderManifest local = HashFolder(folder);
    TFolderManifest uploaded = ReadManifestFile(manifestFile);
    const TUploadPlan plan = PlanUpload(local, uploaded);
    TUploadProgress state;
    state.FilesTotal = int(plan.Sends.size() + plan.Removals.size());
    state.BytesTotal = plan.SendBytes;
    // A cancel between files leaves every file whole.
    const auto report = [&] {
        if (progress)
            progress(state);
        if (options.Cancelled && options.Cancelled())
            throw EAbort(QStringLiteral("The upload was cancelled."));
    };
    TRemoteOptions remoteOptions = options;
    // The requests after a file's data (its rename) count from 0 again.
    qint64 fileSent = 0;
    remoteOptions.Sent = [&](qint64 sent) {
        fileSent = std::max(fileSent, sent);
        TUploadProgress now = state;
        now.BytesDone += fileSent;
        if (progress)
            progress(now);
    };
    TRemoteFolder remote(target, remoteOptions);
    TUploadSummary summary;
    const QDir root(folder);
    for (const QString &path : plan.Sends) {
        state.File = path;
        fileSent = 0;
        report();
        remote.Send(root.filePath(path), path);
        uploaded[path] = local.at(path);
        WriteManifestFile(manifestFile, targetKey, uploaded);
        ++state.FilesDone;
        state.BytesDone += local.at(path).Size;
        ++summary.Sent;
        summary.BytesSent += local.at(path).Size;
    }
    for (const QString &path : plan.Removals) {
        state.File = path;
        report();
        remote.Remove(path);
        uploaded.erase(path);
        WriteManifestFile(manifestFile, targetKey, uploaded);
        ++state.FilesDone;
        ++summary.Removed;
    }
    state.File.clear();
    if (progress)
        progress(state);
    return summary;
}
