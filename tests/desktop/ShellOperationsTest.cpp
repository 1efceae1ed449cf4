#include "desktop/ShellOperations.h"

#include "RecordingShell.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ShellOperations, OpenFolderSelectingShowsTheFileOrFallsBackToItsFolder)
{
    TRecordingShell shell;
    EXPECT_TRUE(OpenFolderSelecting(QStringLiteral("/out/web/a.exe"), shell));
    EXPECT_EQ(shell.ShownItems, QStringList{QStringLiteral("/out/web/a.exe")});
    EXPECT_TRUE(shell.OpenedUrls.isEmpty());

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
    QString folder = dir.filePath(QStringLiteral("missing"));
    EXPECT_FALSE(BrowseForFolder(QStringLiteral("Pick"), QStringLiteral("/root-folder"), folder, nullptr, shell));
    EXPECT_EQ(shell.FolderStart, QStringLiteral("/root-folder"));
    EXPECT_EQ(shell.FolderTitle, QStringLiteral("Pick"));
    EXPECT_TRUE(folder.isEmpty());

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
    const QStringList files{QStringLiteral("/out/My Gallery.zip"), QStringLiteral("/out/second file.zip")};
    EXPECT_EQ(SendMailWithAttachments(nullptr, files, shell), 0);
    EXPECT_EQ(shell.Program, QStringLiteral("xdg-email"));
    const QStringList expected{QStringLiteral("--utf8"),
                               QStringLiteral("--subject"),
                               QStringLiteral("My Gallery"),
                               QStringLiteral("--body"),
                               MailBodyText(),
                               QStringLiteral("--attach"),
                               files[0],
                               QStringLiteral("--attach"),
                               files[1]};
    // The body carries the current time; compare everything else exactly.
    ASSERT_EQ(shell.Arguments.size(), expected.size());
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
    EXPECT_EQ(body.count(QStringLiteral("\r\n")), 6);
}

TEST(ShellOperations, MailResultIsShownAndReturned)
{
    const std::pair<int, const char *> cases[] = {{0, "Sent mail successfully"},
                                                  {1, "User cancels the sending email"},
                                                  {3, "Failed to send the email"},
                                                  {-1, "Failed to send the email"}};
    for (const auto &[code, text] : cases) {
        TRecordingShell shell;
        shell.ExitCode = code;
        EXPECT_EQ(SendMailWithAttachments(nullptr, {QStringLiteral("/a.zip")}, shell), code);
        EXPECT_EQ(shell.Messages, QStringList{QStringLiteral("Information: ") + QString::fromLatin1(text)});
    }
}
