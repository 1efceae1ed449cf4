/*
 * Exercises the controller's gallery requests through ControllerTest: the first load when the
 * editor reports ready, and adding, editing, deleting and thumbnailing galleries. Each test builds
 * galleries directly, picks the current gallery with a notification and sends a request, waiting
 * for it to finish. It then checks the project, the workspace files, the scripted dialogs' calls
 * and the calls sent back to the screen. The last test walks a table of out-of-range indexes and
 * expects one error box and no change for each.
 */
#include "ControllerFixture.h"

#include <QDir>

using namespace FuncName;

TEST_F(ControllerTest, EditorReadySendsTheProjectAndInstallsThePreviewPlayer)
{
    AddGalleries({"Holiday"});
    // The player files are extracted before the ready request. The test then expects gallery.swf
    // in the workspace to hold the network player's bytes.
    Session().ExtractPlayerMovies();
    Request(f2d_MainInitComplete);
    ASSERT_EQ(Screen.Names(), QStringList({d2f_LoadProject, d2f_firstDisplayFlash}));
    // The project XML is the only argument of the load call, and sending it leaves the session
    // unmodified.
    EXPECT_EQ(Screen.Calls[0].Args, QStringList{Project().GetXMLText()});
    EXPECT_EQ(ReadAll(WorkFile("gallery.swf")), Install.NetworkPlayer);
    EXPECT_FALSE(Session().Modified());
}

TEST_F(ControllerTest, AddGalleryOffersTheNextNumberAndCreatesTheGalleryWithItsFolder)
{
    AddGalleries({"First", "Second"});
    // With zoom-in mode off, the new gallery's template must not show a big item.
    Project().Setting->UseZoomInMode = false;
    Dialogs.PropAnswer = TGalleryPropAnswer{"Beach", "Sand and sea"};
    Request(f2d_btnAddGalleryClick);

    ASSERT_EQ(Dialogs.PropCalls.size(), 1);
    EXPECT_EQ(Dialogs.PropCalls[0].Index, -1);
    // With two galleries the offered name is gallery_3. Index -1 marks a gallery that does not
    // exist yet, and the description starts empty.
    EXPECT_EQ(Dialogs.PropCalls[0].Name, "gallery_3");
    EXPECT_EQ(Dialogs.PropCalls[0].Description, "");
    ASSERT_EQ(GalleryNames(), QStringList({"First", "Second", "Beach"}));
    const TGalleryProj &beach = Gallery(2);
    EXPECT_EQ(beach.Description, "Sand and sea");
    EXPECT_TRUE(QFileInfo(WorkFile("Beach/res")).isDir());
    EXPECT_EQ(beach.Thumb, WorkFile("Beach/gallery_thumb.png"));
    EXPECT_EQ(ReadAll(beach.Thumb), BlankThumb);
    EXPECT_FALSE(beach.Template->ShowBigItem);
    EXPECT_EQ(beach.Template->FileName, Install.Path("template/General/Carousel.swf"));
    ASSERT_EQ(Screen.Names(), QStringList{d2f_RespBtnAddGalleryClick});
    EXPECT_EQ(Screen.Calls[0].Args, QStringList{beach.GetXMLText()});
    EXPECT_TRUE(Screen.Calls[0].Args[0].startsWith("<Gallery"));
    EXPECT_TRUE(Session().Modified());
}

TEST_F(ControllerTest, CancelledGalleryDialogsChangeNothing)
{
    AddGalleries({"First"});
    const QString before = Project().GetXMLText();
    // No PropAnswer is scripted, so both dialogs end without an answer, and neither the XML nor
    // the screen may change.
    Request(f2d_btnAddGalleryClick);
    Request(f2d_btnGalleryPropClick);
    EXPECT_EQ(Dialogs.PropCalls.size(), 2);
    EXPECT_EQ(Project().GetXMLText(), before);
    EXPECT_TRUE(Screen.Calls.isEmpty());
}

TEST_F(ControllerTest, DeletingGalleryZeroOfThreeRemovesItsFolderWithoutAsking)
{
    AddGalleries({"a", "b", "c"});
    // The current gallery is 2 when gallery 0 is deleted, and no question prompt is expected
    // before the folder goes.
    Notify(cmd_galleryIndexChange, "2");
    Request(f2d_btnDeleteGalleryClick, {0});
    EXPECT_EQ(GalleryNames(), QStringList({"b", "c"}));
    EXPECT_FALSE(QFileInfo::exists(WorkFile("a")));
    EXPECT_TRUE(QFileInfo(WorkFile("b/res")).isDir());
    ASSERT_EQ(Screen.Names(), QStringList{d2f_RespBtnDeleteGalleryClick});
    EXPECT_EQ(Screen.Calls[0].Args, QStringList{"0"});
    EXPECT_EQ(Session().CurrentGalleryIndex(), 2); // the editor screen reports its new choice itself
    EXPECT_TRUE(Prompt.Requests().isEmpty());
}

TEST_F(ControllerTest, DeletingAGalleryNamedOutsideTheWorkingFolderLeavesThatFolderAlone)
{
    // Each name would put the gallery folder at the working folder itself ("") or outside it
    // ("..", "../Documents"). Deleting must still drop the gallery while keep.txt and the working
    // folder's res stay.
    for (const char *name : {"..", "", "../Documents"}) {
        Install.WriteFile("keep.txt", "keep");
        Project().Galleries->Add()->Name = name;
        Request(f2d_btnDeleteGalleryClick, {0});
        EXPECT_EQ(Project().Galleries->Count(), 0) << name;
        EXPECT_EQ(ReadAll(Install.Path("keep.txt")), "keep") << name;
        EXPECT_TRUE(QFileInfo(WorkFile("res")).isDir()) << name;
    }
}

