/*
 * Tests how the controller handles item requests from the editor screen: adding files and URLs,
 * opening the item editor, checks answered with an information box, the status count, and
 * replacing a moved file. Each test drives the controller through Request or Notify. Dialogs,
 * Prompt and Screen record what the controller asked for or showed, and the test then checks the
 * project, the session and the files on disk. Dialog answers are set before the request that reads
 * them. The gallery index change is notified first so that later requests act on that gallery.
 */
#include "ControllerFixture.h"
#include "support/AppConfig.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

using namespace FuncName;

TEST_F(ControllerTest, AddFilesRemembersTheFolderAtOnceAndImportsIntoTheCurrentGallery)
{
    // Gallery 1 is made current before the request, so the import must target it and not the first
    // gallery.
    AddGalleries({"a", "b"});
    Notify(cmd_galleryIndexChange, "1");
    const QString startFolder = Session().Config().PhotoPath;
    // The two files lie in different folders, p and q; the check below expects only the first
    // file's folder, p/, to be remembered.
    const QStringList files{Install.Path("p/one.jpg"), Install.Path("q/two.png")};
    Dialogs.FilesAnswer = files;
    Request(f2d_BtnAddFileClick);

    EXPECT_EQ(
        Dialogs.ChooseCalls,
        QStringList({startFolder, "Supported files (*.jpg *.bmp *.jpeg *.png *.heic *.heif *.avif *.webp *.swf *.flv "
                                  "*.mp4 *.f4v *.mov *.ts *.mpg *.mpeg);;Image files (*.jpg *.bmp *.jpeg *.png *.heic "
                                  "*.heif *.avif *.webp);;Video files (*.flv *.mp4 *.f4v *.mov *.ts *.mpg *.mpeg);;"
                                  "SWF files (*.swf);;All files (*)"}));
    EXPECT_EQ(Session().Config().PhotoPath, Install.Path("p/"));
    // The folder is expected in app.cfg right after the request, not only when the program exits.
    EXPECT_TRUE(ReadAll(Install.Path("app.cfg")).contains(Install.Path("p/").toUtf8()));
    ASSERT_EQ(Dialogs.Imports.size(), 1);
    EXPECT_EQ(Dialogs.Imports[0].GalleryIndex, 1);
    EXPECT_EQ(Dialogs.Imports[0].Target, &Session());
    EXPECT_EQ(Dialogs.Imports[0].Entries, files);
    EXPECT_TRUE(Session().Modified());

    // An empty answer stands for a cancelled file dialog: no second import is recorded and the
    // remembered folder stays p/.
    Dialogs.FilesAnswer.reset();
    Request(f2d_BtnAddFileClick);
    EXPECT_EQ(Dialogs.Imports.size(), 1);
    EXPECT_EQ(Session().Config().PhotoPath, Install.Path("p/"));
}

TEST_F(ControllerTest, AddURLsImportsTheEnteredLinesOnOK)
{
    // Answer is what the URL dialog returns, with an empty optional for cancel; Imported says
    // whether exactly one import is expected.
    struct TCase
    {
        std::optional<QStringList> Answer;
        bool Imported;
    };
    const TCase cases[] = {
        {QStringList{"http://example.org/a.jpg", "https://example.org/b.png"}, true},
        {QStringList{}, true}, // OK with nothing entered still runs the import
        {std::nullopt, false},
    };
    AddGalleries({"a"});
    for (const TCase &test : cases) {
        // Imports is cleared each round so the size check counts only this request.
        Dialogs.Imports.clear();
        Dialogs.URLAnswer = test.Answer;
        Request(f2d_itemAddURLClick);
        ASSERT_EQ(Dialogs.Imports.size(), test.Imported ? 1 : 0);
        if (test.Imported) {
            EXPECT_EQ(Dialogs.Imports[0].Entries, *test.Answer);
        }
    }
}

