/*
 * Sends one plain-text mail with file attachments through an SMTP server using libcurl, and reads
 * the server settings from the Mail section of an ini file. SendMail sets the curl handle's URL,
 * TLS rule, login and envelope addresses. It then builds the header lines with helpers that strip
 * line breaks and encode non-ASCII text, and adds a body part followed by one part per attachment.
 * Unique_ptrs with the deleters below own the handle, lists and MIME tree, so they are freed on
 * every exit, including the throws.
 */
#include "MailSender.h"

#include "IUtils.h"
#include "support/ZelLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QUuid>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {
struct TCurlDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
struct TMimeDeleter
{
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
};
struct TListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// Header texts never carry line breaks: a name or subject must not add headers of its own.
QString OneLine(const QString &text)
{
    QString line = text;
    // A CR or LF in a header value would start a new header line, so each one becomes a space.
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.trimmed();
}

// RFC 2047 form for texts that are not plain ASCII.
QByteArray HeaderText(const QString &text)
{
    const QString line = OneLine(text);
    bool ascii = true;
    // Only printable ASCII, 0x20 to 0x7e, counts as plain; a tab or any accented letter sends the
    // whole text through the encoded form.
    for (const QChar c : line)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return line.toLatin1();
    // For a subject such as "Grüße" the UTF-8 bytes are base64-encoded into a single encoded word
    // that mail readers decode back to the text.
    return "=?UTF-8?B?" + line.toUtf8().toBase64() + "?=";
}

QByteArray Mailbox(const QString &name, const QString &address)
{
    const QByteArray bare = OneLine(address).toUtf8();
    if (name.trimmed().isEmpty())
        return bare;
    QString quoted = OneLine(name);
    // Removing quotes and backslashes keeps the name from closing the quoted string early.
    quoted.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    return "\"" + HeaderText(quoted) + "\" <" + bare + ">";
}

QByteArray AngleAddress(const QString &address)
{
    return "<" + OneLine(address).toUtf8() + ">";
}

void AddHeader(curl_slist *&headers, const QByteArray &line)
{
    headers = curl_slist_append(headers, line.constData());
}

int StopWhenCancelled(void *context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // The context is the caller's std::function. A nonzero return makes libcurl abort the
    // transfer, and curl_easy_perform then fails.
    return (*static_cast<const std::function<bool()> *>(context))() ? 1 : 0;
}

// A password never crosses the network unencrypted; a server on this machine may take it in plain text.
bool PasswordMayTravelPlain(const TMailServer &server)
{
    const QHostAddress address(server.Host.trimmed());
    // A host name such as "localhost" does not parse as an address, so isLoopback is false for it;
    // the separate name comparison covers that case.
    const bool local =
        address.isLoopback() || server.Host.trimmed().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
    return server.User.isEmpty() || local;
}

QString ServerUrl(const TMailServer &server)
{
    const QString scheme =
        server.Security == TMailSecurity::ImplicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    // ImplicitTls with port 465 gives the scheme "smtps", then "://", the trimmed host, a colon
    // and 465. StartTls gives "smtp" with the same form.
    return QStringLiteral("%1://%2:%3").arg(scheme, server.Host.trimmed()).arg(server.Port);
}
} // namespace

