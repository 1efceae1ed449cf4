#pragma once

#include "support/Exceptions.h"

#include <QByteArray>
#include <QString>

// An SSH server's key, as the server sent it (the key blob).
struct THostKey
{
    QString Host;
    int Port = 22;
    QByteArray Blob;
};

// "SHA256:" and the unpadded base64 of the key's SHA-256, as ssh-keygen -l shows it.
QString HostKeyFingerprint(const QByteArray &blob);
// The key's line for a known_hosts file: "[host]:port" for another port than 22.
QByteArray KnownHostsLine(const THostKey &key);
// The user's ~/.ssh/known_hosts.
QString UserKnownHostsFile();
// Adds the key the user accepted to the end of the file; the lines in it stay as they are.
void RememberHostKey(const QString &knownHostsFile, const THostKey &key);

// The server showed a key that known_hosts does not hold: the user may accept it by its fingerprint.
class EUnknownHostKey : public Exception
{
public:
    // Names the port too: one host may run several SSH servers with keys of their own.
    EUnknownHostKey(const QString &host, int port, const QString &fingerprint);
    const QString &Fingerprint() const { return FFingerprint; }

private:
    QString FFingerprint;
};

// The server showed another key than known_hosts holds for it: never accepted here.
class EChangedHostKey : public Exception
{
    using Exception::Exception;
};
