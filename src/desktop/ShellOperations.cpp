/*
 * Builds desktop actions on top of IShell and IPrompt: showing a file, opening an address,
 * choosing a folder, placing a menu and composing mail with attachments through xdg-email. Sending
 * mail first asks before large attachments, then runs the mail program and logs its result code.
 * It then shows an information or error message chosen from that code.
 */
#include "ShellOperations.h"

#include "platform/IUtils.h"
#include "platform/Prompt.h"
#include "support/ZelLog.h"

#include <QDateTime>
#include <QDir>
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
    // If no file manager answers, the folder named by ParentFolder is opened instead, without
    // selecting the file.
    if (shell.ShowItemInFileManager(absolute))
        return true;
    return shell.OpenUrl(QUrl::fromLocalFile(ParentFolder(absolute)));
}

bool OpenURL(const QString &url, IShell &shell)
{
    // An empty or unusable text gives an invalid URL and returns false without calling the shell.
    const QUrl address = QUrl::fromUserInput(url);
    return address.isValid() && shell.OpenUrl(address);
}

bool BrowseForFolder(const QString &title, const QString &root, QString &folder, QWidget *owner, IShell &shell)
{
    // `folder` is in and out. A path that is not an existing folder is cleared so the dialog
    // starts at `root`, and it stays cleared even when the user cancels.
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
    // The menu opens at the button's bottom-left corner in screen coordinates.
    shell.PopupMenu(menu, button->mapToGlobal(QPoint(0, button->height())));
}

QString MailBodyText()
{
    const QString rule(32, QLatin1Char('='));
    const QString now = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // Leading blank lines leave room above a signature block framed by two rules of 32 equals
    // signs, holding the web address and the current local time in short format.
    return QStringLiteral("\n\r\n\r\n") + rule + QStringLiteral("\r\nCreated by Corvane Pictavo \r\n") +
           ProductWebAddress + QStringLiteral("\r\n") + now + QStringLiteral("\r\n") + rule;
}

QString MailResultText(int resultCode, const QStringList &files)
{
    switch (resultCode) {
    case 0:
        return QStringLiteral("The message is ready in your mail program.");
    case 1:
        return QStringLiteral("User cancels the sending email");
    // Any other code, including -1 from RunProgram, lists every file by its quoted absolute native
    // path so the user can attach it by hand.
    default: {
        QStringList names;
        for (const QString &file : files)
            names << QLatin1Char('"') + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) + QLatin1Char('"');
        return QStringLiteral("Failed to send the email: the mail program did not start. You can attach %1 "
                              "to a message yourself.")
            .arg(names.join(QStringLiteral(", ")));
    }
    }
}

int ComposeMail(const TMailDraft &draft, IShell &shell)
{
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), draft.Subject,
                          QStringLiteral("--body"), draft.Body};
    for (const QString &file : draft.Attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    // The recipient, when given, goes after all options as the one plain argument.
    if (!draft.To.isEmpty())
        arguments << draft.To;
    return shell.RunProgram(MailProgram, arguments);
}

namespace {
bool MayAttach(const QStringList &files, IPrompt &prompt)
{
    qint64 size = 0;
    // Files that do not exist count as zero bytes.
    for (const QString &file : files)
        size += QFileInfo(file).size();
    // A total exactly at the limit is attached without asking.
    if (size <= MailAttachmentWarningSize)
        return true;
    const QString text = QStringLiteral("The attachment is %1 large, and many mail servers refuse messages above "
                                        "10 MB. Do you want to attach it anyway?")
                             .arg(QLocale::system().formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat));
    return prompt.Show({TPromptKind::Warning, InformationCaption, text, TPromptButtons::YesNo}) == TPromptAnswer::Yes;
}
} // namespace

int SendMailWithAttachments(const QString &subject, const QStringList &files, IShell &shell, IPrompt &prompt)
{
    // Declining returns 1, the same code as a cancel, but shows no message.
    if (!MayAttach(files, prompt))
        return 1;
    const int result = ComposeMail({{}, subject, MailBodyText(), files}, shell);
    LogInfo(QStringLiteral("%1 Mail compose window: result %2").arg(LogTag).arg(result));
    const QString text = MailResultText(result, files);
    // Codes 0 and 1 get an information box; every other code, failures included, gets an error
    // box.
    if (result == 0 || result == 1)
        prompt.Information(text);
    else
        prompt.Error(text);
    return result;
}
