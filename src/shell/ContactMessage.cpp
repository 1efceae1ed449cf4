/*
 * Turns the contact form's fields into a mail message and picks the thanks text shown after
 * sending.
 */
#include "ContactMessage.h"

#include <QFileInfo>

TMailMessage BuildContactMessage(const TContactFields &fields, const TMailServer &server)
{
    TMailMessage message;
    message.To = server.Recipient;
    const QString fromEmail = fields.FromEmail.trimmed();
    const QString fromName = fields.FromName.trimmed();
    message.FromAddress = fromEmail.isEmpty() ? server.Sender : fromEmail;
    // With no name given, the text before the first @ of the server's sender stands in; a sender
    // without @ is used whole.
    message.FromName = fromName.isEmpty() ? server.Sender.section(QLatin1Char('@'), 0, 0) : fromName;
    message.Subject = fields.Subject;
    message.Body = fields.Description;
    // Blank or missing attachment paths are dropped without an error.
    for (const QString &file : {fields.Attachment, fields.Attachment2})
        if (!file.isEmpty() && QFileInfo(file).isFile())
            message.Attachments << file;
    return message;
}

QString ContactThanksText(const TContactFields &fields)
{
    return fields.FromEmail.trimmed().isEmpty()
               ? QStringLiteral("Thanks for your feedback.")
               : QStringLiteral("Thanks for your feedback, we will reply you as soon as possible.");
}
