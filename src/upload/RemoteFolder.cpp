/*
 * Does the server side of an upload through one libcurl easy handle held in TState, reset and
 * reused for every request. Each public call sets the handle up through Prepare or PrepareAt, adds
 * the options of its own request, and runs it through Perform. Perform turns libcurl results, the
 * host key verdicts of CheckHostKey, the cancels noted by ReportProgress and WebDAV status codes
 * into exceptions. SFTP and FTP store a file under its temporary name and rename it with commands
 * run after the data; WebDAV puts it and then moves it. Connect logs in, or for WebDAV makes the
 * target's collection and records it as made.
 */
#include "RemoteFolder.h"

#include "HostKeys.h"
#include "PublishedFile.h"
#include "platform/ConfinedPath.h"
#include "support/ZelLog.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <curl/curl.h>

namespace {
struct TCurlFree
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

struct TListFree
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

using TCommandList = std::unique_ptr<curl_slist, TListFree>;

// An empty command list gives a null list, which libcurl takes as no commands. The returned owner
// frees the list, so Send and Remove keep it in a local until their Perform returns.
TCommandList CommandList(const QList<QByteArray> &commands)
{
    curl_slist *list = nullptr;
    for (const QByteArray &command : commands)
        list = curl_slist_append(list, command.constData());
    return TCommandList(list);
}

// A path in an SFTP command, quoted as libcurl reads it.
QByteArray QuotedPath(const QString &path)
{
    QByteArray text = path.toUtf8();
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: e.g. the name a"b becomes "a\"b".
    text.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + text + '"';
}

QString FolderOf(const QString &path)
{
    // The trailing slash is kept so a name can be joined at once: e.g. "pics/a.jpg" gives "pics/",
    // and "a.jpg" gives an empty folder.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString NameOf(const QString &path)
{
    // With no slash lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Whatever body the server answers with is dropped, and every byte is reported as taken so libcurl
// goes on.
size_t Discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

size_t ReadSource(char *buffer, size_t size, size_t count, void *context)
{
    // A read error aborts the transfer; a read of 0 at the end of the file tells libcurl the data
    // is complete.
    const qint64 read = static_cast<QFile *>(context)->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

int SeekSource(void *context, curl_off_t offset, int origin)
{
    // Only seeks from the start are served; libcurl calls this to go back in the data, e.g. to
    // send it again, and any other origin makes that fail.
    return origin == SEEK_SET && static_cast<QFile *>(context)->seek(offset) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}
} // namespace

struct TRemoteFolder::TState
{
    TUploadTarget Target;
    QUrl Base;
    TUploadProtocol Protocol;
    TRemoteOptions Options;
    // curl_easy_init may return null; the constructor checks for that and throws.
    std::unique_ptr<CURL, TCurlFree> Curl{curl_easy_init()};
    // libcurl writes the message of a failed request here; PrepareAt clears it before each
    // request, so Perform never shows an older message.
    char ErrorText[CURL_ERROR_SIZE] = {};
    // Paths relative to Base, each ending in "/", of WebDAV collections known to exist; the empty
    // string is the target's folder itself.
    QSet<QString> Collections;
    // Host and port are set in the constructor; CheckHostKey fills in the blob the server showed.
    THostKey Key;
    // These three are set by libcurl callbacks during a request and checked by Perform before the
    // libcurl result, so a refused key or a cancel is reported as such and not as the request's
    // failure.
    bool KeyChanged = false;
    bool KeyUnknown = false;
    bool WasCancelled = false;

    CURL *Handle() const { return Curl.get(); }
    bool IsFtp() const
    {
        return Protocol == TUploadProtocol::Ftp || Protocol == TUploadProtocol::Ftps ||
               Protocol == TUploadProtocol::FtpTlsRequired;
    }
    bool IsWebDav() const { return Protocol == TUploadProtocol::WebDav || Protocol == TUploadProtocol::WebDavTls; }
    QUrl UrlOf(const QString &path) const
    {
        QUrl url = Base;
        // The user info is dropped so neither user nor password goes into the URL; PrepareAt
        // passes the user through its own option.
        url.setScheme(CurlScheme(Protocol));
        // The path is appended as it is: e.g. a base path "/site/" and "pics/a.jpg" give
        // "/site/pics/a.jpg".
        url.setPath(Base.path() + path);
        url.setUserInfo(QString());
        return url;
    }
    QString RemotePath(const QString &path) const { return Base.path() + path; }

    void Prepare(const QString &path);
    void PrepareAt(const QUrl &url);
    long Perform(const QString &what, std::initializer_list<long> tolerated = {});
    [[noreturn]] void RefuseLogin() const;
    void MakeCollections(const QString &folder);
    void MakeTargetCollection(const QString &serverPath);
};

namespace {
// libcurl's transfer callback: a nonzero return aborts the request, and WasCancelled records that
// the stop came from the user. Only the upload count is passed on.
int ReportProgress(void *context, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
    auto *state = static_cast<TRemoteFolder::TState *>(context);
    if (state->Options.Cancelled && state->Options.Cancelled()) {
        state->WasCancelled = true;
        return 1;
    }
    if (state->Options.Sent)
        state->Options.Sent(sent);
    return 0;
}

int CheckHostKey(CURL *, const curl_khkey *, const curl_khkey *found, curl_khmatch match, void *context)
{
    auto *state = static_cast<TRemoteFolder::TState *>(context);
    // libcurl gives a len of 0 when the key is base64 text, so both forms end as the same raw
    // blob.
    state->Key.Blob = found->len ? QByteArray(found->key, qsizetype(found->len)) : QByteArray::fromBase64(found->key);
    if (match == CURLKHMATCH_OK)
        return CURLKHSTAT_FINE;
    // A key other than the one known_hosts holds is refused, even if the user accepted a
    // fingerprint.
    if (match == CURLKHMATCH_MISMATCH) {
        state->KeyChanged = true;
        return CURLKHSTAT_REJECT;
    }
    // Any other match, such as a missing key, passes only when its fingerprint equals the one the
    // user accepted; trimming ignores spaces pasted around it. An empty AcceptedHostKey always
    // refuses, and the user then sees the fingerprint through EUnknownHostKey.
    if (state->Options.AcceptedHostKey.isEmpty() ||
        HostKeyFingerprint(state->Key.Blob) != state->Options.AcceptedHostKey.trimmed()) {
        state->KeyUnknown = true;
        return CURLKHSTAT_REJECT;
    }
    // A key that cannot be saved is only logged: it is still accepted for this connection, and a
    // later run asks again.
    try {
        RememberHostKey(state->Options.KnownHostsFile, state->Key);
    } catch (const Exception &error) {
        LogError(LogTag + QStringLiteral("The accepted host key is not remembered: ") + error.Message());
    }
    return CURLKHSTAT_FINE;
}
} // namespace

void TRemoteFolder::TState::Prepare(const QString &path)
{
    PrepareAt(UrlOf(path));
}

void TRemoteFolder::TState::PrepareAt(const QUrl &url)
{
    CURL *handle = Handle();
    // A reset keeps the open connection for the next request.
    curl_easy_reset(handle);
    // Locals like this one may be given to curl_easy_setopt, since libcurl copies string options.
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    // The request may use only the target's own protocol.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, CurlScheme(Protocol).toLatin1().constData());
    // libcurl then uses no signals, which a program with several threads needs.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
    // A request that moves less than 1 byte a second for 60 seconds is aborted, so a stalled
    // server ends in a failure and not a hang.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
    ErrorText[0] = 0;
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, ErrorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    // NOPROGRESS 0 switches ReportProgress on; without it, a cancel would wait for the transfer to
    // end.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    const QByteArray user = Base.userName().toUtf8();
    if (!user.isEmpty())
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
    const QByteArray secret = Options.Secret.toUtf8();
    switch (Protocol) {
    case TUploadProtocol::Sftp: {
        curl_easy_setopt(handle, CURLOPT_SSH_KNOWNHOSTS, QFile::encodeName(Options.KnownHostsFile).constData());
        curl_easy_setopt(handle, CURLOPT_SSH_KEYFUNCTION, CheckHostKey);
        curl_easy_setopt(handle, CURLOPT_SSH_KEYDATA, this);
        // A republish mostly sends the XML texts, which shrink many times; pictures lose little time.
        curl_easy_setopt(handle, CURLOPT_SSH_COMPRESSION, 1L);
        if (Target.KeyFile.isEmpty()) {
            // Without a secret only the keys the user holds (the agent's, the usual key file) are tried: a
            // password is asked for once the server wants one.
            if (secret.isEmpty()) {
                curl_easy_setopt(handle, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_AGENT | CURLSSH_AUTH_PUBLICKEY));
                break;
            }
            // With a secret and no key file, the secret serves as the password, for plain or
            // keyboard login.
            curl_easy_setopt(handle, CURLOPT_SSH_AUTH_TYPES,
                             long(CURLSSH_AUTH_AGENT | CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
            curl_easy_setopt(handle, CURLOPT_PASSWORD, secret.constData());
            break;
        }
        // With a key file only public key login is used, and the secret is the key's passphrase.
        curl_easy_setopt(handle, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
        curl_easy_setopt(handle, CURLOPT_SSH_PRIVATE_KEYFILE, QFile::encodeName(Target.KeyFile).constData());
        // The public half is named only when a file with ".pub" appended to the key file's name
        // exists.
        const QString publicKey = Target.KeyFile + QStringLiteral(".pub");
        if (QFileInfo::exists(publicKey))
            curl_easy_setopt(handle, CURLOPT_SSH_PUBLIC_KEYFILE, QFile::encodeName(publicKey).constData());
        if (!secret.isEmpty())
            curl_easy_setopt(handle, CURLOPT_KEYPASSWD, secret.constData());
        break;
    }
    case TUploadProtocol::Ftp:
    case TUploadProtocol::Ftps:
    case TUploadProtocol::FtpTlsRequired:
        // Plain FTP tries TLS and goes on without it; the two TLS kinds demand it.
        curl_easy_setopt(handle, CURLOPT_USE_SSL,
                         long(Protocol == TUploadProtocol::Ftp ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        if (!secret.isEmpty())
            curl_easy_setopt(handle, CURLOPT_PASSWORD, secret.constData());
        break;
    case TUploadProtocol::WebDav:
    case TUploadProtocol::WebDavTls:
        // Without a secret no credentials are sent, and a 401 becomes ESecretNeeded in Perform.
        if (!secret.isEmpty()) {
            curl_easy_setopt(handle, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
            curl_easy_setopt(handle, CURLOPT_PASSWORD, secret.constData());
        }
        break;
    }
}

// The checks come in a fixed order: host key verdicts first, since a refused key also makes the
// request fail, then a cancel, a refused login, other libcurl errors, and last the WebDAV status
// codes, which libcurl counts as success. `tolerated` lists codes that are no failure for this
// request; the code is returned so the caller can tell them apart.
long TRemoteFolder::TState::Perform(const QString &what, std::initializer_list<long> tolerated)
{
    const CURLcode result = curl_easy_perform(Handle());
    if (KeyChanged)
        throw EChangedHostKey(
            QStringLiteral("The host key of %1 is not the one %2 holds for it (it now has the fingerprint %3): the "
                           "upload is refused, as someone may stand between you and the server. Ask the server's "
                           "owner; only if the key was truly replaced, remove its old line from that file.")
                .arg(Key.Host, Options.KnownHostsFile, HostKeyFingerprint(Key.Blob)));
    if (KeyUnknown)
        throw EUnknownHostKey(Key.Host, Key.Port, HostKeyFingerprint(Key.Blob));
    if (WasCancelled || result == CURLE_ABORTED_BY_CALLBACK)
        throw EAbort(QStringLiteral("The upload was cancelled."));
    if (result == CURLE_LOGIN_DENIED)
        RefuseLogin();
    if (result != CURLE_OK)
        throw Exception(QStringLiteral("%1 failed: %2")
                            .arg(what, QString::fromUtf8(ErrorText[0] ? ErrorText : curl_easy_strerror(result))));
    long code = 0;
    // For FTP and SFTP only the result decides; the code is just returned.
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &code);
    if (IsWebDav() && code == 401)
        RefuseLogin();
    // E.g. MKCOL tolerating 405: 201 or 405 returns the code, 403 throws.
    if (IsWebDav() && code >= 400 && std::find(tolerated.begin(), tolerated.end(), code) == tolerated.end())
        throw Exception(QStringLiteral("%1 failed: the server answered %2.").arg(what).arg(code));
    return code;
}

// Without a secret the server's refusal asks for one; with one, the user or the secret is wrong.
void TRemoteFolder::TState::RefuseLogin() const
{
    // The display form keeps scheme, user, host and port, without password or path.
    const QString server = Base.toDisplayString(QUrl::RemovePassword | QUrl::RemovePath);
    if (Options.Secret.isEmpty())
        throw ESecretNeeded(
            QStringLiteral("%1 asks for a password%2.")
                .arg(server, Target.KeyFile.isEmpty() ? QString() : QStringLiteral(" or the key's passphrase")));
    throw Exception(
        QStringLiteral("%1 refused the login: check the user and the password%2.")
            .arg(server, Target.KeyFile.isEmpty() ? QString() : QStringLiteral(" or the key's passphrase")));
}

// WebDAV makes no folders on the way: each collection is made once, from the target's folder down.
void TRemoteFolder::TState::MakeCollections(const QString &folder)
{
    // made grows one name at a time: e.g. folder "a/b/" splits into ".", "a", "b" and tries "",
    // "a/", "a/b/" in turn, skipping those in Collections. The leading "." puts the target's
    // folder first.
    QString made;
    const QStringList names =
        (QStringLiteral(".") + QLatin1Char('/') + folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (name != QLatin1String("."))
            made += name + QLatin1Char('/');
        if (Collections.contains(made))
            continue;
        Prepare(made);
        curl_easy_setopt(Handle(), CURLOPT_CUSTOMREQUEST, "MKCOL");
        // 405: the folder is there already.
        Perform(QStringLiteral("Making the folder \"%1\"").arg(RemotePath(made)), {405});
        // Recorded only once Perform returned, so a failed MKCOL is not taken as made.
        Collections.insert(made);
    }
}

// The target's folder, and those above it that are missing: a 409 says the folder above is not there either.
void TRemoteFolder::TState::MakeTargetCollection(const QString &serverPath)
{
    // Works on a server path, not one relative to Base, so it can climb above the target's folder.
    QUrl url = UrlOf(QString());
    url.setPath(serverPath);
    const QString what = QStringLiteral("Making the folder \"%1\"").arg(serverPath);
    PrepareAt(url);
    curl_easy_setopt(Handle(), CURLOPT_CUSTOMREQUEST, "MKCOL");
    // 405: the folder is there already.
    if (Perform(what, {405, 409}) != 409)
        return;
    // Searching from the second-last character skips a trailing slash: e.g. "/a/b/" gives "/a/",
    // and "/a/" gives "/".
    const QString above = serverPath.left(serverPath.lastIndexOf(QLatin1Char('/'), -2) + 1);
    // No shorter path is left, e.g. for "/", so there is nothing more to make.
    if (above.isEmpty() || above == serverPath)
        throw Exception(what + QStringLiteral(" failed: the server answered 409."));
    // The parents are made top-down by recursion; the handle is then prepared again, since the
    // inner calls set it for other URLs.
    MakeTargetCollection(above);
    PrepareAt(url);
    curl_easy_setopt(Handle(), CURLOPT_CUSTOMREQUEST, "MKCOL");
    // A second 409 is not tolerated.
    Perform(what, {405});
}

TRemoteFolder::TRemoteFolder(const TUploadTarget &target, TRemoteOptions options) : F(std::make_unique<TState>())
{
    F->Target = target;
    F->Base = UploadUrl(target);
    F->Protocol = UploadProtocol(F->Base);
    F->Options = std::move(options);
    F->Key.Host = F->Base.host();
    // A URL without a port counts as 22, the port whose known_hosts lines carry the bare host.
    F->Key.Port = F->Base.port(22);
    if (!F->Curl)
        throw Exception(QStringLiteral("The upload could not be started."));
}

TRemoteFolder::~TRemoteFolder() = default;

QString TRemoteFolder::TemporaryPath(const QString &path)
{
    // E.g. "pics/a.jpg" becomes "pics/.a.jpg.part": the same folder, so the rename stays in one
    // folder, and a name IsProgramFile knows.
    return FolderOf(path) + QLatin1Char('.') + NameOf(path) + QStringLiteral(".part");
}

void TRemoteFolder::CheckPath(const QString &path) const
{
    if (!IsPlainRelativePath(path))
        throw Exception(QStringLiteral("\"%1\" is no path inside the server's folder; it is left alone.").arg(path));
    // FTP writes names into the RNFR, RNTO and DELE command lines that Send and Remove build.
    if (F->IsFtp() && (path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n'))))
        throw Exception(QStringLiteral("The name \"%1\" holds a line break, which an FTP server takes as the end of a "
                                       "command: rename it to upload it over FTP.")
                            .arg(path));
}

void TRemoteFolder::Connect()
{
    if (F->IsWebDav()) {
        F->MakeTargetCollection(F->Base.path());
        // The empty path stands for the target's folder, so MakeCollections skips it.
        F->Collections.insert(QString());
        return;
    }
    F->Prepare(QString());
    // NOBODY makes the request only log in and reach the folder, with no data moved.
    curl_easy_setopt(F->Handle(), CURLOPT_NOBODY, 1L);
    // libcurl makes missing folders on the path, and retries the change into one whose making
    // failed.
    if (F->IsFtp())
        curl_easy_setopt(F->Handle(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    F->Perform(QStringLiteral("Logging in"));
}

void TRemoteFolder::Send(const QString &localFile, const QString &path)
{
    CheckPath(path);
    QFile source;
    // The local file is opened first, so a link or special file fails before the server is
    // touched.
    OpenPublishedFile(source, localFile);
    const bool webDav = F->IsWebDav();
    if (webDav)
        F->MakeCollections(FolderOf(path));
    const QString temporary = TemporaryPath(path);
    F->Prepare(temporary);
    CURL *handle = F->Handle();
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, ReadSource);
    curl_easy_setopt(handle, CURLOPT_READDATA, &source);
    curl_easy_setopt(handle, CURLOPT_SEEKFUNCTION, SeekSource);
    curl_easy_setopt(handle, CURLOPT_SEEKDATA, &source);
    // The size of the opened descriptor's file tells the server the length up front.
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size()));
    TCommandList rename;
    if (F->Protocol == TUploadProtocol::Sftp)
        // An SFTP rename does not replace an existing file; the old one goes just before.
        rename =
            CommandList({"*rm " + QuotedPath(F->RemotePath(path)),
                         "rename " + QuotedPath(F->RemotePath(temporary)) + ' ' + QuotedPath(F->RemotePath(path))});
    else if (!webDav)
        rename = CommandList({"RNFR " + NameOf(temporary).toUtf8(), "RNTO " + NameOf(path).toUtf8()});
    if (!webDav) {
        curl_easy_setopt(handle, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        // POSTQUOTE commands run only after the data went through; a failed transfer leaves the
        // temporary name without a rename.
        curl_easy_setopt(handle, CURLOPT_POSTQUOTE, rename.get());
    }
    const QString what = QStringLiteral("Sending \"%1\"").arg(path);
    F->Perform(what);
    if (!webDav)
        return;
    F->Prepare(temporary);
    // Destination is the full URL of the final name, without user info, as UrlOf builds it;
    // Overwrite T lets the MOVE replace an existing file.
    const TCommandList headers = CommandList({"Destination: " + F->UrlOf(path).toEncoded(), "Overwrite: T"});
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "MOVE");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    F->Perform(what);
}

void TRemoteFolder::Remove(const QString &path)
{
    CheckPath(path);
    CURL *handle = F->Handle();
    const QString what = QStringLiteral("Removing \"%1\"").arg(path);
    TCommandList commands;
    switch (F->Protocol) {
    case TUploadProtocol::Sftp:
        // SFTP quote commands take full server paths; QUOTE runs them before the request on the
        // target's folder.
        F->Prepare(QString());
        commands = CommandList({"*rm " + QuotedPath(F->RemotePath(path))});
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(handle, CURLOPT_QUOTE, commands.get());
        break;
    case TUploadProtocol::Ftp:
    case TUploadProtocol::Ftps:
    case TUploadProtocol::FtpTlsRequired:
        // The file's folder is the URL, so DELE, run after libcurl reaches it, needs only the
        // name. The "*" keeps a missing file from failing the removal.
        F->Prepare(FolderOf(path));
        commands = CommandList({"*DELE " + NameOf(path).toUtf8()});
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTQUOTE, commands.get());
        break;
    case TUploadProtocol::WebDav:
    case TUploadProtocol::WebDavTls:
        F->Prepare(path);
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "DELETE");
        // 404: the file is already gone.
        F->Perform(what, {404});
        return;
    }
    F->Perform(what);
}
