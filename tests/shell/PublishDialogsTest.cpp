/*
 * Exercises the publish dialogs directly, on the program's built skin. The output form is checked
 * for how it validates the chosen path, creates or empties the output folder and writes the export
 * file into the project. Also covered are ShowOutputDialog's one-at-a-time rule, the progress
 * form's reaction to end messages, and the published-as-SWF form's embed code and folder display.
 * Forms are built with the installation paths, a TOutputContext made from the fixture's prompt,
 * shell, config and folders, and the fixture's project. Buttons are clicked programmatically, and
 * the recording prompt captures every message. Some tests save a grab of the dialog into the
 * build's screenshots folder.
 */
#include "ControllerFixture.h"
#include "publish/EmbedCode.h"
#include "shell/FrmOutput.h"
#include "shell/FrmPublish.h"
#include "shell/FrmPublishAsSWF.h"
#include "support/AppConfig.h"
#include "support/KPMsg.h"
#include "ui/SkinButton.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

class PublishDialogsTest : public ControllerTest
{
protected:
    // The program's own skin, so the screenshots show the dialogs as the user sees them.
    void SetUp() override
    {
        // The base setup must come first, because the skin is taken from the installation it
        // creates.
        ControllerTest::SetUp();
        SkinFixture::UseBuiltSkin(Install.Path(""));
    }

    // Bundles the recording prompt and shell, the session's config, the working folder paired with
    // the installation folder, and a home folder inside the installation, so the dialogs never see
    // the real home.
    TOutputContext Context()
    {
        return {Prompt,
                Shell,
                Session().Config(),
                {Session().Workspace().Folder(), Install.Path("")},
                Install.Path("home")};
    }
    // Builds an output form for one export type, SWF unless stated.
    std::unique_ptr<TOutputForm> Output(const QString &type = QStringLiteral("ExportType_SWF"))
    {
        return std::make_unique<TOutputForm>(Install.Paths(), Context(), type, Project());
    }
    // Paths below the fixture's home/Web; with no argument it gives the folder itself, ending in a
    // slash.
    QString Web(const QString &relative = {}) const { return Install.Path("home/Web/") + relative; }

    // The dialog is shown first so the grab renders a laid-out window; a failed save is reported
    // without stopping the test.
    static void SaveScreenshot(QWidget &dialog, const QString &name)
    {
        dialog.show();
        const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
        QDir().mkpath(folder);
        EXPECT_TRUE(dialog.grab().toImage().save(folder + "/" + name));
    }
};

