/*
 * Tests the main window started through StartMainWindow in a fixture installation. Covered are the
 * start-up log block and working folder, what the first show creates and unpacks, closing with and
 * without a changed project, removal of the working folder, the title strip, the menus and
 * shortcuts, the help and contact entries, and reading the help page from a URL config. The
 * fixture starts the log in SetUp and stops it in TearDown, so each test reads only the log
 * written during it. Tests swap in save or file commands or a recording shell before acting, so
 * the calls can be observed.
 */
#include "InstallationFixture.h"
#include "desktop/RecordingShell.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "publish/MiniTemplate.h"
#include "session/ProjectSession.h"
#include "shell/FrmMain.h"
#include "shell/ProductInfo.h"
#include "shell/Startup.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"
#include "ui/SkinBand.h"
#include "ui/SkinButton.h"
#include "ui/SkinPiece.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class MainForm : public ::testing::Test
{
protected:
    // The log starts before any window exists, so the start-up block lands in Log/log1.txt, where
    // LogMessages reads it.
    void SetUp() override { TZelLog::Start(FInstall.Path("Log")); }
    void TearDown() override { TZelLog::Stop(); }

    // The window uses the fixture's prompt, so the questions it asks can be inspected through
    // FPrompt.
    std::unique_ptr<TMainForm> Start() { return StartMainWindow(FInstall.Paths(), FInstall.Folders(), FPrompt); }

    // The messages of the current log, without their time stamps.
    QStringList LogMessages() const
    {
        QStringList messages;
        const QString text = QString::fromUtf8(ReadAll(FInstall.Path("Log/log1.txt")));
        for (const QString &line : text.split("\r\n", Qt::SkipEmptyParts))
            messages << line.mid(19).remove(QRegularExpression("^ {2,4}"));
        return messages;
    }

    TInstallationFixture FInstall;
    TRecordingPrompt FPrompt;
};

void DoubleClick(QWidget *target, int y)
{
    // A double-click at x 40 and the given y is sent straight to the widget with sendEvent, so no
    // real pointer or window focus is involved.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(40, y), target->mapToGlobal(QPointF(40, y)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &click);
}
} // namespace

TEST_F(MainForm, StartUpWritesTheLogBlockThenPreparesTheWorkingFolder)
{
    auto form = Start();
    const QStringList log = LogMessages();
    // Expected block: a rule of 69 '=', the system version at index 1, the program version at 7, a
    // closing rule, an empty line, then the first tagged message at 10.
    ASSERT_GE(log.size(), 11);
    EXPECT_EQ(log[0], QString(69, '='));
    EXPECT_TRUE(log[1].startsWith("System Version:  "));
    EXPECT_TRUE(log[7].startsWith("Program Version: "));
    EXPECT_EQ(log[8], QString(69, '='));
    EXPECT_EQ(log[9], "");
    EXPECT_EQ(log[10], "[Pictavo]: Start Pictavo");

    // Start must create the whole working-folder tree before any project is opened.
    for (const char *folder :
         {"Temp", "Temp/res", "Temp/res/music", "Temp/res/template", "Temp/URLRES", "Temp/DrawThumb"})
        EXPECT_TRUE(QFileInfo(FInstall.Path(folder)).isDir()) << folder;
    EXPECT_TRUE(ReadAll(FInstall.Path("Temp/Temp.kp")).contains("<corvane"));
    EXPECT_EQ(form->Session().Project().ProjectFileName, FInstall.Path("Temp/Temp.kp"));
    EXPECT_EQ(form->Session().Project().Preloader->fileName, FInstall.Path("res/preloader/Cirle.swf"));
    EXPECT_EQ(ReadAll(FInstall.Path("Temp/res/loading.swf")), QByteArray("FWS-preloader"));
    const QByteArray loading = ReadAll(FInstall.Path("Temp/res/loading.xml"));
    EXPECT_TRUE(loading.contains("<loading>")) << loading.constData();
    EXPECT_TRUE(loading.contains("<fileName>res/loading.swf</fileName>")) << loading.constData();
    EXPECT_TRUE(QFileInfo::exists(FInstall.Path("app.cfg")));
    EXPECT_EQ(form->findChild<QLabel *>("lbProjectInfo")->text(), "Untitled");
    EXPECT_FALSE(form->findChild<QLabel *>("lbPhotoInfo")->isVisibleTo(form.get()));
}

