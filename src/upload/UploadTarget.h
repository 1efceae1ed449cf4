#pragma once

#include <QString>
#include <QUrl>

// Ftp takes TLS when the server offers it, Ftps is FTP inside TLS from the start (implicit, port 990),
// FtpTlsRequired asks for TLS on the plain port and goes no further without it (explicit, "ftpes://").
enum class TUploadProtocol { Sftp, Ftp, Ftps, FtpTlsRequired, WebDav, WebDavTls };

// Where a published folder goes: the address names the server and the remote folder
// (sftp://host:port/path, ftp://, ftps://, ftpes://, http:// or https:// for WebDAV); the user may also stand in it.
struct TUploadTarget
{
    QString Address;
    QString User;
    // Only for SFTP: the private key to log in with; its passphrase is the secret.
    QString KeyFile;
    // A folder below the address's own path.
    QString Folder;
};

// The checked address with the user folded in and no password; raises Exception on an address that
// cannot be an upload target.
QUrl UploadUrl(const TUploadTarget &target);
TUploadProtocol UploadProtocol(const QUrl &url);
// The scheme libcurl knows the protocol by.
QString CurlScheme(TUploadProtocol protocol);
// Names the target in the manifest store and the secret store: the address without password, with its user.
QString UploadTargetKey(const TUploadTarget &target);
// A password sent over this target can be read on the way: FTP or HTTP without TLS to another machine.
bool SendsSecretInClear(const TUploadTarget &target);