TEST_F(ControllerTest, ASecondItemEditorRequestWhileOneIsOpenDoesNothing)
{
    AddGalleries({"a", "b"}, 2);
    Notify(cmd_galleryIndexChange, "1");
    // DuringEdit runs while the first editor is open. It clears itself first so the nested request
    // cannot trigger it again, then asks for item 0 of gallery 1.
    Dialogs.DuringEdit = [this] {
        Dialogs.DuringEdit = nullptr;
        Request(f2d_PhotoDClick, {0});
    };
    Request(f2d_PhotoDClick, {1});
    // Only the outer edit, gallery 1 item 1, is recorded, so the nested request was dropped.
    EXPECT_EQ(Dialogs.Edits, (QList<std::pair<int, int>>{{1, 1}}));
    // Once the first editor has closed, the same request opens the editor as usual.
    Request(f2d_PhotoDClick, {0});
    EXPECT_EQ(Dialogs.Edits, (QList<std::pair<int, int>>{{1, 1}, {1, 0}}));
}

TEST_F(ControllerTest, ItemsTheItemEditorChangedAreShownAnewInTheEditorScreen)
{
    AddGalleries({"a", "b"}, 3);
    Notify(cmd_galleryIndexChange, "1");
    Screen.Calls.clear();
    // EditedItems lists the items the editor reports as changed. Expected: the whole project XML
    // with the gallery index, then one thumb change per edited item in the given order, 0 then 2.
    Dialogs.EditedItems = {0, 2};
    Request(f2d_PhotoDClick, {2});
    ASSERT_EQ(Screen.Names(), QStringList({d2f_BtnAddFileClick, d2f_ItemThumbChange, d2f_ItemThumbChange}));
    EXPECT_EQ(Screen.Calls[0].Args, QStringList({Project().GetXMLText(), "1"}));
    EXPECT_EQ(Screen.Calls[1].Args, QStringList({"1", "0"}));
    EXPECT_EQ(Screen.Calls[2].Args, QStringList({"1", "2"}));

    Screen.Calls.clear();
    Dialogs.EditedItems = {};
    Request(f2d_PhotoDClick, {0});
    EXPECT_TRUE(Screen.Calls.isEmpty()); // nothing changed: nothing to show anew
}

TEST_F(ControllerTest, ChecksAreAnsweredWithAnInformationBox)
{
    struct TCase
    {
        const char *Request;
        QList<TCallArg> Args;
        bool GalleryWithItems;
        QString Message; // empty: no box
    };
    // addContentMsg gets the same box whether or not gallery 1 has items. MainBtnClick with 1
    // warns only when the gallery is empty, and with 0 it never warns.
    const TCase cases[] = {
        {f2d_addContentMsg, {}, false, "Please add file for your gallery first."},
        {f2d_addContentMsg, {}, true, "Please add file for your gallery first."},
        {f2d_MainBtnClick, {1}, false, "Please add your file first."},
        {f2d_MainBtnClick, {0}, false, ""},
        {f2d_MainBtnClick, {1}, true, ""},
    };
    AddGalleries({"empty", "full"});
    for (const TCase &test : cases) {
        SCOPED_TRACE(std::string(test.Request) + " " + test.Message.toStdString());
        // Gallery 1 is emptied each round so an item added by an earlier case does not carry over.
        Gallery(1).Contents->Clear();
        if (test.GalleryWithItems)
            Gallery(1).Contents->Add();
        // A fresh prompt each round, so Requests holds only the boxes of this case.
        Prompt = TRecordingPrompt();
        Request(test.Request, test.Args);
        if (test.Message.isEmpty()) {
            EXPECT_TRUE(Prompt.Requests().isEmpty());
            continue;
        }
        ASSERT_EQ(Prompt.Requests().size(), 1);
        EXPECT_EQ(Prompt.Requests()[0].Kind, TPromptKind::Information);
        EXPECT_EQ(Prompt.Requests()[0].Caption, "Information");
        EXPECT_EQ(Prompt.Requests()[0].Text, test.Message);
    }
}