TEST_F(MainForm, FirstShowMakesUserFoldersAndUnpacksThePlayers)
{
    auto form = Start();
    form->show();
    EXPECT_TRUE(QFileInfo(FInstall.Path("Documents/Corvane/Pictavo Project")).isDir());
    EXPECT_TRUE(QFileInfo(FInstall.Path("Documents/Corvane/Pictavo Output")).isDir());
    EXPECT_EQ(ReadAll(FInstall.Path("Temp/kpw/kpwn.swf")), FInstall.NetworkPlayer);
    EXPECT_EQ(ReadAll(FInstall.Path("Temp/kpw/kpwl.swf")), FInstall.LocalPlayer);
    EXPECT_EQ(form->findChild<QLabel *>("lbAppTitle")->text(), "Untitled - " + ProductTitle);
    ASSERT_NE(form->Session().MiniTemplate(), nullptr);
    EXPECT_EQ(form->Session().MiniTemplate()->Items().size(), 1);
}

TEST_F(MainForm, MissingPlayerArchiveIsALoadErrorAtFirstShow)
{
    // Without the archive the players come from, the first show must throw, and the test fails if
    // it returns.
    QFile::remove(FInstall.Path("res/kpwres.dat"));
    auto form = Start();
    try {
        // FormShow is called directly so the exception can be caught here.
        form->FormShow();
        FAIL() << "first show went on without the player movies";
    } catch (const EInOutError &error) {
        EXPECT_TRUE(error.Message().contains("kpwres.dat")) << error.Message().toStdString();
    }
}

TEST_F(MainForm, CloseAsksToSaveAChangedProjectAndHonoursTheAnswer)
{
    struct Case
    {
        TPromptAnswer Answer;
        bool Closes;
        bool Saves;
    } cases[] = {
        {TPromptAnswer::Cancel, false, false}, {TPromptAnswer::No, true, false}, {TPromptAnswer::Yes, true, true}};
    for (const Case &c : cases) {
        // A new prompt and window each round, so each case sees exactly one question.
        TRecordingPrompt prompt;
        auto form = StartMainWindow(FInstall.Paths(), FInstall.Folders(), prompt);
        form->show();
        bool saved = false;
        // The save command records the call and reports success by returning true.
        form->SetSaveCommand([&] { return saved = true; });
        form->Session().SetModified(true);
        prompt.QueueAnswer(c.Answer);
        // close() returns whether the window actually closed, which must match the answer.
        EXPECT_EQ(form->close(), c.Closes);
        EXPECT_EQ(form->isVisible(), !c.Closes);
        EXPECT_EQ(saved, c.Saves);
        ASSERT_EQ(prompt.Requests().size(), 1);
        EXPECT_EQ(prompt.Requests()[0].Text, "Do you want to save the project?");
        EXPECT_EQ(prompt.Requests()[0].Caption, "Information");
        EXPECT_EQ(prompt.Requests()[0].Buttons, TPromptButtons::YesNoCancel);
    }
}

TEST_F(MainForm, UnchangedProjectClosesWithoutAskingAndLogsItsXml)
{
    auto form = Start();
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(FPrompt.Requests().isEmpty());
    const QStringList log = LogMessages();
    ASSERT_GE(log.size(), 2);
    // The stamp-only entry shows as empty after LogMessages strips the stamp, and the project XML
    // follows it to the end of the file.
    EXPECT_EQ(log[log.size() - 2], "") << "a stamp-only entry comes before the project";
    EXPECT_TRUE(QString::fromUtf8(ReadAll(FInstall.Path("Log/log1.txt"))).trimmed().endsWith("</corvane>"));
}

