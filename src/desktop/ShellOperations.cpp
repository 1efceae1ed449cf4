#include "ShellOperations.h"

#include "platform/IUtils.h"
#include "support/ZelLog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>

namespace {
const QString ProductWebAddress = QStringLiteral("https://pictavo.example.org/");
const QString MailProgram = QStringLiteral("xdg-email");
} // namespace

bool OpenFolderSelecting(const QString &path, IShell &shell)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (shell.ShowItemInFileManager(absolute))
        return true;
    return shell.OpenUrl(QUrl::fromLocalFile(ParentFolder(absolute)));
}

bool OpenURL(const QString &url, IShell &shell)
{
    const QUrl address = QUrl::fromUserInput(url);
    return address.isValid() && shell.OpenUrl(address);
}

bool BrowseForFolder(const QString &title, const QString &root, QString &folder, QWidget *owner, IShell &shell)
{
    if (!QFileInfo(folder).isDir())
        folder.clear();
    const QString chosen = shell.ChooseFolder(owner, title, folder.isEmpty() ? root : folder);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

void PopupMenuUnder(QWidget *button, QMenu *menu, IShell &shell)
{
    shell.PopupMenu(menu, button->mapToGlobal(QPoint(0, button->height())));
}

QString MailBodyText()
{
    const QString rule(32, QLatin1Char('='));
    const QString now = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    return QStringLiteral("\n\r\n\r\n") + rule + QStringLiteral("\r\nCreated by Corvane Pictavo \r\n") +
           ProductWebAddress + QStringLiteral("\r\n") + now + QStringLiteral("\r\n") + rule;
}

QString MailResultText(int resultCode)
{
    switch (resultCode) {
    case 0:
        return QStringLiteral("Sent mail successfully");
    case 1:
        return QStringLiteral("User cancels the sending email");
    default:
        return QStringLiteral("Failed to send the email");
    }
}

int ComposeMail(const TMailDraft &draft, IShell &shell)
{
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), draft.Subject,
                          QStringLiteral("--body"), draft.Body};
    for (const QString &file : draft.Attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    if (!draft.To.isEmpty())
        arguments << draft.To;
    return shell.RunProgram(MailProgram, arguments);
}

int SendMailWithAttachments(QWidget *owner, const QStringList &files, IShell &shell)
{
    const int result = ComposeMail({{}, MailSubject, MailBodyText(), files}, shell);
    LogInfo(QStringLiteral("%1 Mail compose window: result %2").arg(LogTag).arg(result));
    shell.ShowWarning(owner, QStringLiteral("Information"), MailResultText(result));
    return result;
}
