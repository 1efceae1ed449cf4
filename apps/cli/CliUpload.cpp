/*
 * Parses the --upload options, logs in to the target once to settle which secret works, and later
 * brings the remote folder up to the published one. A secret from the environment is used first.
 * The desktop's secret store is read only when the server raises ESecretNeeded and no secret was
 * given. Every connect and upload gets fresh TRemoteOptions that carry the current secret, the
 * user's known-hosts file and a cancel check tied to Ctrl+C. An unknown host key becomes an error
 * naming the fingerprint to pass with --accept-host-key. An abort goes through CheckCliInterrupt
 * before being rethrown.
 */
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

namespace {
// Options are rebuilt from the arguments on every call, so the second Connect in
// ReadCliUploadSecret sees the secret that TakeStoredSecret has just filled in.
TRemoteOptions Options(const TCliUploadArgs &upload)
{
    TRemoteOptions options;
    options.Secret = upload.Secret;
    options.KnownHostsFile = UserKnownHostsFile();
    options.AcceptedHostKey = upload.AcceptedHostKey;
    // Polled during connects and transfers, so Ctrl+C can stop a long upload.
    options.Cancelled = [] { return CliInterrupted(); };
    return options;
}

void RefuseSecretInClear(const TCliUploadArgs &upload)
{
    // Callers run this only after a secret has been set, so a clear-text target used without any
    // password is never refused here.
    if (SendsSecretInClear(upload.Target) && !upload.InsecureOk)
        throw Exception(QStringLiteral("%1 sends the password without encryption, so anyone on the way can read "
                                       "it. Use sftp://, ftpes://, ftps:// or https://, or give --insecure-ok to "
                                       "send it anyway.")
                            .arg(UploadUrl(upload.Target).toDisplayString()));
}

// The server asked for a secret: the desktop's secret store is asked now, and only now.
void TakeStoredSecret(TCliUploadArgs &upload, const ESecretNeeded &asked)
{
    // The store is looked up under the target's key. A failed read and a missing entry both end
    // the command, with the server's request placed in front of the reason.
    const TUploadSecret stored = ReadUploadSecret(UploadTargetKey(upload.Target));
    if (!stored.Failure.isEmpty())
        throw Exception(asked.Message() + QLatin1Char(' ') + stored.Failure);
    if (!stored.Found)
        throw Exception(asked.Message() + QStringLiteral(" Give it in the environment variable %1, or keep it in the "
                                                         "desktop's secret store with the upload dialog.")
                                              .arg(QLatin1String(UploadSecretVariable)));
    upload.Secret = stored.Secret;
    // A stored secret has to pass the same clear-text check as one from the environment.
    RefuseSecretInClear(upload);
}

[[noreturn]] void ThrowUnknownHostKey(const EUnknownHostKey &error)
{
    throw Exception(error.Message() +
                    QStringLiteral(" To accept it, run again with --accept-host-key %1").arg(error.Fingerprint()));
}
} // namespace

void ReadCliUploadSecret(TCliUploadArgs &upload)
{
    // A variable that is set but empty leaves Secret empty, so the stored secret can still be
    // asked for below.
    if (qEnvironmentVariableIsSet(UploadSecretVariable)) {
        upload.Secret = qEnvironmentVariable(UploadSecretVariable);
        RefuseSecretInClear(upload);
    }
    // The outer try also covers the second Connect, so host-key and abort errors from the retry
    // are reported the same way.
    try {
        try {
            TRemoteFolder(upload.Target, Options(upload)).Connect();
        } catch (const ESecretNeeded &asked) {
            // When a secret was already given and the server still asks for one, the stored secret
            // does not replace it and the request goes up unchanged.
            if (!upload.Secret.isEmpty())
                throw;
            TakeStoredSecret(upload, asked);
            TRemoteFolder(upload.Target, Options(upload)).Connect();
        }
    } catch (const EUnknownHostKey &error) {
        ThrowUnknownHostKey(error);
    } catch (const EAbort &) {
        // CheckCliInterrupt runs first; the abort is rethrown only if that call returns.
        CheckCliInterrupt();
        throw;
    }
}

TCliUploadArgs TakeUploadArgs(QStringList &args)
{
    TCliUploadArgs upload;
    // Each TakeOption removes its option and value from args, so the remaining arguments reach the
    // command without them.
    upload.Target.Address = TakeOption(args, QStringLiteral("--upload"));
    upload.Target.User = TakeOption(args, QStringLiteral("--upload-user"));
    const QString key = TakeOption(args, QStringLiteral("--upload-key"));
    if (!key.isEmpty())
        upload.Target.KeyFile = QFileInfo(key).absoluteFilePath();
    upload.AcceptedHostKey = TakeOption(args, QStringLiteral("--accept-host-key"));
    // Any number of occurrences of the flag sets it, and all of them are removed.
    upload.InsecureOk = args.removeAll(QStringLiteral("--insecure-ok")) > 0;
    // The companion options without --upload are an error rather than being silently ignored.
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
    const TRemoteOptions options = Options(upload);
    // The manifest file for this target is kept in the user's STATE folder and passed on to
    // UploadFolder.
    const QString manifest = UploadManifestFile(UserFolder("STATE"), upload.Target);
    TConsoleProgress progress(QStringLiteral("Uploading"));
    TUploadSummary summary;
    try {
        summary = UploadFolder(folder, upload.Target, manifest, options, [&](const TUploadProgress &now) {
            // While files are only being compared, the bar stays at 0% and the detail counts the
            // files compared.
            if (now.Checking)
                return progress.Update(0,
                                       QStringLiteral("%1/%2 files compared").arg(now.FilesDone).arg(now.FilesTotal));
            // Percent is taken from bytes when a byte total is known, otherwise from files,
            // otherwise it is 100. For example, 3 MB of 12 MB gives 25, and 3 of 4 files with no
            // byte total gives 75.
            const int percent = now.BytesTotal > 0 ? int(now.BytesDone * 100 / now.BytesTotal)
                                                   : (now.FilesTotal > 0 ? now.FilesDone * 100 / now.FilesTotal : 100);
            progress.Update(percent, QStringLiteral("%1/%2 files").arg(now.FilesDone).arg(now.FilesTotal));
        });
    } catch (const EUnknownHostKey &error) {
        // The bar's line is ended before the error is raised, so the message starts on a line of
        // its own.
        progress.Finish();
        ThrowUnknownHostKey(error);
    } catch (const EAbort &) {
        progress.Finish();
        CheckCliInterrupt();
        throw;
    }
    progress.Finish();
    // The summary goes to stderr, like the progress bar.
    std::fprintf(stderr, "Uploaded %d files (%lld bytes), removed %d.\n", summary.Sent,
                 static_cast<long long>(summary.BytesSent), summary.Removed);
}
