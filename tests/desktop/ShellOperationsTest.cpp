/*
 * Tests the desktop shell operations against TRecordingShell and TRecordingPrompt. Each test sets
 * the answers the shell or prompt should give, calls one operation, and then checks what was asked
 * of the desktop and what the user was told. The operations covered are showing a file in its
 * folder, opening addresses, choosing a folder and placing a popup menu. Mail composing with
 * attachments is covered too, including the question asked before a large attachment.
 */
#include "desktop/ShellOperations.h"

#include "RecordingShell.h"
#include "platform/RecordingPrompt.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

TEST(ShellOperations, OpenFolderSelectingShowsTheFileOrFallsBackToItsFolder)
{
    TRecordingShell shell;
    EXPECT_TRUE(OpenFolderSelecting(QStringLiteral("/out/web/a.exe"), shell));
    EXPECT_EQ(shell.ShownItems, QStringList{QStringLiteral("/out/web/a.exe")});
    EXPECT_TRUE(shell.OpenedUrls.isEmpty());

    // With the file manager refusing, the operation opens the file's folder "/out/web/" as a URL
    // instead, and still reports success because the browser answer stays true.
    shell.FileManagerAnswers = false;
    EXPECT_TRUE(OpenFolderSelecting(QStringLiteral("/out/web/a.exe"), shell));
    EXPECT_EQ(shell.OpenedUrls, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/out/web/"))});
}

TEST(ShellOperations, OpenURLPassesTheAddress)
{
    TRecordingShell shell;
    EXPECT_TRUE(OpenURL(QStringLiteral("https://example.org/help?a=1"), shell));
    EXPECT_TRUE(OpenURL(QStringLiteral("www.example.org"), shell));
    EXPECT_EQ(shell.OpenedUrls, QList<QUrl>({QUrl(QStringLiteral("https://example.org/help?a=1")),
                                             QUrl(QStringLiteral("http://www.example.org"))}));
}

TEST(ShellOperations, BrowseForFolderStartsAtAnExistingFolderOrTheRoot)
{
    QTemporaryDir dir;
    TRecordingShell shell;
    // The folder does not exist, so the dialog starts at the root folder. The shell's empty answer
    // means nothing was chosen: the call returns false and the caller's folder is cleared.
    QString folder = dir.filePath(QStringLiteral("missing"));
    EXPECT_FALSE(BrowseForFolder(QStringLiteral("Pick"), QStringLiteral("/root-folder"), folder, nullptr, shell));
    EXPECT_EQ(shell.FolderStart, QStringLiteral("/root-folder"));
    EXPECT_EQ(shell.FolderTitle, QStringLiteral("Pick"));
    EXPECT_TRUE(folder.isEmpty());

    // Now an existing folder with an empty root: the dialog starts in that folder, and the shell's
    // answer replaces it.
    folder = dir.path();
    shell.ChosenFolder = QStringLiteral("/chosen");
    EXPECT_TRUE(BrowseForFolder(QStringLiteral("Pick"), QString(), folder, nullptr, shell));
    EXPECT_EQ(shell.FolderStart, dir.path());
    EXPECT_EQ(folder, QStringLiteral("/chosen"));
}

TEST(ShellOperations, PopupMenuUnderOpensAtTheButtonsLowerLeftCorner)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Menu"), &window);
    // The button is 25 high, so its lower-left corner is (0, 25) in the button's own coordinates
    // before mapping to the screen.
    button->setGeometry(30, 40, 80, 25);
    window.show();
    QMenu menu;
    TRecordingShell shell;
    PopupMenuUnder(button, &menu, shell);
    EXPECT_EQ(shell.PoppedMenu, &menu);
    EXPECT_EQ(shell.MenuPosition, button->mapToGlobal(QPoint(0, 25)));
}

