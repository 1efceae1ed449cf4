#include "shell/ProjectCommands.h"
#include "ControllerFixture.h"
#include "FileSizeLimit.h"
#include "session/ItemImport.h"
#include "session/ProjectLoad.h"
#include "model/LostFiles.h"
#include "shell/ProjectDialogs.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>

using namespace FuncName;

namespace {
// Answers the project commands' dialogs from a script; the load runs for real, without its window.
struct TScriptedProjectDialogs : IProjectDialogs
{
    QStringList OpenAnswers;
    QStringList SaveAnswers;
    int OpenCalls = 0;
    int SaveCalls = 0;
    int LostCalls = 0;
    int LoadCalls = 0;
    bool DeleteLostFiles = true;
    TImportFolders Folders;

    QString ChooseProjectToOpen(const QString &) override
    {
        ++OpenCalls;
        return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst();
    }
    QString ChooseProjectToSave(const QString &) override
    {
        ++SaveCalls;
        return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
    }
    bool ResolveLostFiles(TKPProject &project) override
    {
        ++LostCalls;
        if (DeleteLostFiles)
            ::DeleteLostFiles(project);
        return DeleteLostFiles;
    }
    bool LoadProject(TKPProject &project) override
    {
        ++LoadCalls;
        return TProjectLoadThread(project, Folders).Run() == TLoadEnd::Finished;
    }
};

class ProjectCommands : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        ProjectDialogs.Folders = {Install.Paths().InstallDir(), Session().Workspace().Folder()};
        Commands = std::make_unique<TProjectCommands>(FContext(), ProjectDialogs,
                                                      [this] { Controller->SendProjectToEditor(); });
        QDir(Install.Path("")).mkpath("Projects");
    }
    void TearDown() override
    {
        Commands.reset();
        ControllerTest::TearDown();
    }

    TControllerContext FContext() { return {Session(), *Form, Bridge, Prompt, Dialogs, Shell, Session().Config()}; }
    QString ProjectFile(const QString &name) const { return Install.Path("Projects/" + name); }
    QString ProjectInfo() const { return Form->findChild<QLabel *>("lbProjectInfo")->text(); }
    QString Photo(const QString &name, QColor colour = Qt::blue)
    {
        Install.WriteFile("Photos/" + name, JpegBytes({640, 480}, colour));
        return Install.Path("Photos/" + name);
    }
    // A gallery with photos, imported as the program does.
    void AddPhotos(const QString &gallery, const QStringList &photos)
    {
        AddGalleries({gallery});
        TItemImport import(Project(), Project().Galleries->Count() - 1, photos, ProjectDialogs.Folders);
        ASSERT_FALSE(import.Run().Failed());
    }
    QStringList ReopenEntries() const
    {
        QStringList entries;
        for (QAction *entry : Form->FileMenu()->findChild<QMenu *>("miReopenList")->actions())
            entries << entry->text();
        return entries;
    }

    TScriptedProjectDialogs ProjectDialogs;
    std::unique_ptr<TProjectCommands> Commands;
};
} // namespace

TEST_F(ProjectCommands, NewSaveAsNewOpenShowsTheSameGalleries)
{
    AddPhotos("Beach", {Photo("a.jpg"), Photo("b.jpg", Qt::red)});
    AddPhotos("Hills", {Photo("c.jpg", Qt::green)});
    const QString file = ProjectFile("Trip.kp");
    ProjectDialogs.SaveAnswers << file;
    ASSERT_TRUE(Commands->SaveAs());
    EXPECT_EQ(ProjectInfo(), file);
    EXPECT_TRUE(QFileInfo(ProjectFile("Trip/Beach/gallery_thumb.png")).isFile());
    const QString saved = Project().GetXMLText();

    Commands->New();
    EXPECT_EQ(Project().Galleries->Count(), 0);
    EXPECT_EQ(ProjectInfo(), "Untitled");
    EXPECT_EQ(ReopenEntries(), QStringList{file});

    ProjectDialogs.OpenAnswers << file;
    Commands->Open();
    EXPECT_TRUE(Prompt.Texts().isEmpty()) << Prompt.Texts().join('\n').toStdString();
    EXPECT_EQ(GalleryNames(), QStringList({"Beach", "Hills"}));
    EXPECT_EQ(Gallery(0).Contents->Count(), 2);
    // Everything derived is rebuilt in the working folder under the same names.
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < Gallery(g).Contents->Count(); ++i) {
            EXPECT_TRUE(QFileInfo(Gallery(g).Contents->Items(i)->ModifiedFile).isFile());
            EXPECT_TRUE(QFileInfo(Gallery(g).Contents->Items(i)->Thumb).isFile());
        }
    EXPECT_EQ(Project().GetXMLText(), saved);
    EXPECT_EQ(ProjectInfo(), file);
    EXPECT_EQ(Session().Config().ProjectPath, QFileInfo(file).absolutePath());
    ASSERT_FALSE(Screen.Calls.isEmpty());
    EXPECT_EQ(Screen.Calls.last().Name, d2f_LoadProject);
    EXPECT_EQ(Screen.Calls.last().Args, QStringList{Project().GetXMLText()});
}

