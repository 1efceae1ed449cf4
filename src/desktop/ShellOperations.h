#pragma once

#include "Shell.h"

#include <QString>
#include <QStringList>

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

// Mail compose window with the files attached; the result code is 0 when sent, 1 when the user cancelled,
// anything else a failure, and is also shown in a message box.
inline const QString MailSubject = QStringLiteral("My Gallery");
QString MailBodyText();
int SendMailWithAttachments(QWidget *owner, const QStringList &files, IShell &shell);
QString MailResultText(int resultCode);
