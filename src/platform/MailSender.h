#pragma once

#include "support/Exceptions.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class ESendMailError : public Exception
{
    using Exception::Exception;
};

enum class TMailSecurity {
    StartTls,    // plain connection that switches to TLS when the server offers it
    ImplicitTls, // TLS from the first byte (smtps)
};

// The mail server the contact form sends through; nothing of it is built into the program.
struct TMailServer
{
    QString Host;
    int Port = 25;
    TMailSecurity Security = TMailSecurity::StartTls;
    QString User;
    QString Password;
    // The address the server accepts as envelope sender; also the default From.
    QString Sender;
    QString Recipient;
    std::chrono::seconds Timeout{60};

    bool IsSet() const { return !Host.trimmed().isEmpty() && !Recipient.trimmed().isEmpty(); }
};

struct TMailMessage
{
    QString To;
    QString FromAddress;
    QString FromName;
    QString Subject;
    QString Body;
    // Files attached in this order.
    QStringList Attachments;
};

// Sends the message; raises ESendMailError with the server's or the connection's reason. `cancelled` is
// polled during the transfer; true ends it.
void SendMail(const TMailServer &server, const TMailMessage &message, const std::function<bool()> &cancelled = {});

// The "Mail" section of the installation's URL.cfg (Server, Port, Security "starttls" or "tls", User,
// Password, Sender, Recipient); the recipient defaults to `defaultRecipient`.
TMailServer ReadMailServer(const QString &urlConfigFile, const QString &defaultRecipient);