TEST_F(ProjectCommands, OpeningTheOpenProjectInOtherLetterCaseDoesNothing)
{
    ProjectDialogs.SaveAnswers << ProjectFile("Trip.kp");
    ASSERT_TRUE(Commands->SaveAs());
    const TKPProject *open = &Project();
    ProjectDialogs.OpenAnswers << ProjectFile("TRIP.KP");
    Commands->Open();
    EXPECT_EQ(&Project(), open);
    EXPECT_EQ(ProjectDialogs.LoadCalls, 0);
    EXPECT_TRUE(Prompt.Texts().isEmpty());
}

TEST_F(ProjectCommands, UntitledProjectAsksForANameOnceThenSavesThere)
{
    ProjectDialogs.SaveAnswers << ProjectFile("Once.kp");
    EXPECT_TRUE(Commands->IsUntitled());
    ASSERT_TRUE(Commands->Save());
    AddGalleries({"Later"});
    ASSERT_TRUE(Commands->Save());
    EXPECT_EQ(ProjectDialogs.SaveCalls, 1);
    EXPECT_TRUE(ReadAll(ProjectFile("Once.kp")).contains("<Name>Later</Name>"));
    EXPECT_FALSE(Commands->IsUntitled());
}

TEST_F(ProjectCommands, SaveAsOntoAnotherProjectAsksAndReplacesItsCompanionFolderOnYes)
{
    Install.WriteFile("Projects/Old.kp", "old project");
    Install.WriteFile("Projects/Old/Former/gallery_thumb.png", "former");
    AddGalleries({"Beach"});
    ProjectDialogs.SaveAnswers << ProjectFile("Old.kp") << ProjectFile("Old.kp");
    Prompt.QueueAnswer(TPromptAnswer::No);
    EXPECT_FALSE(Commands->SaveAs());
    EXPECT_EQ(ReadAll(ProjectFile("Old.kp")), "old project");
    EXPECT_TRUE(QFileInfo(ProjectFile("Old/Former/gallery_thumb.png")).isFile());
    EXPECT_EQ(ProjectInfo(), "Untitled");

    Prompt.QueueAnswer(TPromptAnswer::Yes);
    EXPECT_TRUE(Commands->SaveAs());
    EXPECT_TRUE(ReadAll(ProjectFile("Old.kp")).contains("<Name>Beach</Name>"));
    EXPECT_FALSE(QFileInfo::exists(ProjectFile("Old/Former")));
    EXPECT_TRUE(QFileInfo(ProjectFile("Old/Beach/gallery_thumb.png")).isFile());
    ASSERT_EQ(Prompt.Requests().size(), 2);
    EXPECT_EQ(Prompt.Requests()[0].Text, "File exist, do you want to replace it?");
    EXPECT_EQ(Prompt.Requests()[0].Caption, "Information");
    EXPECT_EQ(Prompt.Requests()[0].Buttons, TPromptButtons::YesNo);
}