TEST(ShellOperations, MailComposeWindowGetsSubjectBodyAndAttachments)
{
    TRecordingShell shell;
    TRecordingPrompt prompt;
    const QStringList files{QStringLiteral("/out/My Gallery.zip"), QStringLiteral("/out/second file.zip")};
    // With the default exit code 0 the call returns 0. Each file gets its own "--attach" pair in
    // the given order, and a name with spaces stays one argument.
    EXPECT_EQ(SendMailWithAttachments(QStringLiteral("Trip to Bern"), files, shell, prompt), 0);
    EXPECT_EQ(shell.Program, QStringLiteral("xdg-email"));
    const QStringList expected{QStringLiteral("--utf8"),
                               QStringLiteral("--subject"),
                               QStringLiteral("Trip to Bern"),
                               QStringLiteral("--body"),
                               MailBodyText(),
                               QStringLiteral("--attach"),
                               files[0],
                               QStringLiteral("--attach"),
                               files[1]};
    // The body carries the current time; compare everything else exactly.
    ASSERT_EQ(shell.Arguments.size(), expected.size());
    // Index 4 is the body after "--body", which is checked separately below.
    for (int i = 0; i < expected.size(); ++i) {
        if (i != 4) {
            EXPECT_EQ(shell.Arguments[i], expected[i]);
        }
    }
    const QString body = shell.Arguments[4];
    const QString rule(32, QLatin1Char('='));
    EXPECT_TRUE(
        body.startsWith(QStringLiteral("\n\r\n\r\n") + rule + QStringLiteral("\r\nCreated by Corvane Pictavo \r\n")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("\r\n") + rule));
    // The prefix holds four "\r\n" and the closing rule one more, so exactly one further line
    // break lies between them.
    EXPECT_EQ(body.count(QStringLiteral("\r\n")), 6);
}

TEST(ShellOperations, MailResultIsShownAndReturned)
{
    struct TCase
    {
        int Code;
        TPromptKind Kind;
        const char *Text;
    };
    // Exit codes 0 and 1 are reported as information, and 3 and -1 as an error that names the file
    // to attach by hand. In every case the code itself is returned and exactly one message is
    // shown.
    const TCase cases[] = {
        {0, TPromptKind::Information, "The message is ready in your mail program."},
        {1, TPromptKind::Information, "User cancels the sending email"},
        {3, TPromptKind::Error,
         "Failed to send the email: the mail program did not start. You can attach \"/a b.zip\" "
         "to a message yourself."},
        {-1, TPromptKind::Error,
         "Failed to send the email: the mail program did not start. You can attach \"/a b.zip\" "
         "to a message yourself."},
    };
    for (const TCase &c : cases) {
        TRecordingShell shell;
        TRecordingPrompt prompt;
        shell.ExitCode = c.Code;
        EXPECT_EQ(SendMailWithAttachments(QStringLiteral("Trip"), {QStringLiteral("/a b.zip")}, shell, prompt), c.Code);
        ASSERT_EQ(prompt.Requests().size(), 1);
        EXPECT_EQ(prompt.Requests()[0].Kind, c.Kind) << c.Code;
        EXPECT_EQ(prompt.Requests()[0].Text, QString::fromLatin1(c.Text));
    }
}

// A big archive is attached only when the user agrees; 10 MB itself goes without a question.
TEST(ShellOperations, MailAsksBeforeAttachingMoreThanTenMegabytes)
{
    QTemporaryDir dir;
    const QString exact = dir.filePath("exact.zip");
    const QString big = dir.filePath("big.zip");
    // The files are sized exactly to the limit and to one byte over it; resize sets the length
    // without any content being written.
    for (const auto &[file, size] :
         {std::pair{exact, MailAttachmentWarningSize}, std::pair{big, MailAttachmentWarningSize + 1}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(size));
    }
    const struct
    {
        QString File;
        std::optional<TPromptAnswer> Answer;
        bool Composed;
    } cases[] = {{exact, std::nullopt, true}, {big, TPromptAnswer::No, false}, {big, TPromptAnswer::Yes, true}};
    for (const auto &c : cases) {
        TRecordingShell shell;
        TRecordingPrompt prompt;
        if (c.Answer)
            prompt.QueueAnswer(*c.Answer);
        const int result = SendMailWithAttachments(QStringLiteral("Trip"), {c.File}, shell, prompt);
        EXPECT_EQ(shell.Program.isEmpty(), !c.Composed) << qPrintable(c.File);
        // Declining returns 1, the same code the previous test shows for a cancel. Composing
        // returns the shell's default exit code 0.
        EXPECT_EQ(result, c.Composed ? 0 : 1);
        if (!c.Answer) {
            EXPECT_EQ(prompt.Requests().size(), 1); // only the outcome
            continue;
        }
        ASSERT_GE(prompt.Requests().size(), 1);
        EXPECT_EQ(prompt.Requests()[0].Buttons, TPromptButtons::YesNo);
        EXPECT_TRUE(prompt.Requests()[0].Text.contains("10 MB")) << qPrintable(prompt.Requests()[0].Text);
        // After Yes the outcome message follows the question, making two messages; after No the
        // question is the only one.
        EXPECT_EQ(prompt.Requests().size(), c.Composed ? 2 : 1);
    }
}
