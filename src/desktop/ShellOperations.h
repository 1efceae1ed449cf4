#pragma once

#include "Shell.h"

#include <QString>
#include <QStringList>

class IPrompt;
class QMenu;
class QWidget;

// Shows the file selected in the file manager, or opens its folder when no file manager answers.
bool OpenFolderSelecting(const QString &path, IShell &shell);
// Opens the address in the user's browser; true when it started.
bool OpenURL(const QString &url, IShell &shell);
// The folder picker starting at `folder` (or at `root` when `folder` does not exist); true when a folder
// was chosen, which is then written into `folder`.
bool BrowseForFolder(const QString &title, const QString &root, QString &folder, QWidget *owner, IShell &shell);
// Opens the menu at the button's lower left corner.
void PopupMenuUnder(QWidget *button, QMenu *menu, IShell &shell);

struct TMailDraft
{
    QString To;
    QString Subject;
    QString Body;
    QStringList Attachments;
};
// The desktop's mail compose window (xdg-email) with the draft; its exit code, 0 when sent.
int ComposeMail(const TMailDraft &draft, IShell &shell);

// The subject of a mail about an untitled project.
inline const QString DefaultMailSubject = QStringLiteral("My Gallery");
// Attachments above this size are often refused by mail servers; the user is asked first.
inline constexpr qint64 MailAttachmentWarningSize = 10 * 1024 * 1024;
QString MailBodyText();
// Mail compose window with the files attached. Attachments above the warning size are sent only when the
// user agrees. The result code is 0 when the message was handed to the mail program, 1 when the user
// cancelled, anything else a failure; the outcome is shown in a message box, a failure's naming the files.
int SendMailWithAttachments(const QString &subject, const QStringList &files, IShell &shell, IPrompt &prompt);
QString MailResultText(int resultCode, const QStringList &files);
