/*
 * Checks a real item import into a gallery from start to end. The scripted import dialog runs
 * TItemImport, whose messages go to the project session and to a TImportDialogSink that records
 * the finished message. The test imports twice into gallery b, then compares the screen calls, the
 * gallery thumbnail and the photo count label.
 */
#include "editing/ImportMessages.h"
#include "ControllerFixture.h"
#include "support/KPMsg.h"

#include <QLabel>

using namespace FuncName;

namespace {
// Stands in for the import progress dialog: notes the worker's end.
class TImportDialogSink : public QObject
{
public:
    bool Finished = false;
    bool event(QEvent *event) override
    {
        // Every other event goes to QObject's own handling, and only the import-finished message
        // sets Finished.
        if (int(event->type()) != KPMsg::ImportFinished)
            return QObject::event(event);
        Finished = true;
        return true;
    }
};
} // namespace

// The real import reports to the project session by its messages, as in the program.
TEST_F(ControllerTest, FirstImportIntoAnEmptyGalleryMakesTheGalleryThumbnailALaterOneDoesNot)
{
    AddGalleries({"a", "b"});
    Notify(cmd_galleryIndexChange, "1");
    TImportDialogSink dialog;
    Dialogs.ImportAction = [&](TKPProject &project, int galleryIndex, QObject *messageTarget,
                               const QStringList &entries) {
        // The same sink serves both imports, so Finished is cleared before each start.
        dialog.Finished = false;
        TItemImport import(project, galleryIndex, entries,
                           {Install.Paths().InstallDir(), Session().Workspace().Folder()});
        import.Start(ImportMessages(messageTarget, &dialog));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Finished; }));
    };
    for (const char *name : {"one.jpg", "two.jpg", "three.jpg"})
        Install.WriteFile(QStringLiteral("photos/") + name, JpegBytes({400, 300}, Qt::darkGreen));
    auto *count = Form->findChild<QLabel *>("lbPhotoInfo");

    Dialogs.FilesAnswer = QStringList{Install.Path("photos/one.jpg"), Install.Path("photos/two.jpg")};
    Request(f2d_BtnAddFileClick);
    const QString thumb = WorkFile("b/gallery_thumb.png");
    // The first import into empty gallery b sends the thumbnail call before the two add calls. The
    // second import sends none, and the label counts all 3 files.
    ASSERT_EQ(Screen.Names(), QStringList({d2f_setAsGalleryThumb, d2f_BtnAddFileClick, d2f_BtnAddFileClick}));
    EXPECT_EQ(Screen.Calls[0].Args, QStringList({"1", thumb}));
    EXPECT_EQ(Screen.Calls[2].Args, QStringList({Project().GetXMLText(), "1"}));
    EXPECT_EQ(Gallery(1).Thumb, thumb);
    EXPECT_EQ(QImage(thumb).size(), QSize(160, 120));
    EXPECT_EQ(count->text(), "2 files added");

    Screen.Calls.clear();
    Dialogs.FilesAnswer = QStringList{Install.Path("photos/three.jpg")};
    Request(f2d_BtnAddFileClick);
    EXPECT_EQ(Screen.Names(), QStringList({d2f_BtnAddFileClick, d2f_BtnAddFileClick}));
    EXPECT_EQ(count->text(), "3 files added");
    EXPECT_EQ(Gallery(0).Contents->Count(), 0);
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}