TEST_F(MainForm, DestructionRemovesTheWorkingFolder)
{
    auto form = Start();
    form->show();
    // The file and its folder are made read-only; Temp is still expected to vanish when the form
    // is destroyed, while app.cfg outside it stays.
    FInstall.WriteFile("Temp/gallery_1/res/photo.jpg", "x");
    QFile::setPermissions(FInstall.Path("Temp/gallery_1/res/photo.jpg"), QFileDevice::ReadOwner);
    QFile::setPermissions(FInstall.Path("Temp/gallery_1/res"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(FInstall.Path("Temp")));
    EXPECT_TRUE(QFileInfo::exists(FInstall.Path("app.cfg")));
}

TEST_F(MainForm, TitleDoubleClickTogglesMaximisedOnlyWithinTheStrip)
{
    auto form = Start();
    form->show();
    auto *title = form->TitleStrip()->DragPiece();
    auto *maxButton = form->findChild<TSkinButton *>("btnMax");
    auto *restoreButton = form->findChild<TSkinButton *>("btnRestore");
    // y 29 lies outside the strip and changes nothing; y 28 is inside and maximises; y 3 restores,
    // with the max and restore buttons swapping visibility.
    DoubleClick(title, 29);
    EXPECT_FALSE(form->isMaximized());
    DoubleClick(title, 28);
    EXPECT_TRUE(form->isMaximized());
    EXPECT_TRUE(restoreButton->isVisible());
    EXPECT_FALSE(maxButton->isVisible());
    DoubleClick(title, 3);
    EXPECT_FALSE(form->isMaximized());
    EXPECT_TRUE(maxButton->isVisible());
}

TEST_F(MainForm, MenusCarryTheirCaptionsAndLaterCommandsWaitDisabled)
{
    auto form = Start();
    struct Entry
    {
        QMenu *Menu;
        const char *Name;
        const char *Caption;
        bool Enabled;
        const char *Shortcut;
    } entries[] = {{form->FileMenu(), "miNew", "New", true, "Ctrl+N"},
                   {form->FileMenu(), "miOpen", "Open...", true, "Ctrl+O"},
                   {form->FileMenu(), "miReopen", "Reopen", false, ""},
                   {form->FileMenu(), "miSave", "Save", true, "Ctrl+S"},
                   {form->FileMenu(), "miSaveAs", "Save As...", true, "Ctrl+Shift+S"},
                   {form->FileMenu(), "miExit", "Exit", true, "Ctrl+Q"},
                   {form->HelpMenu(), "miHelpDocument", "Help", true, "F1"},
                   {form->HelpMenu(), "miUpdate", "Check For Update", true, ""},
                   {form->HelpMenu(), "miContactUs", "Contact us", true, ""},
                   {form->HelpMenu(), "miAbout", "About", true, ""}};
    for (const Entry &e : entries) {
        auto *action = e.Menu->findChild<QAction *>(e.Name);
        ASSERT_NE(action, nullptr) << e.Name;
        EXPECT_EQ(action->text(), e.Caption);
        EXPECT_EQ(action->isEnabled(), e.Enabled) << e.Name;
        // What the menu shows beside the caption.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), e.Shortcut) << e.Name;
    }
    // The preset dialog is there from the start.
    EXPECT_TRUE(form->findChild<TSkinButton *>("BtnPreset")->isEnabled());
    // An empty preset command disables the preset button.
    form->SetPresetCommand({});
    EXPECT_FALSE(form->findChild<TSkinButton *>("BtnPreset")->isEnabled());
}

TEST_F(MainForm, HelpOpensTheUpdateCenterAndTheEmptyContactForm)
{
    auto form = Start();
    // Each entry opens a modal dialog. The zero timer fires inside that dialog's own loop, records
    // its object name and whether EdtSubject is empty, and then rejects the dialog so trigger
    // returns.
    for (const auto &[entry, dialog] : {std::pair{"miUpdate", "UpdateForm"}, {"miContactUs", "ContactUsForm"}}) {
        QString shown;
        bool empty = false;
        // Runs once the dialog's own event loop serves events.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // With no modal dialog nothing is recorded, and the name check below then fails.
            if (!modal)
                return;
            shown = modal->objectName();
            if (auto *subject = modal->findChild<QLineEdit *>("EdtSubject"))
                empty = subject->text().isEmpty();
            static_cast<QDialog *>(modal)->reject();
        });
        form->HelpMenu()->findChild<QAction *>(entry)->trigger();
        EXPECT_EQ(shown, QString::fromLatin1(dialog));
        // The empty-subject check applies only to the contact form.
        EXPECT_TRUE(shown != "ContactUsForm" || empty);
    }
}

