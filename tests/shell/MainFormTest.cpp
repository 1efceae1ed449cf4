#include "InstallationFixture.h"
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
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class MainForm : public ::testing::Test
{
protected:
    void SetUp() override { TZelLog::Start(FInstall.Path("Log")); }
    void TearDown() override { TZelLog::Stop(); }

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
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(40, y), target->mapToGlobal(QPointF(40, y)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &click);
}
} // namespace

TEST_F(MainForm, StartUpWritesTheLogBlockThenPreparesTheWorkingFolder)
{
    auto form = Start();
    const QStringList log = LogMessages();
    ASSERT_GE(log.size(), 11);
    EXPECT_EQ(log[0], QString(69, '='));
    EXPECT_TRUE(log[1].startsWith("System Version:  "));
    EXPECT_TRUE(log[7].startsWith("Program Version: "));
    EXPECT_EQ(log[8], QString(69, '='));
    EXPECT_EQ(log[9], "");
    EXPECT_EQ(log[10], "[Pictavo]: Start Pictavo");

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
    EXPECT_EQ(form->findChild<QLabel *>("lbAppTitle")->text(), ProductTitle);
    ASSERT_NE(form->Session().MiniTemplate(), nullptr);
    EXPECT_EQ(form->Session().MiniTemplate()->Items().size(), 1);
}

TEST_F(MainForm, MissingPlayerArchiveIsALoadErrorAtFirstShow)
{
    QFile::remove(FInstall.Path("res/kpwres.dat"));
    auto form = Start();
    try {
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
        TRecordingPrompt prompt;
        auto form = StartMainWindow(FInstall.Paths(), FInstall.Folders(), prompt);
        form->show();
        bool saved = false;
        form->SetSaveCommand([&] { return saved = true; });
        form->Session().SetModified(true);
        prompt.QueueAnswer(c.Answer);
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
    EXPECT_EQ(log[log.size() - 2], "") << "a stamp-only entry comes before the project";
    EXPECT_TRUE(QString::fromUtf8(ReadAll(FInstall.Path("Log/log1.txt"))).trimmed().endsWith("</corvane>"));
}

TEST_F(MainForm, DestructionRemovesTheWorkingFolder)
{
    auto form = Start();
    form->show();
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
    } entries[] = {{form->FileMenu(), "miNew", "New", true},
                   {form->FileMenu(), "miOpen", "Open", true},
                   {form->FileMenu(), "miReopen", "Reopen", false},
                   {form->FileMenu(), "miSave", "Save", true},
                   {form->FileMenu(), "miSaveAs", "Save As...", true},
                   {form->FileMenu(), "miExit", "Exit", true},
                   {form->HelpMenu(), "miHelpDocument", "Help", true},
                   {form->HelpMenu(), "miUpdate", "Check For Update", true},
                   {form->HelpMenu(), "miContactUs", "Contact us", true},
                   {form->HelpMenu(), "miAbout", "About", true}};
    for (const Entry &e : entries) {
        auto *action = e.Menu->findChild<QAction *>(e.Name);
        ASSERT_NE(action, nullptr) << e.Name;
        EXPECT_EQ(action->text(), e.Caption);
        EXPECT_EQ(action->isEnabled(), e.Enabled) << e.Name;
    }
    // The preset dialog is there from the start.
    EXPECT_TRUE(form->findChild<TSkinButton *>("BtnPreset")->isEnabled());
    form->SetPresetCommand({});
    EXPECT_FALSE(form->findChild<TSkinButton *>("BtnPreset")->isEnabled());
}

TEST_F(MainForm, HelpOpensTheUpdateCenterAndTheEmptyContactForm)
{
    auto form = Start();
    for (const auto &[entry, dialog] : {std::pair{"miUpdate", "UpdateForm"}, {"miContactUs", "ContactUsForm"}}) {
        QString shown;
        bool empty = false;
        // Runs once the dialog's own event loop serves events.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            shown = modal->objectName();
            if (auto *subject = modal->findChild<QLineEdit *>("EdtSubject"))
                empty = subject->text().isEmpty();
            static_cast<QDialog *>(modal)->reject();
        });
        form->HelpMenu()->findChild<QAction *>(entry)->trigger();
        EXPECT_EQ(shown, QString::fromLatin1(dialog));
        EXPECT_TRUE(shown != "ContactUsForm" || empty);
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
    EXPECT_EQ(ReadHelpPage(install.Path("missing.cfg")), HomePageUrl);
}