// The output path may not exist yet; nothing is written for a Flash Player that no longer runs.
TEST_F(PublishDialogsTest, OkCreatesTheOutputFolderWithItsParentsAndSetsTheExportFile)
{
    // The fixture home must exist before HOME points at it.
    QDir().mkpath(Install.Path("home"));
    // whatever the program writes below the user's home lands in the fixture's
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(Install.Path("home")));
    // The scope guard puts HOME back even when an assertion leaves the test early.
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    // Neither new nor deeper exists yet, so OK has to create both of them and then the My_Gallery
    // folder inside.
    Session().Config().Set("OutputPath", Web("new/deeper"));
    auto form = Output();
    EXPECT_EQ(form->tFilePath->text(), Web("new/deeper"));
    // With no project file name, the form proposes My_Gallery; the later Holiday test shows that
    // the name comes from the project file.
    EXPECT_EQ(form->tFileName->text(), "My_Gallery");
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(Web("new/deeper/My_Gallery")).isDir());
    // The export file is the chosen path, then a folder named after the file name, then that name
    // with .swf.
    EXPECT_EQ(Project().ExportFile, Web("new/deeper/My_Gallery/My_Gallery.swf"));
    EXPECT_EQ(Session().Config().OutputPath, Web("new/deeper"));
    EXPECT_TRUE(Prompt.Requests().isEmpty());
    // Hidden entries are listed too, so any other file written under home would show up beside
    // Web.
    EXPECT_EQ(QDir(Install.Path("home")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Web"});
    SaveScreenshot(*form, "output-dialog.png");
}

TEST_F(PublishDialogsTest, AFolderThatCannotBeMadeIsReportedAsAnError)
{
    // A plain file named Web blocks every folder that would be made below it.
    Install.WriteFile("home/Web", "a file where the folder would go");
    Session().Config().Set("OutputPath", Web("deeper"));
    auto form = Output();
    form->btnOK->click();
    EXPECT_NE(form->result(), QDialog::Accepted);
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_EQ(Prompt.Requests()[0].Kind, TPromptKind::Error);
    EXPECT_EQ(Prompt.Requests()[0].Caption, ErrorCaption);
    EXPECT_TRUE(Prompt.Requests()[0].Text.startsWith("Cannot create the output folder"))
        << Prompt.Texts()[0].toStdString();
}

TEST_F(PublishDialogsTest, RefusesNamesThatLeaveTheChosenPath)
{
    QDir().mkpath(Web());
    Session().Config().Set("OutputPath", Web());
    // The cases are empty, blank, a parent step, a nested name and the two dot names; each must be
    // refused with exactly one error prompt.
    for (const QString name : {"", " ", "../x", "a/b", ".", ".."}) {
        SCOPED_TRACE(name.toStdString());
        // A fresh recording prompt for each name keeps the count per case.
        Prompt = TRecordingPrompt();
        auto form = Output();
        form->tFileName->setText(name);
        form->btnOK->click();
        EXPECT_NE(form->result(), QDialog::Accepted);
        ASSERT_EQ(Prompt.Requests().size(), 1);
        EXPECT_EQ(Prompt.Requests()[0].Caption, ErrorCaption);
    }
    // No refused name may leave anything behind under Web.
    EXPECT_EQ(QDir(Web()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(PublishDialogsTest, NonEmptyFolderIsEmptiedOnlyOnYesAndNeverWhenItHoldsTheProgramsFiles)
{
    QDir().mkpath(Web("Holiday"));
    Install.WriteFile("home/Web/Holiday/old.txt", "old");
    Session().Config().Set("OutputPath", Web());
    Project().ProjectFileName = "/projects/Holiday.kp";
    // No keeps old.txt, and the dialog is still accepted.
    Prompt.QueueAnswer(TPromptAnswer::No);
    auto form = Output();
    EXPECT_EQ(form->tFileName->text(), "Holiday");
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(Web("Holiday/old.txt")));
    EXPECT_EQ(Prompt.Requests()[0].Text, "The output folder is not empty, do you want to empty the folder?");
    EXPECT_EQ(Prompt.Requests()[0].Buttons, TPromptButtons::YesNo);

    Prompt = TRecordingPrompt();
    // A second form answered Yes empties the same folder.
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    form = Output();
    form->btnOK->click();
    EXPECT_FALSE(QFile::exists(Web("Holiday/old.txt")));
}

// Refused before the question, so that no answer can delete them; the recording prompt would answer Yes.
TEST_F(PublishDialogsTest, FoldersHoldingTheProjectTheProgramOrHomeAreRefusedAtOnce)
{
    Install.WriteFile("home/Web/Trip.kp", "project");
    Install.WriteFile("home/Web/Trip/DrawThumb/a.jpg", "thumb");
    Install.WriteFile("home/Web/Trip/Summer/thumb.jpg", "thumb");
    Project().ProjectFileName = Web("Trip.kp");
    const QString install = QDir::cleanPath(Install.Path(""));
    const QString work = QDir::cleanPath(Session().Workspace().Folder());
    // Each pair is an output path and a file name, and the target folder is their join; the first
    // two pairs hold project data, the third holds the project file, the last two reach the
    // installation and the working folder.
    const std::pair<QString, QString> folders[] = {
        {Web(), "Trip"},                                                    // the companion folder
        {Web("Trip"), "DrawThumb"},                                         // inside it
        {Install.Path("home"), "Web"},                                      // holds the project file
        {QFileInfo(install).absolutePath(), QFileInfo(install).fileName()}, // holds home and the program
        {QFileInfo(work).absolutePath(), QFileInfo(work).fileName()},       // a working folder
    };
    for (const auto &[path, name] : folders) {
        SCOPED_TRACE((path + " " + name).toStdString());
        Prompt = TRecordingPrompt();
        Session().Config().Set("OutputPath", path);
        auto form = Output();
        form->tFileName->setText(name);
        form->btnOK->click();
        EXPECT_NE(form->result(), QDialog::Accepted);
        ASSERT_EQ(Prompt.Requests().size(), 1);
        EXPECT_EQ(Prompt.Requests()[0].Kind, TPromptKind::Error);
        EXPECT_TRUE(Prompt.Requests()[0].Text.contains("cannot be emptied")) << Prompt.Texts()[0].toStdString();
    }
    // Every project file and thumbnail must still exist after all the refusals.
    for (const char *file : {"home/Web/Trip.kp", "home/Web/Trip/DrawThumb/a.jpg", "home/Web/Trip/Summer/thumb.jpg"})
        EXPECT_TRUE(QFile::exists(Install.Path(file))) << file;
    // The working folder must also survive.
    EXPECT_TRUE(QFileInfo(Session().Workspace().Folder()).isDir());
}

TEST_F(PublishDialogsTest, ExeShowsTheAutoRunChoiceAndRadioButtonsSwitchAtOnce)
{
    // The EXE form shows the auto-run choice and hides the network choice.
    auto exe = Output("ExportType_EXE");
    exe->show();
    EXPECT_TRUE(exe->cbxAutoRunFile->isVisible());
    EXPECT_FALSE(exe->rbUseNetwork->isVisible());
    // Set before the ZIP form is built, so its network radio button starts checked.
    Project().Setting->UseNetwork = true;
    auto zip = Output("ExportType_ZIP");
    zip->show();
    EXPECT_FALSE(zip->cbxAutoRunFile->isVisible());
    EXPECT_TRUE(zip->rbUseNetwork->isChecked());
    // The click writes UseNetwork into the project at once, and the later reject does not undo it.
    zip->rbUseLocal->click();
    zip->reject();
    EXPECT_FALSE(Project().Setting->UseNetwork);
}

TEST_F(PublishDialogsTest, OnlyOneOutputDialogAtATime)
{
    int second = -1;
    // A zero-delay timer runs inside the first dialog's event loop; the second call must return 0
    // at once, and closing the active modal dialog then ends the first, which returns Rejected.
    QTimer::singleShot(0, [&] {
        second = ShowOutputDialog(Install.Paths(), Context(), "ExportType_SWF", Project(), nullptr);
        QApplication::activeModalWidget()->close();
    });
    EXPECT_EQ(ShowOutputDialog(Install.Paths(), Context(), "ExportType_SWF", Project(), nullptr), QDialog::Rejected);
    EXPECT_EQ(second, 0);
}

TEST_F(PublishDialogsTest, ProgressDialogClosesOnTheRunsEnd)
{
    // The message is posted before exec and is delivered once exec's loop runs: PublishFinished
    // accepts the form, PublishFailed rejects it.
    for (const auto &[message, result] :
         {std::pair{KPMsg::PublishFinished, QDialog::Accepted}, std::pair{KPMsg::PublishFailed, QDialog::Rejected}}) {
        TPublishForm form(Install.Paths());
        // A new form's bar starts at 1, and SetProgress moves it directly.
        EXPECT_EQ(form.ProgressBar->value(), 1);
        form.SetProgress(40);
        EXPECT_EQ(form.ProgressBar->value(), 40);
        PostKPMessage(&form, message, 0, 0);
        EXPECT_EQ(form.exec(), result);
    }
    TPublishForm form(Install.Paths());
    SaveScreenshot(form, "publish-progress-dialog.png");
}

TEST_F(PublishDialogsTest, PublishedAsSWFShowsTheFolderToUploadItsFrameCodeAndBrowsesToIt)
{
    // A folder name with a space: the embed code is built from the folder name and the SWF stage
    // size, and the info text quotes the full folder path.
    Project().ExportFile = Web("Trip 800/Trip800.swf");
    Project().Setting->SWFWd = 600;
    Project().Setting->SWFHt = 400;
    TPublishAsSWFForm form(Install.Paths(), Shell, Project());
    EXPECT_EQ(form.mmHTMLCode->toPlainText(), EmbedCode("Trip 800", 600, 400));
    EXPECT_TRUE(form.lbInfo->text().contains("\"" + Web("Trip 800") + "\"")) << form.lbInfo->text().toStdString();
    form.btnCopyHTMLCode->click();
    // The copy button puts exactly the shown code on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), form.mmHTMLCode->toPlainText());
    SaveScreenshot(form, "publish-as-swf-dialog.png");
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // OK asks the shell to show the output folder, not the movie file.
    EXPECT_EQ(Shell.ShownItems, QStringList{Web("Trip 800")});
}