TEST_F(ProjectCommands, FailedSaveKeepsTheOldFileAndTheCompanionFiles)
{
    AddGalleries({"Beach"});
    ProjectDialogs.SaveAnswers << ProjectFile("Kept.kp");
    ASSERT_TRUE(Commands->SaveAs());
    const QByteArray before = ReadAll(ProjectFile("Kept.kp"));
    AddGalleries({"Hills"});
    QFile::setPermissions(Install.Path("Projects"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool saved = true;
    {
        const TFileSizeLimit limit(64); // read-only even for root
        saved = Commands->Save();
    }
    QFile::setPermissions(Install.Path("Projects"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(ProjectFile("Kept.kp")), before);
    EXPECT_FALSE(QFileInfo::exists(ProjectFile("Kept/Hills")));
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes()[0].contains("Kept.kp")) << ErrorBoxes()[0].toStdString();
}

TEST_F(ProjectCommands, CloseWithYesStaysOpenWhenTheProjectWasNotSaved)
{
    Form->show();
    Session().SetModified(true);
    Prompt.QueueAnswer(TPromptAnswer::Yes); // save? then the Save As dialog is cancelled
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(ProjectDialogs.SaveCalls, 1);
    EXPECT_TRUE(QFileInfo(WorkFile("")).isDir());

    ProjectDialogs.SaveAnswers << ProjectFile("Closing.kp");
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(QFileInfo(ProjectFile("Closing.kp")).isFile());
    EXPECT_EQ(ReopenEntries(), QStringList{ProjectFile("Closing.kp")});
}

TEST_F(ProjectCommands, CancelInTheLostFilesDialogAbandonsTheOpen)
{
    AddPhotos("Beach", {Photo("kept.jpg"), Photo("gone.jpg")});
    ProjectDialogs.SaveAnswers << ProjectFile("Lost.kp");
    ASSERT_TRUE(Commands->SaveAs());
    Commands->New();
    QFile::remove(Install.Path("Photos/gone.jpg"));

    ProjectDialogs.DeleteLostFiles = false;
    ProjectDialogs.OpenAnswers << ProjectFile("Lost.kp");
    Commands->Open();
    EXPECT_EQ(ProjectDialogs.LostCalls, 1);
    EXPECT_EQ(ProjectDialogs.LoadCalls, 0);
    EXPECT_EQ(Prompt.Texts(), QStringList{"Operation was cancelled."});
    EXPECT_EQ(ProjectInfo(), "Untitled");

    ProjectDialogs.DeleteLostFiles = true;
    ASSERT_TRUE(Form->OpenProjectChecked(ProjectFile("Lost.kp")));
    EXPECT_EQ(Gallery(0).Contents->Count(), 1);
    EXPECT_EQ(ProjectInfo(), ProjectFile("Lost.kp"));
}

TEST_F(ProjectCommands, NoOpenWhileTheProjectIsInUse)
{
    ProjectDialogs.SaveAnswers << ProjectFile("Busy.kp");
    ASSERT_TRUE(Commands->SaveAs());
    const TKPProject *open = &Project();
    const TSessionBusyScope busy(Session());
    EXPECT_FALSE(Commands->OpenProjectChecked(ProjectFile("Busy.kp")));
    EXPECT_EQ(&Project(), open);
}

TEST_F(ProjectCommands, ReopenLoadsTheListedProjectAgainAndKeepsTheModifiedFlag)
{
    AddPhotos("Beach", {Photo("a.jpg")});
    ProjectDialogs.SaveAnswers << ProjectFile("Again.kp");
    ASSERT_TRUE(Commands->SaveAs());
    Commands->New();
    ASSERT_EQ(ReopenEntries(), QStringList{ProjectFile("Again.kp")});
    Form->FileMenu()->findChild<QMenu *>("miReopenList")->actions().first()->trigger();
    EXPECT_EQ(GalleryNames(), QStringList{"Beach"});
    EXPECT_EQ(ProjectInfo(), ProjectFile("Again.kp"));

    // The open project itself is loaded again; the flag stays, and the recent list is not touched.
    Session().SetModified(true);
    Gallery(0).Name = "Changed";
    Commands->Reopen(ProjectFile("Again.kp"));
    EXPECT_EQ(GalleryNames(), QStringList{"Beach"});
    EXPECT_TRUE(Session().Modified());
    EXPECT_EQ(ProjectDialogs.LoadCalls, 2);
    EXPECT_EQ(ReopenEntries(), QStringList{ProjectFile("Again.kp")});
}
