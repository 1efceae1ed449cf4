#pragma once

#include "platform/MailSender.h"

#include <QString>

// What the contact form holds; the crash report fills it too.
struct TContactFields
{
    QString Subject;
    QString FromEmail;
    QString FromName;
    QString Attachment;
    QString Attachment2;
    QString Description;
};

// The message Send builds: our support mailbox as recipient, the sender's address and name when given
// (else the report mailbox and its local part), and the attachments that exist, in field order.
TMailMessage BuildContactMessage(const TContactFields &fields, const TMailServer &server);
// The thanks after a sent message; the promise to reply only when the sender gave an address.
QString ContactThanksText(const TContactFields &fields);

inline const QString SendFailedText = QStringLiteral("Failed to send email.");