TEST_F(ControllerTest, StatusCountFollowsTheFileTab)
{
    AddGalleries({"a", "b"}, 3);
    // One of three items is deleted, so the count of 2 shows the label reads the current contents.
    Gallery(1).Contents->Delete(0);
    auto *count = Form->findChild<QLabel *>("lbPhotoInfo");
    Notify(cmd_galleryIndexChange, "1");
    Request(f2d_enterMainTab);
    EXPECT_TRUE(count->isVisibleTo(Form.get()));
    EXPECT_EQ(count->text(), "2 files added");
    // Leaving the file tab hides the label and resets its text to zero.
    Request(f2d_exitMainTab);
    EXPECT_FALSE(count->isVisibleTo(Form.get()));
    EXPECT_EQ(count->text(), "0 files added");
    Notify(cmd_galleryIndexChange, "-1"); // after the last gallery was deleted
    // With no gallery current, entering the tab shows zero and raises no error box.
    Request(f2d_enterMainTab);
    EXPECT_EQ(count->text(), "0 files added");
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}

// Photos moved to another folder: Replace File… on one finds the other there and, on Yes, relinks it as well,
// with working copies and thumbnails made from the files found.
TEST_F(ControllerTest, ReplaceFileRelinksTheItemAndOnYesTheOtherMissingItemsOfThatFolder)
{
    AddGalleries({"Summer"}, 4);
    const QStringList names = {"beach.jpg", "dunes.jpg", "harbour.jpg", "sunset.jpg"};
    for (int i = 0; i < 4; ++i)
        Gallery(0).Contents->Items(i)->FileName = Install.Path("photos/" + names[i]);
    // beach and dunes exist only in moved; their project paths in photos point to files that do
    // not exist.
    Install.WriteFile("moved/beach.jpg", JpegBytes({1600, 1200}, Qt::darkCyan));
    Install.WriteFile("moved/dunes.jpg", JpegBytes({1600, 1200}, Qt::darkYellow));
    // In place, so not missing; the sunset is missing but not in that folder.
    Install.WriteFile("photos/harbour.jpg", JpegBytes({1600, 1200}, Qt::red));
    Notify(cmd_galleryIndexChange, "0");

    // The No round runs first so beach is still missing for the Yes round. Item 1 is reset at the
    // end of each round so both rounds relink it afresh.
    for (const TPromptAnswer answer : {TPromptAnswer::No, TPromptAnswer::Yes}) {
        Dialogs.FilesAnswer = QStringList{Install.Path("moved/dunes.jpg")};
        Prompt.QueueAnswer(answer);
        Screen.Calls.clear();
        Request(f2d_ReplaceItemFile, {1});
        ASSERT_FALSE(Prompt.Requests().isEmpty());
        // The count is 1: item 1 itself is the one being replaced, harbour is in place, sunset is
        // not in moved, and that leaves beach.
        EXPECT_EQ(Prompt.Requests().last().Text,
                  QStringLiteral("The folder \"%1\" also holds the files of 1 other missing item.")
                      .arg(Install.Path("moved")));
        EXPECT_EQ(Gallery(0).Contents->Items(1)->FileName, Install.Path("moved/dunes.jpg"));
        // The working copy is expected at 800 by 600 from a 1600 by 1200 source, half in each
        // direction.
        EXPECT_EQ(QImageReader(Gallery(0).Contents->Items(1)->ModifiedFile).size(), QSize(800, 600));
        EXPECT_TRUE(QFileInfo(Gallery(0).Contents->Items(1)->Thumb).isFile());
        ASSERT_FALSE(Screen.Calls.isEmpty());
        EXPECT_EQ(Screen.Calls.last().Name, d2f_ItemThumbChange);
        EXPECT_EQ(Gallery(0).Contents->Items(0)->FileName,
                  Install.Path(answer == TPromptAnswer::Yes ? "moved/beach.jpg" : "photos/beach.jpg"));
        // Points item 1 back at photos and deletes its working copy, so the next round sees it
        // missing and makes a new copy.
        Gallery(0).Contents->Items(1)->FileName = Install.Path("photos/dunes.jpg");
        QFile::remove(Gallery(0).Contents->Items(1)->ModifiedFile);
    }
    // After the Yes round beach also has a thumbnail, made from moved/beach.jpg.
    EXPECT_TRUE(QFileInfo(Gallery(0).Contents->Items(0)->Thumb).isFile());
    EXPECT_EQ(Gallery(0).Contents->Items(2)->FileName, Install.Path("photos/harbour.jpg"));
    EXPECT_EQ(Gallery(0).Contents->Items(3)->FileName, Install.Path("photos/sunset.jpg"));
    EXPECT_TRUE(Session().Modified());
}
