/*
 * Tests TProjectCommands by driving New, Open, Reopen, Save, SaveAs, OpenProjectChecked and
 * OpenRecovered the way a user would, on a fixture that supplies the controller session, scripted
 * project dialogs and a recording prompt. Each test first queues the answers a call will consume:
 * file names for the save and open dialogs, and Yes, No or Cancel for questions. It then checks
 * the project model, the session's modified flag, the reopen menu, the project info label, files
 * beside the project file and the calls sent to the editor screen. FolderListing snapshots the
 * working folder so tests can show that a cancelled or failed open leaves it untouched.
 */
#include "shell/ProjectCommands.h"
#include "ControllerFixture.h"
#include "FileSizeLimit.h"
#include "ScriptedProjectDialogs.h"
#include "model/LostFiles.h"
#include "platform/LocalHttpServer.h"
#include "session/ItemImport.h"
#include "session/ProjectLoad.h"
#include "session/ProjectLock.h"
#include "shell/ProjectDialogs.h"
#include "shell/ProjectHandOver.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

using namespace FuncName;

namespace {
// Fixture that owns one TProjectCommands built on the base controller test's session and form. It
// also provides helpers that create photos, galleries and project paths under the installation
// folder.
class ProjectCommands : public ControllerTest
{
protected:
    // The base SetUp runs first because Install, Session and Form are used right after it. Folders
    // is filled before Commands is built, and AddPhotos passes the same list to TItemImport. The
    // Projects folder is created because every ProjectFile path the dialogs answer with lies
    // inside it.
    void SetUp() override
    {
        ControllerTest::SetUp();
        ProjectDialogs.Folders = {Install.Paths().InstallDir(), Session().Workspace().Folder()};
        // The callback lets the commands push a loaded project to the editor; tests see its effect
        // as the last d2f_LoadProject entry in Screen.Calls.
        Commands = std::make_unique<TProjectCommands>(FContext(), ProjectDialogs,
                                                      [this] { Controller->SendProjectToEditor(); });
        QDir(Install.Path("")).mkpath("Projects");
    }
    void TearDown() override
    {
        // Commands is released before the base teardown, so it is gone before the fixture objects
        // it was built from are torn down.
        Commands.reset();
        ControllerTest::TearDown();
    }

