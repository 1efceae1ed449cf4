#pragma once

#include "UploadTarget.h"
#include "support/Exceptions.h"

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

// The server wants a password (or the key's passphrase) and none was given.
class ESecretNeeded : public Exception
{
    using Exception::Exception;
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

    // Logs in, and makes the target's folder when it is not there yet. A server that asks for a password
    // when none was given raises ESecretNeeded; one that refuses the given secret raises Exception.
    void Connect();
    // Raises Exception for a path this folder never sends or removes: one that is not plainly inside the
    // folder, or a name with a line break for an FTP server.
    void CheckPath(const QString &path) const;
    // Sends the local file as `path`, relative to the target's folder with "/" between names.
    void Send(const QString &localFile, const QString &path);
    // Removes the file, a path inside the folder; one that is already gone is no failure.
    void Remove(const QString &path);

    // The name a file has while it is on its way.
    static QString TemporaryPath(const QString &path);

    struct TState;

private:
    std::unique_ptr<TState> F;
};