TEST_F(ControllerTest, GalleryIndexChangeMakesPropertiesActOnThatGallery)
{
    AddGalleries({"a", "b", "c"});
    Gallery(2).Description = "third";
    // The notification alone decides which gallery the properties dialog opens with. The answer
    // then renames that gallery, and the screen gets its index and new XML.
    Notify(cmd_galleryIndexChange, "2");
    Dialogs.PropAnswer = TGalleryPropAnswer{"Renamed", "new words"};
    Request(f2d_btnGalleryPropClick);
    ASSERT_EQ(Dialogs.PropCalls.size(), 1);
    EXPECT_EQ(Dialogs.PropCalls[0].Index, 2);
    EXPECT_EQ(Dialogs.PropCalls[0].Name, "c");
    EXPECT_EQ(Dialogs.PropCalls[0].Description, "third");
    EXPECT_EQ(GalleryNames(), QStringList({"a", "b", "Renamed"}));
    EXPECT_EQ(Gallery(2).Description, "new words");
    ASSERT_EQ(Screen.Names(), QStringList{d2f_UpdateGalleryProp});
    EXPECT_EQ(Screen.Calls[0].Args, QStringList({"2", Gallery(2).GetXMLText()}));
}

TEST_F(ControllerTest, SetAsGalleryThumbMakesA160By120ThumbnailOfTheCurrentGallery)
{
    AddGalleries({"a", "b"});
    Install.WriteFile("photo.jpg", JpegBytes({400, 300}, Qt::red));
    Notify(cmd_galleryIndexChange, "1");
    // A 400x300 source gives a 160x120 PNG in gallery b's folder, while gallery a keeps its blank
    // copy.
    Request(btnSetAsGalleryThumbClick, {Install.Path("photo.jpg"), 3});
    const QString thumb = WorkFile("b/gallery_thumb.png");
    EXPECT_EQ(Gallery(1).Thumb, thumb);
    EXPECT_EQ(QImage(thumb).size(), QSize(160, 120));
    EXPECT_EQ(ReadAll(WorkFile("a/gallery_thumb.png")), BlankThumb);
    ASSERT_EQ(Screen.Names(), QStringList{d2f_setAsGalleryThumb});
    EXPECT_EQ(Screen.Calls[0].Args, QStringList({"1", thumb}));
}

// Every request and notification with an index outside its list ends in the error box and leaves
// the project as it was.
TEST_F(ControllerTest, IndexOutsideTheListFailsAndLeavesTheProjectUnchanged)
{
    // Request is a C string, so an empty one selects the notification branch. Error is matched as
    // a prefix of the shown text.
    struct TCase
    {
        const char *CurrentGallery;
        const char *Request; // a request name, or empty for the notification below
        QList<TCallArg> Args;
        const char *Command;
        QString Argument;
        const char *Error;
    };
    const TCase cases[] = {
        {"0", f2d_btnDeleteGalleryClick, {2}, "", "", "There is no gallery 2: the project has 2 galleries."},
        {"0", f2d_btnDeleteGalleryClick, {-1}, "", "", "There is no gallery -1"},
        {"0", f2d_PhotoDClick, {3}, "", "", "There is no item 3 in the gallery \"a\": it has 2 items."},
        {"5", f2d_btnGalleryPropClick, {}, "", "", "There is no gallery 5"},
        {"-1", btnSetAsGalleryThumbClick, {"photo.jpg", 0}, "", "", "There is no gallery -1"},
        {"-1", f2d_BtnAddFileClick, {}, "", "", "There is no gallery -1"},
        {"2", f2d_itemAddURLClick, {}, "", "", "There is no gallery 2"},
        {"0", "", {}, cmd_pvItemChange, "remove###2######7", "The item position 2 is outside the list of 2."},
        {"0", "", {}, cmd_pvItemChange, "add###3###<TContentProj/>###7", "The item position 3"},
        {"-1", "", {}, cmd_pvItemChange, "remove###0######7", "There is no gallery -1"},
        {"0", "", {}, cmd_pvGalleryItemChange, "remove###-1######7", "The gallery position -1"},
        {"0",
         "",
         {},
         cmd_pvGalleryItemChange,
         "add###3###<Gallery><Name>x</Name></Gallery>###7",
         "The gallery position 3"},
    };
    // Two galleries of two items each give the counts in the expected texts. For example, index 2
    // fails with "the project has 2 galleries".
    AddGalleries({"a", "b"}, 2);
    const QString before = Project().GetXMLText();
    for (const TCase &test : cases) {
        SCOPED_TRACE(std::string(test.Request) + test.Command + " " + test.Argument.toStdString());
        // A fresh prompt for each case, so ErrorBoxes sees only this case's box.
        Prompt = TRecordingPrompt();
        // Set before every case, even to -1 or 5, because several requests act on the current
        // gallery rather than on an argument.
        Notify(cmd_galleryIndexChange, test.CurrentGallery);
        if (*test.Request)
            Request(test.Request, test.Args);
        else
            Notify(test.Command, test.Argument);
        ASSERT_EQ(ErrorBoxes().size(), 1);
        EXPECT_TRUE(ErrorBoxes()[0].startsWith(test.Error)) << ErrorBoxes()[0].toStdString();
        EXPECT_EQ(Project().GetXMLText(), before);
        EXPECT_TRUE(Screen.Calls.isEmpty());
        // No dialog may open before the index is checked.
        EXPECT_TRUE(Dialogs.PropCalls.isEmpty() && Dialogs.ChooseCalls.isEmpty() && Dialogs.Edits.isEmpty() &&
                    Dialogs.URLCalls == 0);
    }
}
