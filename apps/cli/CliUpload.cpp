#include "CliUpload.h"

#include "CliCommand.h"
#include "CliInterrupt.h"
#include "CliWorkingFolder.h"
#include "ConsoleProgress.h"

#include "platform/AppPaths.h"
#include "upload/FolderUpload.h"
#include "upload/HostKeys.h"
#include "upload/UploadSecret.h"

#include <QFileInfo>
#include <cstdio>

void ReadCliUploadSecret(TCliUploadArgs &upload)
{
    const TUploadSecret secret = ReadUploadSecret(UploadTargetKey(upload.Target));
    if (!secret.Failure.isEmpty()) {
        if (upload.Target.KeyFile.isEmpty())
            throw Exception(secret.Failure);
        std::fprintf(stderr, "%s The key is used without a passphrase.\n", qPrintable(secret.Failure));
    }
    if (secret.Found && SendsSecretInClear(upload.Target) && !upload.InsecureOk)
        throw Exception(QStringLiteral("%1 sends the password without encryption, so anyone on the way can read "
                                       "it. Use sftp://, ftps:// or https://, or give --insecure-ok to send it "
                                       "anyway.")
                            .arg(UploadUrl(upload.Target).toDisplayString()));
    upload.Secret = secret.Secret;
}

TCliUploadArgs TakeUploadArgs(QStringList &args)
{
    TCliUploadArgs upload;
    upload.Target.Address = TakeOption(args, QStringLiteral("--upload"));
    upload.Target.User = TakeOption(args, QStringLiteral("--upload-user"));
    const QString key = TakeOption(args, QStringLiteral("--upload-key"));
    if (!key.isEmpty())
        upload.Target.KeyFile = QFileInfo(key).absoluteFilePath();
    upload.AcceptedHostKey = TakeOption(args, QStringLiteral("--accept-host-key"));
    upload.InsecureOk = args.removeAll(QStringLiteral("--insecure-ok")) > 0;
    if (!upload.Wanted() &&
        (!upload.Target.User.isEmpty() || !key.isEmpty() || !upload.AcceptedHostKey.isEmpty() || upload.InsecureOk))
        throw Exception(QStringLiteral("--upload-user, --upload-key, --accept-host-key and --insecure-ok go with "
                                       "--upload URL."));
    if (upload.Wanted())
        UploadUrl(upload.Target);
    return upload;
}

void UploadPublishedFolder(const QString &folder, const TCliUploadArgs &upload)
{
    TRemoteOptions options;
    options.Secret = upload.Secret;
    options.KnownHostsFile = UserKnownHostsFile();
    options.AcceptedHostKey = upload.AcceptedHostKey;
    options.Cancelled = [] { return CliInterrupted(); };
    const QString manifest = UploadManifestFile(UserFolder("STATE"), upload.Target);
    TConsoleProgress progress(QStringLiteral("Uploading"));
    TUploadSummary summary;
    try {
        summary = UploadFolder(folder, upload.Target, manifest, options, [&](const TUploadProgress &now) {
            const int percent = now.BytesTotal > 0 ? int(now.BytesDone * 100 / now.BytesTotal)
                                                   : (now.FilesTotal > 0 ? now.FilesDone * 100 / now.FilesTotal : 100);
            progress.Update(percent, QStringLiteral("%1/%2 files").arg(now.FilesDone).arg(now.FilesTotal));
        });
    } catch (const EUnknownHostKey &error) {
        progress.Finish();
        throw Exception(error.Message() +
                        QStringLiteral(" To accept it, run again with --accept-host-key %1").arg(error.Fingerprint()));
    } catch (const EAbort &) {
        progress.Finish();
        CheckCliInterrupt();
        throw;
    }
    progress.Finish();
    std::fprintf(stderr, "Uploaded %d files (%lld bytes), removed %d.\n", summary.Sent,
                 static_cast<long long>(summary.BytesSent), summary.Removed);
}
