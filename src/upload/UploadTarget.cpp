/*
 * Turns a target's address, user and folder into a checked URL ending in a slash and maps its
 * scheme to a protocol. From that it derives the key naming the target and whether a password
 * would cross the network unencrypted. UploadTargetKey and SendsSecretInClear both go through
 * UploadUrl, so they raise the same exceptions on a bad address.
 */
#include "UploadTarget.h"

#include "support/Exceptions.h"

#include <QHostAddress>

namespace {
struct TSchemeProtocol
{
    const char *Scheme;
    TUploadProtocol Protocol;
};

// This table is read both ways: from scheme to protocol in UploadProtocol and from protocol to
// scheme in CurlScheme.
constexpr TSchemeProtocol Schemes[] = {
    {"sftp", TUploadProtocol::Sftp},   {"ftp", TUploadProtocol::Ftp},
    {"ftps", TUploadProtocol::Ftps},   {"ftpes", TUploadProtocol::FtpTlsRequired},
    {"http", TUploadProtocol::WebDav}, {"https", TUploadProtocol::WebDavTls},
};

bool IsThisMachine(const QString &host)
{
    const QHostAddress address(host);
    // Only the literal "localhost" or a loopback IP address counts as this machine. Other host
    // names are not resolved, so they count as another machine.
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           (!address.isNull() && address.isLoopback());
}
} // namespace

QUrl UploadUrl(const TUploadTarget &target)
{
    QUrl url(target.Address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw Exception(QStringLiteral("\"%1\" is not an upload address such as sftp://example.org/www.")
                            .arg(url.toDisplayString(QUrl::RemovePassword)));
    // UploadProtocol is called only so that it throws on an unknown scheme; its result is
    // discarded.
    UploadProtocol(url);
    if (!url.password().isEmpty())
        throw Exception(QStringLiteral("An upload address holds no password: it is asked for and kept in the "
                                       "desktop's secret store."));
    if (!target.User.isEmpty())
        url.setUserName(target.User);
    QString path = url.path();
    const QString folder = target.Folder.trimmed();
    if (!folder.isEmpty()) {
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        path += QLatin1Char('/') + folder.mid(folder.startsWith(QLatin1Char('/')) ? 1 : 0);
    }
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path);
    // The query and fragment are dropped so they never become part of the target key.
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

TUploadProtocol UploadProtocol(const QUrl &url)
{
    for (const TSchemeProtocol &scheme : Schemes)
        if (url.scheme().compare(QLatin1String(scheme.Scheme), Qt::CaseInsensitive) == 0)
            return scheme.Protocol;
    throw Exception(QStringLiteral("Uploads go to sftp://, ftpes:// (FTP with TLS required), ftps://, ftp://, "
                                   "https:// or http:// (WebDAV) addresses, not to \"%1\".")
                        .arg(url.scheme()));
}

QString CurlScheme(TUploadProtocol protocol)
{
    // FtpTlsRequired maps to plain "ftp" for libcurl. The table lookup below would otherwise
    // return "ftpes".
    if (protocol == TUploadProtocol::FtpTlsRequired)
        return QStringLiteral("ftp");
    for (const TSchemeProtocol &scheme : Schemes)
        if (scheme.Protocol == protocol)
            return QLatin1String(scheme.Scheme);
    return {};
}

QString UploadTargetKey(const TUploadTarget &target)
{
    // NormalizePathSegments resolves "." and ".." segments, so the same folder written two ways
    // gets one key.
    return UploadUrl(target).toString(QUrl::RemovePassword | QUrl::NormalizePathSegments);
}

bool SendsSecretInClear(const TUploadTarget &target)
{
    const QUrl url = UploadUrl(target);
    const TUploadProtocol protocol = UploadProtocol(url);
    return (protocol == TUploadProtocol::Ftp || protocol == TUploadProtocol::WebDav) && !IsThisMachine(url.host());
}
