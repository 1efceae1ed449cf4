#pragma once

#include "UploadTarget.h"

#include <QSet>
#include <functional>
#include <memory>

struct TRemoteOptions
{
    // The password, or the passphrase of the SSH key; empty when none is needed.
    QString Secret;
    QString KnownHostsFile;
    // The fingerprint of an unknown host key the user accepted.
    QString AcceptedHostKey;
    std::function<bool()> Cancelled;
    // The bytes of the current file sent so far.
    std::function<void(qint64)> Sent;
};

// One connection to the remote folder of an upload target, kept open from one file to the next.
// Every file arrives under a temporary name in its folder and takes its own name when it is complete, so
// a broken or cancelled transfer leaves at most that temporary file. A failure raises Exception, a
// cancel EAbort.
class TRemoteFolder
{
public:
    TRemoteFolder(const TUploadTarget &target, TRemoteOptions options);
    ~TRemoteFolder();

    // Sends the local file as `path`, relative to the target's folder with "/" between names.
    void Send(const QString &localFile, const QString &path);
    // Removes the file; one that is already gone is no failure.
    void Remove(const QString &path);

    // The name a file has while it is on its way.
    static QString TemporaryPath(const QString &path);

    struct TState;

private:
    std::unique_ptr<TState> F;
};