TEST_F(MainForm, StandardShortcutsRunTheirCommandsWhileTheMenusAreClosed)
{
    auto form = Start();
    TRecordingShell shell;
    form->SetShell(shell);
    QStringList ran;
    TFileCommands commands;
    commands.New = [&] { ran << "New"; };
    commands.Open = [&] { ran << "Open"; };
    // The comma operator records the command and then yields true, a successful save.
    commands.Save = [&] { return ran << "Save", true; };
    commands.SaveAs = [&] { return ran << "SaveAs", true; };
    form->SetFileCommands(commands);
    form->show();
    // Shortcuts reach only the active window, so the test waits until the window is active before
    // sending keys.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const std::pair<QKeySequence, QString> keys[] = {{QKeySequence("Ctrl+N"), "New"},
                                                     {QKeySequence("Ctrl+O"), "Open"},
                                                     {QKeySequence("Ctrl+S"), "Save"},
                                                     {QKeySequence("Ctrl+Shift+S"), "SaveAs"}};
    for (const auto &[key, command] : keys) {
        ran.clear();
        QTest::keySequence(form.get(), key);
        EXPECT_EQ(ran, QStringList{command}) << key.toString().toStdString();
    }
    // F1 is expected to open the help page through the recording shell.
    QTest::keySequence(form.get(), QKeySequence("F1"));
    EXPECT_EQ(shell.OpenedUrls, QList<QUrl>{QUrl("https://help.example.org/pictavo")});
    // The exit shortcut must close the window.
    QTest::keySequence(form.get(), QKeySequence("Ctrl+Q"));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainForm, HelpSaysWhereTheHelpIsWhenNoBrowserStarts)
{
    auto form = Start();
    TRecordingShell shell;
    // The shell reports that no browser started, so the help address has to be given in a prompt
    // instead.
    shell.BrowserAnswers = false;
    form->SetShell(shell);
    form->HelpMenu()->findChild<QAction *>("miHelpDocument")->trigger();
    ASSERT_EQ(FPrompt.Texts().size(), 1);
    EXPECT_EQ(FPrompt.Texts()[0],
              "No web browser could be started to show the help. The help is at https://help.example.org/pictavo");
}

TEST_F(MainForm, TitleShowsTheProjectNameAndItsModifiedMark)
{
    auto form = Start();
    auto *strip = form->findChild<QLabel *>("lbAppTitle");
    struct TCase
    {
        QString File;
        bool Modified;
        QString Title, Strip;
    };
    // The window title uses only the file name with Qt's [*] placeholder, and isWindowModified
    // drives the mark. The title strip writes * itself, only when modified. An empty file name
    // shows as Untitled.
    const TCase cases[] = {
        {"", false, "Untitled[*] - Pictavo", "Untitled - Corvane Pictavo"},
        {"", true, "Untitled[*] - Pictavo", "Untitled* - Corvane Pictavo"},
        {"/home/me/Trips/Summer.kp", true, "Summer.kp[*] - Pictavo", "Summer.kp* - Corvane Pictavo"},
        {"/home/me/Trips/Summer.kp", false, "Summer.kp[*] - Pictavo", "Summer.kp - Corvane Pictavo"},
    };
    for (const TCase &test : cases) {
        form->ShowProjectName(test.File);
        form->Session().SetModified(test.Modified);
        EXPECT_EQ(form->windowTitle(), test.Title);
        EXPECT_EQ(form->isWindowModified(), test.Modified) << test.Strip.toStdString();
        EXPECT_EQ(strip->text(), test.Strip);
    }
}

TEST_F(MainForm, ExitClosesTheWindow)
{
    auto form = Start();
    form->show();
    form->FileMenu()->findChild<QAction *>("miExit")->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST(HelpPage, ReadFromUrlConfigWithHomePageFallback)
{
    TInstallationFixture install;
    struct Case
    {
        QByteArray Content;
        QString Expected;
    } cases[] = {{"[CorvaneURL]\r\nHelpPage=https://help.example.org/pictavo\r\n", "https://help.example.org/pictavo"},
                 {"[CorvaneURL]\r\nDownloadPage=https://d.example.org/\r\n", HomePageUrl},
                 {"[CorvaneURL]\r\nHelpPage=file:///etc/passwd\r\n", HomePageUrl}};
    for (const Case &c : cases) {
        install.WriteFile("URL.cfg", c.Content);
        EXPECT_EQ(ReadHelpPage(install.Path("URL.cfg")), c.Expected);
    }
    // A config file that does not exist also falls back to HomePageUrl.
    EXPECT_EQ(ReadHelpPage(install.Path("missing.cfg")), HomePageUrl);
}
