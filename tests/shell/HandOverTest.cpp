/*
 * Tests how a project path handed over from outside reaches the open command, how a cold-start
 * project opens when the editor first reports ready, and how crash reports lead to the contact
 * form. HandOverTest swaps the form's open command for one that records each path, sets it as the
 * project file and returns OpenSucceeds. CrashReportTest records the fields the report would fill
 * the contact form with. The last test lets the real form open modally and closes it from a timer.
 */
#include "ControllerFixture.h"
#include "shell/CrashReport.h"
#include "shell/FrmContactUs.h"
#include "shell/ProjectHandOver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
// The hand-over and the cold start's open with a recording open command.
class HandOverTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // A real .kp file and a non-project text file give the hand-over one path to accept and
        // one to refuse.
        Install.WriteFile("projects/my trip.kp", "<corvane/>");
        Install.WriteFile("projects/notes.txt", "text");
        Form->HandOver().SetOpenCommand([this](const QString &path) {
            Opened << path;
            // Setting the file name mirrors a successful open, so later steps see a project file.
            Project().ProjectFileName = path;
            return OpenSucceeds;
        });
    }

    QStringList Opened;
    bool OpenSucceeds = true;
};

TEST_F(HandOverTest, AHandedOverProjectIsOpened)
{
    const QString path = Install.Path("projects/my trip.kp");
    // Spaces around the path are trimmed before the file is checked.
    Form->HandOver().Receive(QStringLiteral("  ") + path + QStringLiteral(" "));
    EXPECT_EQ(Opened, QStringList{path});
    EXPECT_TRUE(ReadAll(Install.Path("Log/log1.txt")).contains(("Project handed over: " + path).toUtf8()));
}

TEST_F(HandOverTest, OnlyAnExistingProjectFileIsOpened)
{
    // A text file, a missing .kp, a folder and an option-like text must each be refused without
    // calling the open command or sending anything to the screen.
    for (const QString &text : {Install.Path("projects/notes.txt"), Install.Path("projects/gone.kp"),
                                Install.Path("projects"), QStringLiteral("--help")})
        Form->HandOver().Receive(text);
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(Screen.Calls.isEmpty());
}

TEST_F(HandOverTest, AHandOverWaitsWhileTheProjectIsInUse)
{
    bool busy = true;
    Form->HandOver().SetBusyTest([&] { return busy; });
    Form->HandOver().Receive(Install.Path("projects/my trip.kp"));
    // After 600 ms of busy the hand-over is held, not dropped. Once busy clears it must open
    // within 5 s without another Receive.
    QTest::qWait(600);
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(Form->HandOver().Waiting());
    busy = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Opened.isEmpty(); }, 5000));
    EXPECT_FALSE(Form->HandOver().Waiting());
}

TEST_F(HandOverTest, WithoutTheOpenCommandAHandOverIsOnlyLogged)
{
    Form->HandOver().SetOpenCommand({});
    Form->HandOver().Receive(Install.Path("projects/my trip.kp"));
    EXPECT_TRUE(ReadAll(Install.Path("Log/log1.txt")).contains("Opening a project is not available."));
    EXPECT_TRUE(Screen.Calls.isEmpty());
    EXPECT_TRUE(Prompt.Requests().isEmpty());
}

TEST_F(HandOverTest, TheColdStartProjectOpensWhenTheEditorIsReadyBeforeTheProjectIsSent)
{
    const QString path = Install.Path("projects/my trip.kp");
    // Setting the start project opens nothing by itself. The open runs on the ready request,
    // before the project is loaded into the screen.
    Form->SetStartProject(path);
    EXPECT_TRUE(Opened.isEmpty());
    Request(FuncName::f2d_MainInitComplete);
    EXPECT_EQ(Opened, QStringList{path});
    EXPECT_EQ(Screen.Names(), (QStringList{"d2f_LoadProject", "d2f_firstDisplayFlash"}));
}

TEST_F(HandOverTest, AFailedColdStartOpenStopsTheReadyHandling)
{
    OpenSucceeds = false;
    Form->SetStartProject(Install.Path("projects/my trip.kp"));
    Request(FuncName::f2d_MainInitComplete);
    EXPECT_TRUE(Screen.Calls.isEmpty());
    // Once only: a later ready report of the screen does not open it again.
    OpenSucceeds = true;
    Request(FuncName::f2d_MainInitComplete);
    EXPECT_EQ(Opened.size(), 1);
    EXPECT_EQ(Screen.Names(), (QStringList{"d2f_LoadProject", "d2f_firstDisplayFlash"}));
}