void SendMail(const TMailServer &server, const TMailMessage &message, const std::function<bool()> &cancelled)
{
    static std::once_flag once;
    // curl_global_init must run before any handle is made, and only once per process; call_once
    // keeps concurrent first calls from both running it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw ESendMailError(QStringLiteral("The mail could not be started."));
    CURL *handle = curl.get();
    const QByteArray url = ServerUrl(server).toUtf8();
    const QByteArray user = server.User.toUtf8();
    const QByteArray password = server.Password.toUtf8();
    const QByteArray envelopeFrom = AngleAddress(server.Sender);
    const QByteArray envelopeTo = AngleAddress(message.To);
    // libcurl writes its detailed reason here on failure; the buffer must stay alive until
    // curl_easy_perform returns.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which is required when transfers run off
    // the main thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(server.Timeout.count()));
    if (server.Security == TMailSecurity::StartTls)
        curl_easy_setopt(handle, CURLOPT_USE_SSL,
                         long(PasswordMayTravelPlain(server) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!server.User.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, envelopeFrom.constData());
    // The envelope recipient is the same To address as the header, so the mail goes to exactly one
    // recipient.
    std::unique_ptr<curl_slist, TListDeleter> recipients(curl_slist_append(nullptr, envelopeTo.constData()));
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());

    curl_slist *headerList = nullptr;
    AddHeader(headerList, "From: " + Mailbox(message.FromName, message.FromAddress));
    AddHeader(headerList, "To: " + OneLine(message.To).toUtf8());
    AddHeader(headerList, "Subject: " + HeaderText(message.Subject));
    AddHeader(headerList, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    AddHeader(headerList, "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@pictavo>");
    std::unique_ptr<curl_slist, TListDeleter> headers(headerList);
    // For SMTP with a MIME body, libcurl puts these lines at the top of the mail it builds.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, TMimeDeleter> mime(curl_mime_init(handle));
    curl_mimepart *body = curl_mime_addpart(mime.get());
    const QByteArray bodyText = message.Body.toUtf8();
    curl_mime_data(body, bodyText.constData(), size_t(bodyText.size()));
    curl_mime_type(body, "text/plain; charset=UTF-8");
    // Quoted-printable keeps non-ASCII body text within the line and character limits of SMTP.
    curl_mime_encoder(body, "quoted-printable");
    for (const QString &file : message.Attachments) {
        curl_mimepart *part = curl_mime_addpart(mime.get());
        const QByteArray path = QFile::encodeName(file);
        // Only the file's own name goes into the mail; the full local path is used just to read
        // the data.
        const QByteArray name = QFileInfo(file).fileName().toUtf8();
        curl_mime_filedata(part, path.constData());
        curl_mime_filename(part, name.constData());
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());
    if (cancelled) {
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, StopWhenCancelled);
        // The pointer stays valid for the whole transfer because `cancelled` is a parameter that
        // outlives curl_easy_perform. Progress callbacks stay off unless a callback was given.
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancelled);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        // The filled error buffer is preferred; when it is empty, the generic text for the result
        // code is used.
        const QString reason = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result));
        LogError(QStringLiteral("%1 Mail to %2 failed: %3").arg(LogTag, server.Host, reason));
        throw ESendMailError(reason);
    }
    LogInfo(QStringLiteral("%1 Mail sent through %2.").arg(LogTag, server.Host));
}

TMailServer ReadMailServer(const QString &urlConfigFile, const QString &defaultRecipient)
{
    const auto value = [&](const char *key, const QString &fallback = {}) {
        return ReadIniString(urlConfigFile, QStringLiteral("Mail"), QLatin1String(key), fallback).trimmed();
    };
    TMailServer server;
    server.Host = value("Server");
    bool portOk = false;
    // Any Security value other than "tls", in any case and including an empty one, means StartTls.
    const int port = value("Port").toInt(&portOk);
    const bool implicitTls = value("Security").compare(QLatin1String("tls"), Qt::CaseInsensitive) == 0;
    server.Security = implicitTls ? TMailSecurity::ImplicitTls : TMailSecurity::StartTls;
    // A missing, unparsable or out-of-range port takes the default for the security mode: "tls"
    // with no port gives 465, and a port of 0 with StartTls gives 25.
    server.Port = portOk && port > 0 && port < 65536 ? port : (implicitTls ? 465 : 25);
    server.User = value("User");
    // The password is read untrimmed, so leading or trailing spaces stay part of it.
    server.Password = ReadIniString(urlConfigFile, QStringLiteral("Mail"), QStringLiteral("Password"), {});
    server.Recipient = value("Recipient", defaultRecipient);
    // Without a Sender entry, a User that looks like an address (it contains '@') becomes the
    // envelope sender; otherwise the Recipient does.
    server.Sender = value("Sender", server.User.contains(QLatin1Char('@')) ? server.User : server.Recipient);
    return server;
}
