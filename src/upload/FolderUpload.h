#pragma once

#include "RemoteFolder.h"

#include <functional>

struct TUploadProgress
{
    int FilesDone = 0;
    int FilesTotal = 0;
    qint64 BytesDone = 0;
    qint64 BytesTotal = 0;
    // The file on its way, relative to the folder.
    QString File;
    // While the folder is compared with the last upload: FilesDone of FilesTotal files are read.
    bool Checking = false;
};

struct TUploadSummary
{
    int Sent = 0;
    int Removed = 0;
    qint64 BytesSent = 0;
};

// Where the manifest of the uploads to a target is kept: one file per target below the user's state folder.
QString UploadManifestFile(const QString &stateDir, const TUploadTarget &target);

// Brings the target's folder up to the local folder. It logs in (ESecretNeeded when the server asks for a
// secret and none was given), compares the folder with the record of what earlier uploads put there, sends
// only new and changed files (pages last), then removes the files earlier uploads put there that the folder
// no longer has; nothing else on the server is touched. Each file is recorded as it is done (see
// TUploadRecord), so a broken, cancelled or killed upload goes on where it stopped when run again.
// `options.Cancelled` is asked while the folder is read as well as during the transfers.
TUploadSummary UploadFolder(const QString &folder, const TUploadTarget &target, const QString &manifestFile,
                            const TRemoteOptions &options,
                            const std::function<void(const TUploadProgress &)> &progress = {});
