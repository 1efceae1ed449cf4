#include "ControllerFixture.h"
#include "platform/FlashPlayerTrust.h"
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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>

class PublishDialogsTest : public ControllerTest
{
protected:
    // The program's own skin, so the screenshots show the dialogs as the user sees them.
    void SetUp() override
    {
        ControllerTest::SetUp();
        SkinFixture::UseBuiltSkin(Install.Path(""));
    }

    TOutputContext Context()
    {
        return {Prompt,
                Shell,
                Session().Config(),
                {Session().Workspace().Folder(), Install.Path("")},
                Install.Path("home"),
                Install.Path("home/trust/kpw.cfg")};
    }
    std::unique_ptr<TOutputForm> Output(const QString &type = QStringLiteral("ExportType_SWF"))
    {
        return std::make_unique<TOutputForm>(Install.Paths(), Context(), type, Project());
    }
    QString Web(const QString &relative = {}) const { return Install.Path("home/Web/") + relative; }

    static void SaveScreenshot(QWidget &dialog, const QString &name)
    {
        dialog.show();
        const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
        QDir().mkpath(folder);
        EXPECT_TRUE(dialog.grab().toImage().save(folder + "/" + name));
    }
};

TEST_F(PublishDialogsTest, OkCreatesTheOutputFolderSetsTheExportFileAndTrustsIt)
{
    QDir().mkpath(Web());
    Session().Config().Set("OutputPath", Web());
    auto form = Output();
    EXPECT_EQ(form->tFilePath->text(), Web());
    EXPECT_EQ(form->tFileName->text(), "My_Gallery");
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(Web("My_Gallery")).isDir());
    EXPECT_EQ(Project().ExportFile, Web("My_Gallery/My_Gallery.swf"));
    EXPECT_EQ(ReadAll(Install.Path("home/trust/kpw.cfg")), (QDir::cleanPath(Web()) + "/\r\n").toUtf8());
    EXPECT_EQ(Session().Config().OutputPath, Web());
    SaveScreenshot(*form, "output-dialog.png");
}

TEST_F(PublishDialogsTest, RefusesNamesThatLeaveTheChosenPath)
{
    QDir().mkpath(Web());
    Session().Config().Set("OutputPath", Web());
    for (const QString name : {"", " ", "../x", "a/b", ".", ".."}) {
        SCOPED_TRACE(name.toStdString());
        Prompt = TRecordingPrompt();
        auto form = Output();
        form->tFileName->setText(name);
        form->btnOK->click();
        EXPECT_NE(form->result(), QDialog::Accepted);
        EXPECT_EQ(Prompt.Requests().size(), 1);
    }
    EXPECT_EQ(QDir(Web()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(PublishDialogsTest, NonEmptyFolderIsEmptiedOnlyOnYesAndNeverWhenItHoldsTheProgramsFiles)
{
    QDir().mkpath(Web("Holiday"));
    Install.WriteFile("home/Web/Holiday/old.txt", "old");
    Session().Config().Set("OutputPath", Web());
    Project().ProjectFileName = "/projects/Holiday.kp";
    Prompt.QueueAnswer(TPromptAnswer::No);
    auto form = Output();
    EXPECT_EQ(form->tFileName->text(), "Holiday");
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(Web("Holiday/old.txt")));
    EXPECT_EQ(Prompt.Requests()[0].Text, "The output folder is not empty, do you want to empty the folder?");
    EXPECT_EQ(Prompt.Requests()[0].Buttons, TPromptButtons::YesNo);

    Prompt = TRecordingPrompt();
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    form = Output();
    form->btnOK->click();
    EXPECT_FALSE(QFile::exists(Web("Holiday/old.txt")));

    // The installation folder holds the working folder: Yes must not delete it.
    Prompt = TRecordingPrompt();
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    Session().Config().Set("OutputPath", QFileInfo(Install.Path("")).absolutePath());
    form = Output();
    form->tFileName->setText(QFileInfo(Install.Path("")).fileName());
    form->btnOK->click();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(Prompt.Requests().size(), 2);
    EXPECT_TRUE(QFileInfo(Session().Workspace().Folder()).isDir());
}

TEST_F(PublishDialogsTest, ExeShowsTheAutoRunChoiceAndRadioButtonsSwitchAtOnce)
{
    auto exe = Output("ExportType_EXE");
    exe->show();
    EXPECT_TRUE(exe->cbxAutoRunFile->isVisible());
    EXPECT_FALSE(exe->rbUseNetwork->isVisible());
    Project().Setting->UseNetwork = true;
    auto zip = Output("ExportType_ZIP");
    zip->show();
    EXPECT_FALSE(zip->cbxAutoRunFile->isVisible());
    EXPECT_TRUE(zip->rbUseNetwork->isChecked());
    zip->rbUseLocal->click();
    zip->reject();
    EXPECT_FALSE(Project().Setting->UseNetwork);
}

TEST_F(PublishDialogsTest, OnlyOneOutputDialogAtATime)
{
    int second = -1;
    QTimer::singleShot(0, [&] {
        second = ShowOutputDialog(Install.Paths(), Context(), "ExportType_SWF", Project(), nullptr);
        QApplication::activeModalWidget()->close();
    });
    EXPECT_EQ(ShowOutputDialog(Install.Paths(), Context(), "ExportType_SWF", Project(), nullptr), QDialog::Rejected);
    EXPECT_EQ(second, 0);
}

TEST_F(PublishDialogsTest, ProgressDialogClosesOnTheRunsEnd)
{
    for (const auto &[message, result] :
         {std::pair{KPMsg::PublishFinished, QDialog::Accepted}, std::pair{KPMsg::PublishFailed, QDialog::Rejected}}) {
        TPublishForm form(Install.Paths());
        EXPECT_EQ(form.ProgressBar->value(), 1);
        form.SetProgress(40);
        EXPECT_EQ(form.ProgressBar->value(), 40);
        PostKPMessage(&form, message, 0, 0);
        EXPECT_EQ(form.exec(), result);
    }
    TPublishForm form(Install.Paths());
    SaveScreenshot(form, "publish-progress-dialog.png");
}

TEST_F(PublishDialogsTest, PublishedAsSWFShowsTheEmbedCodeAndBrowsesToTheMovie)
{
    Project().ExportFile = Web("Trip800/Trip800.swf");
    Project().Setting->SWFWd = 600;
    Project().Setting->SWFHt = 400;
    TPublishAsSWFForm form(Install.Paths(), Shell, Project());
    EXPECT_EQ(form.mmHTMLCode->toPlainText(), EmbedCode("Trip800.swf", 600, 400).replace("\r\n", "\n"));
    form.btnCopyHTMLCode->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().remove('\r'), form.mmHTMLCode->toPlainText());
    EXPECT_TRUE(form.isVisible() || form.result() == 0);
    SaveScreenshot(form, "publish-as-swf-dialog.png");
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Shell.ShownItems, QStringList{Web("Trip800/Trip800.swf")});
}