    // A new context is built on each call. The hand-over test builds its own context instead, so
    // it can swap in a different prompt.
    TControllerContext FContext() { return {Session(), *Form, Bridge, Prompt, Dialogs, Shell, Session().Config()}; }
    // Both project files and their companion folders resolve here: "Trip.kp" and "Trip/Beach/..."
    // sit side by side under Projects.
    QString ProjectFile(const QString &name) const { return Install.Path("Projects/" + name); }
    // Tests expect this label to read "Untitled", the project file path, or that path followed by
    // " (read-only)".
    QString ProjectInfo() const { return Form->findChild<QLabel *>("lbProjectInfo")->text(); }
    // Writes a 640x480 JPEG of one colour under Photos and returns its full path; tests pass
    // different colours so the photos differ in content.
    QString Photo(const QString &name, QColor colour = Qt::blue)
    {
        Install.WriteFile("Photos/" + name, JpegBytes({640, 480}, colour));
        return Install.Path("Photos/" + name);
    }
    // A gallery with photos, imported as the program does.
    void AddPhotos(const QString &gallery, const QStringList &photos)
    {
        AddGalleries({gallery});
        // Count() - 1 picks the last gallery, which is the one AddGalleries has just added.
        // ASSERT_FALSE in a void helper only leaves the helper, not the calling test.
        TItemImport import(Project(), Project().Galleries->Count() - 1, photos, ProjectDialogs.Folders);
        ASSERT_FALSE(import.Run().Failed());
    }
    // Collects the texts of the reopen submenu's actions in menu order, which the tests expect to
    // be newest first.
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

// Round trip: save two galleries, clear with New, open the file again, and compare the XML and the
// rebuilt working files.
TEST_F(ProjectCommands, NewSaveAsNewOpenShowsTheSameGalleries)
{
    AddPhotos("Beach", {Photo("a.jpg"), Photo("b.jpg", Qt::red)});
    AddPhotos("Hills", {Photo("c.jpg", Qt::green)});
    const QString file = ProjectFile("Trip.kp");
    ProjectDialogs.SaveAnswers << file;
    // SaveAs consumes the first queued save answer; the companion folder "Trip" is created beside
    // Trip.kp.
    ASSERT_TRUE(Commands->SaveAs());
    EXPECT_EQ(ProjectInfo(), file);
    EXPECT_TRUE(QFileInfo(ProjectFile("Trip/Beach/gallery_thumb.png")).isFile());
    // The XML is captured here so the reopened project can be compared with it text for text.
    const QString saved = Project().GetXMLText();

    Commands->New();
    EXPECT_EQ(Project().Galleries->Count(), 0);
    EXPECT_EQ(ProjectInfo(), "Untitled");
    // New leaves the saved file as the only entry on the reopen list.
    EXPECT_EQ(ReopenEntries(), QStringList{file});

    ProjectDialogs.OpenAnswers << file;
    Commands->Open();
    // The joined prompt texts are streamed on failure, so an unexpected lost-files or error
    // message shows up in the test output.
    EXPECT_TRUE(Prompt.Texts().isEmpty()) << Prompt.Texts().join('\n').toStdString();
    EXPECT_EQ(GalleryNames(), QStringList({"Beach", "Hills"}));
    EXPECT_EQ(Gallery(0).Contents->Count(), 2);
    // Everything derived is rebuilt in the working folder under the same names.
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < Gallery(g).Contents->Count(); ++i) {
            // ModifiedFile and Thumb of each item must exist again after the open, although New
            // has cleared the working folder.
            EXPECT_TRUE(QFileInfo(Gallery(g).Contents->Items(i)->ModifiedFile).isFile());
            EXPECT_TRUE(QFileInfo(Gallery(g).Contents->Items(i)->Thumb).isFile());
        }
    EXPECT_EQ(Project().GetXMLText(), saved);
    EXPECT_EQ(ProjectInfo(), file);
    // Opening sets the configured project path to the folder that holds the opened file.
    EXPECT_EQ(Session().Config().ProjectPath, QFileInfo(file).absolutePath());
    ASSERT_FALSE(Screen.Calls.isEmpty());
    EXPECT_EQ(Screen.Calls.last().Name, d2f_LoadProject);
    // The editor receives the whole project XML as the single argument of its last call.
    EXPECT_EQ(Screen.Calls.last().Args, QStringList{Project().GetXMLText()});
}

// The open project was saved as Trip.kp, and asking to open TRIP.KP neither loads nor replaces it,
// because the path comparison ignores letter case.
TEST_F(ProjectCommands, OpeningTheOpenProjectInOtherLetterCaseDoesNothing)
{
    ProjectDialogs.SaveAnswers << ProjectFile("Trip.kp");
    ASSERT_TRUE(Commands->SaveAs());
    const TKPProject *open = &Project();
    ProjectDialogs.OpenAnswers << ProjectFile("TRIP.KP");
    Commands->Open();
    // The address of the project object is the same, so no new project was built.
    EXPECT_EQ(&Project(), open);
    EXPECT_EQ(ProjectDialogs.LoadCalls, 0);
    EXPECT_TRUE(Prompt.Texts().isEmpty());
}

TEST_F(ProjectCommands, SaveAsPutsTheFileOnTheReopenListAtOnceAndTheTitleFollows)
{
    Dialogs.PropAnswer = TGalleryPropAnswer{"Beach", ""};
    Request(f2d_btnAddGalleryClick);
    // The request that adds a gallery marks the window modified; the title below carries Qt's
    // "[*]" placeholder for that flag.
    EXPECT_TRUE(Form->isWindowModified());
    const QString first = ProjectFile("Trip.kp");
    const QString second = ProjectFile("Trip 2.kp");
    ProjectDialogs.SaveAnswers << first;
    ASSERT_TRUE(Commands->SaveAs());
    EXPECT_EQ(ReopenEntries(), QStringList{first});
    EXPECT_EQ(Form->windowTitle(), "Trip.kp[*] - Pictavo");
    EXPECT_FALSE(Form->isWindowModified());

    ProjectDialogs.SaveAnswers << second;
    ASSERT_TRUE(Commands->SaveAs());
    // A second SaveAs puts its file in front of the first on the reopen list.
    EXPECT_EQ(ReopenEntries(), QStringList({second, first}));
    EXPECT_EQ(Form->windowTitle(), "Trip 2.kp[*] - Pictavo");

    Commands->New();
    EXPECT_EQ(Form->windowTitle(), "Untitled[*] - Pictavo");
    // New changes the title to Untitled but leaves the reopen list as it was.
    EXPECT_EQ(ReopenEntries(), QStringList({second, first}));
}

// Save on an untitled project opens the save dialog once; after that, Save writes to the chosen
// file without asking again.
TEST_F(ProjectCommands, UntitledProjectAsksForANameOnceThenSavesThere)
{
    ProjectDialogs.SaveAnswers << ProjectFile("Once.kp");
    EXPECT_TRUE(Commands->IsUntitled());
    ASSERT_TRUE(Commands->Save());
    AddGalleries({"Later"});
    ASSERT_TRUE(Commands->Save());
    // Both Save calls have run, and the save dialog was shown only for the first.
    EXPECT_EQ(ProjectDialogs.SaveCalls, 1);
    EXPECT_TRUE(ReadAll(ProjectFile("Once.kp")).contains("<Name>Later</Name>"));
    EXPECT_FALSE(Commands->IsUntitled());
}

// Saving over an existing project asks first. No leaves the old file and its companion folder
// untouched; Yes writes the new project and replaces the program's copies in Old/, including
// DrawThumb.
TEST_F(ProjectCommands, SaveAsOntoAnotherProjectAsksAndReplacesItsCompanionFolderOnYes)
{
    Install.WriteFile("Projects/Old.kp", "old project");
    Install.WriteFile("Projects/Old/Former/gallery_thumb.png", "former");
    Install.WriteFile("Projects/Old/DrawThumb/drawn.png", "drawn");
    AddGalleries({"Beach"});
    // Two answers are queued because each of the two SaveAs calls below opens the dialog once.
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
    EXPECT_FALSE(QFileInfo::exists(ProjectFile("Old/DrawThumb/drawn.png")));
    EXPECT_TRUE(QFileInfo(ProjectFile("Old/Beach/gallery_thumb.png")).isFile());
    // Two replace questions were asked, one for each SaveAs, and no other prompt was shown.
    ASSERT_EQ(Prompt.Requests().size(), 2);
    EXPECT_EQ(Prompt.Requests()[0].Text, "Old.kp already exists. Replace it?");
    EXPECT_EQ(Prompt.Requests()[0].Caption, "Information");
    EXPECT_EQ(Prompt.Requests()[0].Buttons, TPromptButtons::YesNo);
}

// A folder beside the target name that holds only the user's own files stops the save in both
// cases. Replacing Old.kp is refused even after Yes, and New.kp is refused without any question
// because New.kp does not exist yet. Every user file stays byte for byte.
TEST_F(ProjectCommands, SaveAsBesideTheUsersOwnFolderOfThatNameKeepsEverythingAndSaysWhy)
{
    Install.WriteFile("Projects/Old.kp", "old project");
    for (const char *file : {"Old/one.jpg", "Old/two.jpg", "Old/Sub/three.jpg", "New/mine.jpg"})
        Install.WriteFile(QStringLiteral("Projects/") + file, "photo");
    AddGalleries({"Beach"});
    ProjectDialogs.SaveAnswers << ProjectFile("Old.kp") << ProjectFile("New.kp");
    // Only one answer is queued, since only Old.kp exists and so only the first SaveAs asks to
    // replace.
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    EXPECT_FALSE(Commands->SaveAs());
    EXPECT_FALSE(Commands->SaveAs());
    EXPECT_EQ(ReadAll(ProjectFile("Old.kp")), "old project");
    EXPECT_FALSE(QFileInfo::exists(ProjectFile("New.kp")));
    for (const char *file : {"Old/one.jpg", "Old/two.jpg", "Old/Sub/three.jpg", "New/mine.jpg"})
        EXPECT_EQ(ReadAll(ProjectFile(file)), "photo") << file;
    EXPECT_FALSE(QFileInfo::exists(ProjectFile("Old/Beach")));
    EXPECT_FALSE(QFileInfo::exists(ProjectFile("New/DrawThumb")));
    EXPECT_EQ(ProjectInfo(), "Untitled");
    // One error box is shown per refused save; the first names the Old folder, the second the New
    // folder.
    ASSERT_EQ(ErrorBoxes().size(), 2);
    EXPECT_TRUE(ErrorBoxes()[0].contains(ProjectFile("Old") + "\" beside the project file is not a folder"))
        << ErrorBoxes()[0].toStdString();
    EXPECT_TRUE(ErrorBoxes()[1].contains(ProjectFile("New"))) << ErrorBoxes()[1].toStdString();
}

// A save that cannot write leaves the last good file and the companion folder as they were, and
// reports the failure.
TEST_F(ProjectCommands, FailedSaveKeepsTheOldFileAndTheCompanionFiles)
{
    AddGalleries({"Beach"});
    ProjectDialogs.SaveAnswers << ProjectFile("Kept.kp");
    ASSERT_TRUE(Commands->SaveAs());
    const QByteArray before = ReadAll(ProjectFile("Kept.kp"));
    AddGalleries({"Hills"});
    // Projects becomes readable and searchable but not writable, so no file in it can be created
    // or replaced.
    QFile::setPermissions(Install.Path("Projects"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool saved = true;
    {
        // The size limit applies only in this scope. Together with the permissions, it makes the
        // write fail even for a user that ignores them.
        const TFileSizeLimit limit(64); // read-only even for root
        saved = Commands->Save();
    }
    // Write permission is given back so later tests and cleanup can use the folder.
    QFile::setPermissions(Install.Path("Projects"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(ProjectFile("Kept.kp")), before);
    EXPECT_FALSE(QFileInfo::exists(ProjectFile("Kept/Hills")));
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes()[0].contains("Kept.kp")) << ErrorBoxes()[0].toStdString();
}

// Closing a modified project with Yes runs a save. When the save dialog is cancelled the window
// stays open and the working folder is kept; when a name is given the file is written and the
// window closes.
TEST_F(ProjectCommands, CloseWithYesStaysOpenWhenTheProjectWasNotSaved)
{
    Form->show();
    Session().SetModified(true);
    // No save answer is queued yet, so the save dialog returns with no file.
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

// Opening a project with a missing photo shows the lost-files dialog. Refusing to delete there
// cancels the open before loading; agreeing opens the project without the missing item.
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
    // The lost-files dialog was shown once, and the load step was never reached.
    EXPECT_EQ(ProjectDialogs.LostCalls, 1);
    EXPECT_EQ(ProjectDialogs.LoadCalls, 0);
    EXPECT_EQ(Prompt.Texts(), QStringList{"Operation was cancelled."});
    EXPECT_EQ(ProjectInfo(), "Untitled");

    ProjectDialogs.DeleteLostFiles = true;
    // The form exposes the same checked open, so this goes through the window rather than
    // Commands.
    ASSERT_TRUE(Form->OpenProjectChecked(ProjectFile("Lost.kp")));
    EXPECT_EQ(Gallery(0).Contents->Count(), 1);
    EXPECT_EQ(ProjectInfo(), ProjectFile("Lost.kp"));
}

namespace {
// Every file below the folder with its size and time of change.
QStringList FolderListing(const QString &folder)
{
    QStringList listing;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        listing << QStringLiteral("%1 %2 %3")
                       .arg(QDir(folder).relativeFilePath(entry.filePath()))
                       .arg(entry.size())
                       .arg(entry.lastModified().toMSecsSinceEpoch());
    }
    listing.sort();
    return listing;
}
} // namespace

// Three kinds of failed open (lost files kept, load cancelled, unreadable file) must each leave
// the shown project unchanged. That covers its XML, modified flag, current gallery, label, working
// folder, the folder that holds the working folder, and the editor. A later successful open must
// replace the working folder completely.
TEST_F(ProjectCommands, AnOpenThatIsCancelledOrFailsLeavesTheProjectAndItsWorkingFolderAsTheyWere)
{
    AddPhotos("Away", {Photo("gone.jpg"), Photo("there.jpg", Qt::red)});
    // The first answer saves the project with a photo that is later removed as Lost.kp; the second
    // is used when Home.kp is saved further down.
    ProjectDialogs.SaveAnswers << ProjectFile("Lost.kp") << ProjectFile("Home.kp");
    ASSERT_TRUE(Commands->SaveAs());
    QFile::remove(Install.Path("Photos/gone.jpg"));
    // Broken.kp is not valid project XML, so its load fails.
    Install.WriteFile("Projects/Broken.kp", "<not a project");
    Commands->New();
    AddPhotos("Beach", {Photo("a.jpg"), Photo("b.jpg", Qt::green)});
    AddPhotos("Hills", {Photo("c.jpg", Qt::yellow)});
    ASSERT_TRUE(Commands->SaveAs());
    // Home.kp gets an unsaved gallery and the current gallery index is set to 1, so any reset to a
    // saved or default state would show.
    AddGalleries({"Unsaved"});
    Session().SetModified(true);
    Session().SetCurrentGalleryIndex(1);

    const TKPProject *shown = &Project();
    const QString text = Project().GetXMLText();
    const QString working = Session().Workspace().Folder();
    // "beside" is the parent of the working folder. Its entry list reveals any temporary sibling
    // folder a failed open leaves behind.
    const QString beside = QFileInfo(QDir::cleanPath(working)).absolutePath();
    const QStringList files = FolderListing(working);
    const QStringList besideEntries = QDir(beside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Guards that the snapshot really holds the working copies, so the equality checks below are
    // not comparing two empty listings.
    ASSERT_TRUE(files.join('\n').contains("Beach/")) << files.join('\n').toStdString();
    const auto editorCalls = Screen.Calls.size();

    struct TCase
    {
        const char *Name;
        const char *File;
        bool DeleteLostFiles;
        bool CancelLoad;
        QStringList Said;
    };
    const TCase cases[] = {
        {"lost files kept", "Lost.kp", false, false, {"Operation was cancelled."}},
        {"load cancelled", "Lost.kp", true, true, {"Operation was cancelled."}},
        {"unreadable file", "Broken.kp", true, false, {}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        const qsizetype said = Prompt.Texts().size();
        const qsizetype errors = ErrorBoxes().size();
        ProjectDialogs.DeleteLostFiles = test.DeleteLostFiles;
        ProjectDialogs.CancelLoad = test.CancelLoad;
        // The modified project causes a save question before the open; No lets the open go ahead
        // without saving.
        Prompt.QueueAnswer(TPromptAnswer::No); // save the modified project first?
        EXPECT_FALSE(Commands->OpenProjectChecked(ProjectFile(test.File)));
        // The save question, then one message.
        ASSERT_EQ(Prompt.Texts().size(), said + 2);
        // An empty Said marks the unreadable-file case, which reports through an error box instead
        // of a prompt text.
        if (test.Said.isEmpty())
            EXPECT_EQ(ErrorBoxes().size(), errors + 1);
        else
            EXPECT_EQ(Prompt.Texts().mid(said + 1), test.Said);
        EXPECT_EQ(&Project(), shown);
        EXPECT_EQ(Project().GetXMLText(), text);
        EXPECT_TRUE(Session().Modified());
        EXPECT_EQ(Session().CurrentGalleryIndex(), 1);
        EXPECT_EQ(ProjectInfo(), ProjectFile("Home.kp"));
        // The count of editor calls is unchanged, so nothing was sent to the editor.
        EXPECT_EQ(Screen.Calls.size(), editorCalls);
        EXPECT_EQ(FolderListing(working), files);
        EXPECT_EQ(QDir(beside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), besideEntries);
    }

    // An open that succeeds leaves nothing of the old working folder behind.
    ProjectDialogs.CancelLoad = false;
    Prompt.QueueAnswer(TPromptAnswer::No);
    // With CancelLoad cleared and DeleteLostFiles still true from the last case, Lost.kp now
    // opens.
    ASSERT_TRUE(Commands->OpenProjectChecked(ProjectFile("Lost.kp")));
    EXPECT_EQ(GalleryNames(), QStringList{"Away"});
    // The old working copies are gone and the opened project's gallery is in their place, while
    // the folder beside holds the same entries as before.
    EXPECT_FALSE(QFileInfo::exists(WorkFile("Beach")));
    EXPECT_TRUE(QFileInfo::exists(WorkFile("Away")));
    EXPECT_EQ(QDir(beside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), besideEntries);
}

// A web picture whose site is down and of which the project kept no copy is listed once the rest is loaded: Cancel
// keeps the previous project and its working folder as they were, Keep opens the project with the picture marked
// missing, Delete opens it without the picture.
TEST_F(ProjectCommands, AWebPictureThatCannotBeReadIsOfferedToKeepOrDeleteAfterTheLoad)
{
    // The server exists only for this scope, so the address taken from it points at a server that
    // has already been stopped.
    QString address;
    {
        TLocalHttpServer stopped;
        address = stopped.Url("/pics/sea.png");
    }
    AddPhotos("Web", {Photo("here.jpg")});
    // A web item is added straight to the model with no local copy, so reading it later has to
    // fail.
    Gallery(0).Contents->Add()->FileName = address;
    ProjectDialogs.SaveAnswers << ProjectFile("Web.kp") << ProjectFile("Home.kp");
    ASSERT_TRUE(Commands->SaveAs());
    Commands->New();
    AddPhotos("Home", {Photo("a.jpg")});
    ASSERT_TRUE(Commands->SaveAs());
    const QString saved = QString::fromUtf8(ReadAll(ProjectFile("Home.kp")));
    // The saved file must not contain absolute working-folder or installation resource paths. The
    // resource is stored relative to the companion folder "Home".
    EXPECT_FALSE(saved.contains(Session().Workspace().Folder())) << saved.toStdString();
    EXPECT_FALSE(saved.contains(Install.Path("res/"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(">Home/res/preloader/Cirle.swf<")) << saved.toStdString();

    const TKPProject *shown = &Project();
    const QString text = Project().GetXMLText();
    const QString working = Session().Workspace().Folder();
    const QStringList files = FolderListing(working);
    ProjectDialogs.DeleteLostFiles = false;
    // DeleteLostFiles false is the Cancel answer in the unreadable-pictures dialog.
    EXPECT_FALSE(Commands->OpenProjectChecked(ProjectFile("Web.kp")));
    // The load ran once before the question, so the dialog is shown only after the rest of the
    // project is loaded.
    EXPECT_EQ(ProjectDialogs.LoadCalls, 1);
    // The unreadable dialog was shown once, listing only the web address.
    EXPECT_EQ(ProjectDialogs.UnreadableAsked, QList<QSet<QString>>{{address}});
    EXPECT_EQ(Prompt.Texts().last(), "Operation was cancelled.");
    EXPECT_EQ(&Project(), shown);
    EXPECT_EQ(Project().GetXMLText(), text);
    EXPECT_EQ(FolderListing(working), files);

    // Keep opens with both items and marks the second as missing; Delete opens with only the local
    // photo.
    const struct
    {
        bool Keep;
        int Items;
    } answers[] = {{true, 2}, {false, 1}};
    for (const auto &answer : answers) {
        ProjectDialogs.KeepLostFiles = answer.Keep;
        ProjectDialogs.DeleteLostFiles = true;
        ASSERT_TRUE(Commands->OpenProjectChecked(ProjectFile("Web.kp"))) << answer.Keep;
        ASSERT_EQ(Gallery(0).Contents->Count(), answer.Items);
        EXPECT_EQ(ProjectDialogs.UnreadableAsked.last(), QSet<QString>{address});
        // The local photo is always first and never marked missing.
        EXPECT_FALSE(IsMissingItem(*Gallery(0).Contents->Items(0), working));
        if (answer.Keep) {
            EXPECT_TRUE(IsMissingItem(*Gallery(0).Contents->Items(1), working));
        }
    }
}

// While the busy scope lives, the session reports itself in use and the checked open is refused
// without replacing the project.
TEST_F(ProjectCommands, NoOpenWhileTheProjectIsInUse)
{
    ProjectDialogs.SaveAnswers << ProjectFile("Busy.kp");
    ASSERT_TRUE(Commands->SaveAs());
    const TKPProject *open = &Project();
    const TSessionBusyScope busy(Session());
    EXPECT_FALSE(Commands->OpenProjectChecked(ProjectFile("Busy.kp")));
    EXPECT_EQ(&Project(), open);
}

// The reopen menu entry loads its project. Reopening the project that is already open, after its
// changes are dropped, loads it again from disk and clears the modified flag.
TEST_F(ProjectCommands, ReopenLoadsTheListedProjectAgainAndKeepsTheModifiedFlag)
{
    AddPhotos("Beach", {Photo("a.jpg")});
    ProjectDialogs.SaveAnswers << ProjectFile("Again.kp");
    ASSERT_TRUE(Commands->SaveAs());
    Commands->New();
    ASSERT_EQ(ReopenEntries(), QStringList{ProjectFile("Again.kp")});
    // Triggering the first menu action goes through the form's own reopen handling.
    Form->FileMenu()->findChild<QMenu *>("miReopenList")->actions().first()->trigger();
    EXPECT_EQ(GalleryNames(), QStringList{"Beach"});
    EXPECT_EQ(ProjectInfo(), ProjectFile("Again.kp"));

    // The open project itself is loaded again once its changes are dropped at the question; the recent list
    // is not touched.
    Session().SetModified(true);
    // The gallery is renamed in memory only, so a reload from disk must bring back "Beach".
    Gallery(0).Name = "Changed";
    Prompt.QueueAnswer(TPromptAnswer::No);
    Commands->Reopen(ProjectFile("Again.kp"));
    EXPECT_EQ(Prompt.Texts(), QStringList{"Do you want to save the project?"});
    EXPECT_EQ(GalleryNames(), QStringList{"Beach"});
    EXPECT_FALSE(Session().Modified());
    // Two loads in total: the menu reopen and this Reopen call.
    EXPECT_EQ(ProjectDialogs.LoadCalls, 2);
    EXPECT_EQ(ReopenEntries(), QStringList{ProjectFile("Again.kp")});
}

namespace {
// The four paths that replace the open project, tested together below.
enum class TReplacement { New, Open, Reopen, HandOver };

// Gives a readable name for test failure messages; the default branch covers HandOver.
const char *ReplacementName(TReplacement how)
{
    switch (how) {
    case TReplacement::New:
        return "New";
    case TReplacement::Open:
        return "Open";
    case TReplacement::Reopen:
        return "Reopen";
    default:
        return "hand-over";
    }
}

// Notes, at each question, whether the main window was shown and not minimised.
struct TWindowRecordingPrompt : TRecordingPrompt
{
    // One entry per question: true when the main window was visible and not minimised at that
    // moment.
    QList<bool> FormShown;
    // Must be set before the first question, because Show reads it.
    QWidget *Form = nullptr;
    TPromptAnswer Show(const TPromptRequest &request) override
    {
        FormShown << (Form->isVisible() && !Form->isMinimized());
        return TRecordingPrompt::Show(request);
    }
};
} // namespace

// All 16 combinations of four replacement paths with four outcomes. Yes with a working save and No
// both replace the project; Cancel and Yes with a failing save keep it, with its extra gallery and
// its modified flag.
TEST_F(ProjectCommands, EveryWayThatReplacesAModifiedProjectAsksToSaveItFirst)
{
    struct Case
    {
        TReplacement How;
        TPromptAnswer Answer;
        bool SaveFails;
        bool Replaced;
    };
    std::vector<Case> cases;
    for (const TReplacement how : {TReplacement::New, TReplacement::Open, TReplacement::Reopen, TReplacement::HandOver})
        for (const Case c :
             {Case{how, TPromptAnswer::Yes, false, true}, Case{how, TPromptAnswer::No, false, true},
              Case{how, TPromptAnswer::Cancel, false, false}, Case{how, TPromptAnswer::Yes, true, false}})
            cases.push_back(c);
    // The project to be opened by the Open, Reopen and hand-over cases is saved once, in its own
    // Others folder.
    AddGalleries({"Other"});
    const QString other = Install.Path("Others/Other.kp");
    QDir().mkpath(Install.Path("Others"));
    ProjectDialogs.SaveAnswers << other;
    ASSERT_TRUE(Commands->SaveAs());
    int number = 0;
    for (const Case &c : cases) {
        const std::string name = std::string(ReplacementName(c.How)) + " answered " + std::to_string(int(c.Answer)) +
                                 (c.SaveFails ? " with a failing save" : "");
        // A saved project "Mine" with an unsaved gallery "Extra".
        Commands->New();
        // Each case gets a new folder (Mine1 to Mine16), so a folder that an earlier case turned
        // into a file does not affect later ones.
        const QString folder = Install.Path(QStringLiteral("Mine%1").arg(++number));
        QDir().mkpath(folder);
        const QString mine = folder + "/Mine.kp";
        AddGalleries({"Mine"});
        ProjectDialogs.SaveAnswers << mine;
        ASSERT_TRUE(Commands->SaveAs()) << name;
        ASSERT_FALSE(Session().Modified()) << name;
        // Extra exists only in memory, so its presence in Mine.kp shows whether the save ran.
        AddGalleries({"Extra"});
        Session().SetModified(true);
        if (c.SaveFails) {
            // Its folder is gone and a plain file stands in its place: the save fails even for root.
            ASSERT_TRUE(QDir(folder).removeRecursively());
            // The folder is replaced by a plain file of the same name, so writing Mine.kp inside
            // it cannot succeed.
            Install.WriteFile(QStringLiteral("Mine%1").arg(number), "not a folder");
        }
        TWindowRecordingPrompt prompt;
        prompt.Form = Form.get();
        // Commands is rebuilt on the recording prompt, so this case's questions and the window
        // state at each one are captured.
        Commands = std::make_unique<TProjectCommands>(
            TControllerContext{Session(), *Form, Bridge, prompt, Dialogs, Shell, Session().Config()}, ProjectDialogs,
            [this] { Controller->SendProjectToEditor(); });
        prompt.QueueAnswer(c.Answer);
        // The window is minimised so the hand-over case can show that it is raised before the
        // question.
        Form->showMinimized();
        switch (c.How) {
        case TReplacement::New:
            Commands->New();
            break;
        case TReplacement::Open:
            ProjectDialogs.OpenAnswers << other;
            Commands->Open();
            break;
        case TReplacement::Reopen:
            Commands->Reopen(other);
            break;
        case TReplacement::HandOver:
            Form->HandOver().Receive(other);
            break;
        }
        ASSERT_FALSE(prompt.Requests().isEmpty()) << name;
        EXPECT_EQ(prompt.Requests()[0].Text, "Do you want to save the project?") << name;
        EXPECT_EQ(prompt.Requests()[0].Buttons, TPromptButtons::YesNoCancel) << name;
        if (c.How == TReplacement::HandOver) {
            EXPECT_TRUE(prompt.FormShown[0]) << "the window is raised before the question";
        }
        // A failing save adds its error box as a second request after the save question.
        EXPECT_EQ(prompt.Requests().size(), c.SaveFails ? 2 : 1) << name; // and the failure's error box
        if (c.Replaced) {
            // New leaves no galleries; every other path loads Other.kp with its one gallery.
            EXPECT_EQ(GalleryNames(), c.How == TReplacement::New ? QStringList() : QStringList{"Other"}) << name;
            EXPECT_FALSE(Session().Modified()) << name;
        } else {
            EXPECT_EQ(GalleryNames(), QStringList({"Mine", "Extra"})) << name;
            EXPECT_EQ(Project().ProjectFileName, mine) << name;
            EXPECT_TRUE(Session().Modified()) << name;
        }
        // Mine.kp contains Extra only when the answer was Yes and the save could write.
        EXPECT_EQ(ReadAll(mine).contains("<Name>Extra</Name>"), c.Answer == TPromptAnswer::Yes && !c.SaveFails) << name;
        // The flag is cleared so the next case's New does not ask again.
        Session().SetModified(false);
        // Commands goes back to the fixture prompt before the local prompt is destroyed at the end
        // of this iteration.
        Commands = std::make_unique<TProjectCommands>(FContext(), ProjectDialogs,
                                                      [this] { Controller->SendProjectToEditor(); });
    }
}

// Yes to the save question on an untitled project opens the save dialog; with no answer queued it
// is cancelled, so New keeps the project and its modified flag.
TEST_F(ProjectCommands, YesOnAnUntitledProjectKeepsItWhenSaveAsIsCancelled)
{
    AddGalleries({"Unsaved"});
    Session().SetModified(true);
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    Commands->New();
    EXPECT_EQ(ProjectDialogs.SaveCalls, 1);
    EXPECT_EQ(GalleryNames(), QStringList{"Unsaved"});
    EXPECT_TRUE(Session().Modified());
}

// Save on an untitled project takes Fresh.kp, SaveAs takes Copy.kp, and the last Save writes
// Copy.kp again; each one clears the modified flag.
TEST_F(ProjectCommands, AProjectIsNotModifiedRightAfterSaveOrSaveAs)
{
    Session().SetModified(true);
    ProjectDialogs.SaveAnswers << ProjectFile("Fresh.kp") << ProjectFile("Copy.kp");
    ASSERT_TRUE(Commands->Save());
    EXPECT_FALSE(Session().Modified());
    Session().SetModified(true);
    ASSERT_TRUE(Commands->SaveAs());
    EXPECT_FALSE(Session().Modified());
    Session().SetModified(true);
    ASSERT_TRUE(Commands->Save());
    EXPECT_FALSE(Session().Modified());
    // So the window closes without asking.
    Form->show();
    // With the flag clear, closing shows no question at all.
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(Prompt.Requests().isEmpty());
}

// A recovery copy opens with its content and rebuilt thumbnails, but as an untitled, modified
// project. It does not change the configured project path or the reopen list.
TEST_F(ProjectCommands, ARecoveryCopyOpensAsAnUntitledModifiedProject)
{
    AddPhotos("Beach", {Photo("a.jpg")});
    const QString copy = Install.Path("Left/Recovery.kp");
    QDir().mkpath(Install.Path("Left"));
    // The copy is written through the base serialisation directly, into a folder outside Projects.
    Project().TSerialNode::SaveToFile(copy, "corvane");
    // Captured before opening, so the check below shows that OpenRecovered left the path alone.
    const QString projectPath = Session().Config().ProjectPath;
    Commands->New();
    ASSERT_TRUE(Commands->OpenRecovered(copy));
    EXPECT_EQ(GalleryNames(), QStringList{"Beach"});
    EXPECT_TRUE(QFileInfo(Gallery(0).Contents->Items(0)->Thumb).isFile());
    EXPECT_TRUE(Commands->IsUntitled());
    EXPECT_TRUE(Session().Modified());
    EXPECT_EQ(ProjectInfo(), "Untitled");
    EXPECT_EQ(Session().Config().ProjectPath, projectPath);
    EXPECT_TRUE(ReopenEntries().isEmpty());
    EXPECT_EQ(Screen.Calls.last().Name, d2f_LoadProject);
}

// Replacing a project replaces only the program's copies in its companion folder; a text file and
// a photo the user put there survive.
TEST_F(ProjectCommands, SaveAsOntoAProjectKeepsTheUsersOwnFilesInItsFolderOfCopies)
{
    AddPhotos("Beach", {Photo("a.jpg")});
    ProjectDialogs.SaveAnswers << ProjectFile("Trip.kp");
    ASSERT_TRUE(Commands->SaveAs());
    // The user's photo has a size and colour different from the program's, so comparing its bytes
    // shows it was not rewritten.
    const QByteArray photo = JpegBytes({1200, 900}, Qt::darkGreen);
    Install.WriteFile("Projects/Trip/my_extra.txt", "what to take along");
    Install.WriteFile("Projects/Trip/mystuff/img4.jpg", photo);
    Commands->New();

    AddPhotos("Hills", {Photo("c.jpg", Qt::green)});
    ProjectDialogs.SaveAnswers << ProjectFile("Trip.kp");
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    ASSERT_TRUE(Commands->SaveAs());
    EXPECT_EQ(ReadAll(ProjectFile("Trip/my_extra.txt")), "what to take along");
    EXPECT_EQ(ReadAll(ProjectFile("Trip/mystuff/img4.jpg")), photo);
    EXPECT_FALSE(QFileInfo::exists(ProjectFile("Trip/Beach")));
    EXPECT_TRUE(QFileInfo(ProjectFile("Trip/Hills/gallery_thumb.png")).isFile());
    // Only the replace question was asked, and its details say which files are kept.
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_EQ(Prompt.Requests()[0].Text, "Trip.kp already exists. Replace it?");
    EXPECT_EQ(Prompt.Requests()[0].Details, "The copies Pictavo keeps for it in the folder \"Trip\" are replaced as "
                                            "well; any other files in that folder are kept.");
}

// While a project is saved or open, a hidden lock file sits beside it. When another holder has the
// lock, opening asks: Open Read-Only, Open Anyway or Cancel. In this test Yes, No and Cancel map
// to those three buttons in that order.
TEST_F(ProjectCommands, AProjectOpenElsewhereOpensReadOnlyAnywayOrNotAtAll)
{
    AddPhotos("Beach", {Photo("a.jpg")});
    ProjectDialogs.SaveAnswers << ProjectFile("Trip.kp");
    ASSERT_TRUE(Commands->SaveAs());
    EXPECT_TRUE(QFileInfo(ProjectFile(".Trip.kp.lock")).isFile());
    Commands->New();
    // New releases the lock, so the lock file is removed.
    EXPECT_FALSE(QFileInfo::exists(ProjectFile(".Trip.kp.lock")));

    // A second lock object takes the lock as another program would, and its holder text appears in
    // the question and in errors.
    TProjectLock elsewhere(ProjectFile("Trip.kp"));
    ASSERT_TRUE(elsewhere.TryTake());
    const QString holder = LockHolderText(*elsewhere.Holder());
    Prompt.QueueAnswer(TPromptAnswer::Cancel);
    EXPECT_FALSE(Commands->OpenProjectChecked(ProjectFile("Trip.kp")));
    EXPECT_EQ(ProjectInfo(), "Untitled");
    EXPECT_EQ(ProjectDialogs.LoadCalls, 0);
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_EQ(Prompt.Requests()[0].Text, "Trip.kp is open in another program: " + holder + ".");
    EXPECT_EQ(Prompt.Requests()[0].ButtonNames, QStringList({"Open Read-Only", "Open Anyway", "Cancel"}));

    // Read-only: Save asks for a name, and the file the other program holds is not one it may take.
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    ASSERT_TRUE(Commands->OpenProjectChecked(ProjectFile("Trip.kp")));
    EXPECT_TRUE(Commands->IsReadOnly());
    EXPECT_EQ(ProjectInfo(), ProjectFile("Trip.kp") + " (read-only)");
    EXPECT_EQ(GalleryNames(), QStringList{"Beach"});
    const QByteArray before = ReadAll(ProjectFile("Trip.kp"));
    // The first Save tries Trip.kp and is refused because the other holder owns it; the next Save
    // takes Copy.kp.
    ProjectDialogs.SaveAnswers << ProjectFile("Trip.kp") << ProjectFile("Copy.kp");
    EXPECT_FALSE(Commands->Save());
    EXPECT_EQ(ReadAll(ProjectFile("Trip.kp")), before);
    ASSERT_FALSE(ErrorBoxes().isEmpty());
    EXPECT_TRUE(ErrorBoxes().last().contains(holder)) << ErrorBoxes().last().toStdString();
    EXPECT_TRUE(Commands->Save());
    // Saving under a new name ends read-only mode and takes the lock on Copy.kp.
    EXPECT_FALSE(Commands->IsReadOnly());
    EXPECT_EQ(ProjectInfo(), ProjectFile("Copy.kp"));
    EXPECT_TRUE(QFileInfo(ProjectFile(".Copy.kp.lock")).isFile());

    // Anyway: edited and saved in place, and the other program keeps its lock.
    Prompt.QueueAnswer(TPromptAnswer::No);
    ASSERT_TRUE(Commands->OpenProjectChecked(ProjectFile("Trip.kp")));
    EXPECT_FALSE(Commands->IsReadOnly());
    // Opening Trip.kp releases the lock held on Copy.kp.
    EXPECT_FALSE(QFileInfo::exists(ProjectFile(".Copy.kp.lock")));
    AddGalleries({"Hills"});
    EXPECT_TRUE(Commands->Save());
    EXPECT_TRUE(ReadAll(ProjectFile("Trip.kp")).contains("<Name>Hills</Name>"));
    // The lock file stays because the other holder still has it.
    EXPECT_TRUE(QFileInfo(ProjectFile(".Trip.kp.lock")).isFile());
}

// Save compares the file with what was last opened or saved. When another writer has changed it,
// Save asks to overwrite, save under another name, or cancel. In this test Yes, No and Cancel map
// to those buttons.
TEST_F(ProjectCommands, SaveAsksBeforeReplacingAFileChangedElsewhere)
{
    AddGalleries({"Beach"});
    ProjectDialogs.SaveAnswers << ProjectFile("Trip.kp");
    ASSERT_TRUE(Commands->SaveAs());
    // A Save with no outside change asks nothing.
    EXPECT_TRUE(Commands->Save());
    EXPECT_TRUE(Prompt.Requests().isEmpty());

    // Another program or user saves a change of its own.
    const QByteArray theirs = ReadAll(ProjectFile("Trip.kp")).replace("<Name>Beach</Name>", "<Name>Seaside</Name>");
    Install.WriteFile("Projects/Trip.kp", theirs);
    Prompt.QueueAnswer(TPromptAnswer::Cancel);
    EXPECT_FALSE(Commands->Save());
    EXPECT_EQ(ReadAll(ProjectFile("Trip.kp")), theirs);
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_EQ(Prompt.Requests()[0].Text,
              "Trip.kp was changed by another program or user since Pictavo opened or saved it.");
    EXPECT_EQ(Prompt.Requests()[0].ButtonNames, QStringList({"Overwrite", "Save As…", "Cancel"}));

    // Save As… keeps their file and saves this project under the name chosen.
    Prompt.QueueAnswer(TPromptAnswer::No);
    ProjectDialogs.SaveAnswers << ProjectFile("Mine.kp");
    // Save As keeps their Trip.kp and writes the project to Mine.kp, which then becomes the file
    // Save writes to.
    EXPECT_TRUE(Commands->Save());
    EXPECT_EQ(ReadAll(ProjectFile("Trip.kp")), theirs);
    EXPECT_TRUE(ReadAll(ProjectFile("Mine.kp")).contains("<Name>Beach</Name>"));

    // Overwrite replaces it.
    Install.WriteFile("Projects/Mine.kp", theirs);
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    EXPECT_TRUE(Commands->Save());
    EXPECT_TRUE(ReadAll(ProjectFile("Mine.kp")).contains("<Name>Beach</Name>"));
    const int asked = Prompt.Requests().size();
    // After the overwrite, the file matches what was just saved, so a further Save asks nothing.
    EXPECT_TRUE(Commands->Save());
    EXPECT_EQ(Prompt.Requests().size(), asked);
}

// A background picture whose source file is gone is taken from the project's own copy without the
// lost-files dialog. After each of the two opens, the prompt holds exactly one message naming that
// file.
TEST_F(ProjectCommands, ABackgroundWhoseFileIsGoneUsesTheProjectsCopyAndIsSaidSoOnce)
{
    AddGalleries({"Beach"});
    // The user's own picture, outside the installation folder.
    QTemporaryDir pictures;
    // The picture lives in a temporary folder outside the installation, so it can be deleted later
    // without touching the project's copy.
    const QString sea = pictures.filePath("sea.jpg");
    QFile picture(sea);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(JpegBytes({1920, 1080}, Qt::cyan));
    picture.close();
    Project().Background->UseFile = true;
    Project().Background->FileName = sea;
    // The project's copy is placed in the working folder under res, where the saved project keeps
    // it.
    Project().Background->ModifiedFile = WorkFile("res/background.jpg");
    QDir().mkpath(QFileInfo(WorkFile("res/background.jpg")).absolutePath());
    ASSERT_TRUE(QFile::copy(sea, WorkFile("res/background.jpg")));
    ProjectDialogs.SaveAnswers << ProjectFile("Trip.kp");
    ASSERT_TRUE(Commands->SaveAs());
    Commands->New();
    // The source is removed only after the save, so the saved project still holds its copy.
    ASSERT_TRUE(QFile::remove(sea));

    const QStringList said = {"These files are gone; the project is using the project's copy of each:\n"
                              "Background File:" +
                              sea};
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(Commands->OpenProjectChecked(ProjectFile("Trip.kp"))) << open;
        EXPECT_EQ(ProjectDialogs.LostCalls, 0);
        EXPECT_EQ(Prompt.Texts(), said) << open;
        // The background uses the project's copy, while FileName still names the original path.
        EXPECT_TRUE(QFileInfo(Project().Background->ModifiedFile).isFile());
        EXPECT_EQ(Project().Background->FileName, sea);
        Commands->New();
    }
}