TEST(HandOverText, JoinsTheArgumentsAndResolvesThemHere)
{
    // Arguments are joined with single spaces and trimmed, and a relative name resolves against
    // the current directory. No arguments give a null string.
    EXPECT_EQ(HandOverText({"/tmp/my", "trip.kp"}), QStringLiteral("/tmp/my trip.kp"));
    EXPECT_EQ(HandOverText({" /tmp/a.kp "}), QStringLiteral("/tmp/a.kp"));
    EXPECT_EQ(HandOverText({"a.kp"}), QDir::current().absoluteFilePath("a.kp"));
    EXPECT_EQ(HandOverText({}), QString());
}

// The crash report with a recording contact form.
class CrashReportTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        Form->SetContactFormOpener([this](const TContactFields &fields) { Forms << fields; });
    }
    QList<TContactFields> Forms;
};

TEST_F(CrashReportTest, CancelMailsNothing)
{
    // The queued Cancel answers the OK/Cancel question, so no form opens. The text still reaches
    // the log, indented by two spaces.
    Prompt.QueueAnswer(TPromptAnswer::Cancel);
    Form->CrashReport().Report(QStringLiteral("Access violation"));
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_EQ(Prompt.Requests().first().Text,
              QStringLiteral("Access violation\r\nClick \"OK\" to report this bug to us."));
    EXPECT_EQ(Prompt.Requests().first().Caption, QStringLiteral("Error"));
    EXPECT_EQ(Prompt.Requests().first().Buttons, TPromptButtons::OkCancel);
    EXPECT_TRUE(Forms.isEmpty());
    EXPECT_TRUE(ReadAll(Install.Path("Log/log1.txt")).contains("  Access violation"));
}

TEST_F(CrashReportTest, OkOpensTheFormWithTheLogAttached)
{
    // No answer is queued and the test expects the form to open, with subject Error, the text as
    // description and the current log as first attachment.
    Form->CrashReport().Report(QStringLiteral("Access violation"));
    ASSERT_EQ(Forms.size(), 1);
    EXPECT_EQ(Forms.first().Subject, QStringLiteral("Error"));
    EXPECT_EQ(Forms.first().Description, QStringLiteral("Access violation"));
    EXPECT_EQ(Forms.first().Attachment, Install.Path("Log/log1.txt"));
    EXPECT_TRUE(Forms.first().Attachment2.isEmpty());
}

TEST_F(CrashReportTest, TheEditorScreensFailureAttachesACopyOfTheProject)
{
    AddGalleries({"Holiday"});
    // The screen's error notification goes through the same report and adds err.xml, a copy of the
    // project written into the workspace.
    Notify(FuncName::cmd_error, "The live preview failed.");
    ASSERT_EQ(Forms.size(), 1);
    EXPECT_EQ(Forms.first().Description, QStringLiteral("The live preview failed."));
    const QString copy = Forms.first().Attachment2;
    EXPECT_EQ(copy, WorkFile("err.xml"));
    const QByteArray saved = ReadAll(copy);
    EXPECT_TRUE(saved.contains("<corvane")) << saved.constData();
    EXPECT_TRUE(saved.contains("Holiday"));
    // The copy does not become the project's file.
    EXPECT_NE(Project().ProjectFileName, copy);
}

TEST(CrashReportForm, OkOpensTheRealContactFormFilled)
{
    TInstallationFixture install;
    TZelLog::Start(install.Path("Log"));
    TRecordingPrompt prompt;
    TContactFields shown;
    // Runs once the form's own event loop serves events.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TContactUsForm *>(QApplication::activeModalWidget());
        if (form) {
            shown = form->Fields();
            form->reject();
        }
    });
    TCrashReport report(install.Paths(), prompt, [&](const TContactFields &fields) {
        OpenContactForm(install.Paths(), prompt, fields, nullptr);
    });
    report.Report(QStringLiteral("Boom"));
    EXPECT_EQ(shown.Subject, QStringLiteral("Error"));
    EXPECT_EQ(shown.Description, QStringLiteral("Boom"));
    EXPECT_EQ(shown.Attachment, install.Path("Log/log1.txt"));
    TZelLog::Stop();
}
} // namespace
