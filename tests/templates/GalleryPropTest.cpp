/*
 * Tests TGalleryPropForm, the dialog that names a new gallery or renames an existing one, and
 * RunGalleryProperties, which shows it modally. The fixture builds a project with the galleries
 * Summer and Gallery_3, each with a working folder under Temp holding a thumbnail and one item's
 * working copy and thumbnail. A TRecordingPrompt records the messages the dialog raises. Tests
 * type into the dialog's edits by object name and click its skin buttons, then check the accepted
 * name, the recorded prompts, the files on disk and the paths stored in the project.
 */
#include "SkinFixture.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "templates/FrmGalleryProp.h"
#include "ui/SkinButton.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class GalleryProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkinFixture::WriteCommonForm(FDir.path());
        // Summer is gallery 0 and Gallery_3 gallery 1, the indices the tests open.
        AddGallery("Summer");
        AddGallery("Gallery_3");
    }

    // Working files sit under Temp in the fixture folder, one subfolder per gallery name.
    QString Working(const QString &relative) const { return FDir.filePath("Temp/" + relative); }

    // A gallery with its working folder, a thumbnail and one item with working copy and thumbnail.
    TGalleryProj *AddGallery(const QString &name)
    {
        TGalleryProj *gallery = FProject.Galleries->Add();
        gallery->Name = name;
        QDir().mkpath(Working(name + "/res"));
        Touch(Working(name + "/gallery_thumb.png"));
        gallery->Thumb = Working(name + "/gallery_thumb.png");
        TContentProj *item = gallery->Contents->Add();
        item->FileName = "/photos/" + name + ".jpg";
        // The working copy and thumbnail lie inside the gallery's folder, so a rename must rewrite
        // them, while FileName lies outside it.
        item->ModifiedFile = Working(name + "/res/photo_{A}.jpg");
        item->Thumb = Working(name + "/res/photo_{A}_thumb.jpg");
        Touch(item->ModifiedFile);
        Touch(item->Thumb);
        return gallery;
    }

    static void Touch(const QString &fileName)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Index -1 opens the dialog for a new gallery, otherwise the gallery at that index; the
    // default description is a single space.
    std::unique_ptr<TGalleryPropForm> Open(int index, const QString &name, const QString &description = " ")
    {
        return std::make_unique<TGalleryPropForm>(TAppPaths::OnFolder(FDir.path()), FPrompt, FProject, index, name,
                                                  description);
    }

    // Types the name and presses OK; true when the dialog closed with OK.
    bool TypeAndConfirm(TGalleryPropForm &form, const QString &name, const QString &description = {})
    {
        form.show();
        form.findChild<QLineEdit *>("edtGalleryName")->setText(name);
        // A null description leaves the memo as opened, while an empty but non-null one clears it.
        if (!description.isNull())
            form.findChild<QPlainTextEdit *>("mmDescrip")->setPlainText(description);
        QTest::mouseClick(form.findChild<TSkinButton *>("btnOK"), Qt::LeftButton);
        // True only when OK closed the dialog; a refused name keeps it visible.
        return !form.isVisible() && form.result() == QDialog::Accepted;
    }

    QTemporaryDir FDir;
    TKPProject FProject;
    TRecordingPrompt FPrompt;
};
} // namespace

// Names are compared with the existing galleries ignoring letter case; empty names, names with a
// slash or backslash, and Res are refused with their own messages.
TEST_F(GalleryProperties, NewGalleryNamesAreRefusedWhenTakenOrUnsafe)
{
    struct Case
    {
        QString Typed;
        QString Message; // empty: accepted
    } cases[] = {
        {"gallery_3", "The name \"gallery_3\" already exists, please use another one."},
        {"SUMMER", "The name \"SUMMER\" already exists, please use another one."},
        {"", "Please enter a name for the gallery."},
        {"../escape", "The name \"../escape\" cannot be used for a gallery: it must not contain \"/\" or \"\\\"."},
        {"Res", "The name \"Res\" cannot be used for a gallery: the program uses it for its own files."},
        {"gallery_4", ""},
    };
    for (const Case &c : cases) {
        // A fresh recorder for each case, so Requests holds only this case's messages.
        FPrompt = TRecordingPrompt();
        auto form = Open(-1, "gallery_3", "");
        const bool accepted = TypeAndConfirm(*form, c.Typed);
        EXPECT_EQ(accepted, c.Message.isEmpty()) << c.Typed.toStdString();
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(FPrompt.Requests().isEmpty());
            EXPECT_EQ(form->ResultName(), c.Typed);
        } else {
            ASSERT_EQ(FPrompt.Requests().size(), 1) << c.Typed.toStdString();
            EXPECT_EQ(FPrompt.Requests()[0].Text, c.Message);
            EXPECT_EQ(FPrompt.Requests()[0].Caption, "Information");
            EXPECT_TRUE(form->isVisible()) << "the dialog stays open";
        }
    }
    // Two galleries remain: the dialog only returns the name and adds no gallery itself.
    EXPECT_EQ(FProject.Galleries->Count(), 2) << "naming a new gallery adds none";
}

// Renaming moves Temp/Summer to Temp/Beach and rewrites the thumbnail and working paths, but
// leaves Name for the caller and keeps FileName unchanged.
TEST_F(GalleryProperties, RenameMovesTheFolderAndRewritesThePaths)
{
    auto form = Open(0, "Summer");
    ASSERT_TRUE(TypeAndConfirm(*form, "Beach", "Sand and sea"));
    EXPECT_EQ(form->ResultName(), "Beach");
    EXPECT_EQ(form->ResultDescription(), "Sand and sea");
    const TGalleryProj &gallery = *FProject.Galleries->Items(0);
    EXPECT_EQ(gallery.Name, "Summer") << "the caller stores the name";
    EXPECT_FALSE(QFileInfo::exists(Working("Summer")));
    EXPECT_EQ(gallery.Thumb, Working("Beach/gallery_thumb.png"));
    const TContentProj &item = *gallery.Contents->Items(0);
    EXPECT_EQ(item.ModifiedFile, Working("Beach/res/photo_{A}.jpg"));
    EXPECT_EQ(item.Thumb, Working("Beach/res/photo_{A}_thumb.jpg"));
    EXPECT_EQ(item.FileName, "/photos/Summer.jpg") << "the added file is not in the working folder";
    for (const QString &path : {gallery.Thumb, item.ModifiedFile, item.Thumb})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// A rename that changes only letter case must still leave the folder and the stored paths under
// the new spelling, with the files reachable.
TEST_F(GalleryProperties, LetterCaseChangeKeepsFolderAndPathsInStep)
{
    auto form = Open(0, "Summer");
    ASSERT_TRUE(TypeAndConfirm(*form, "SUMMER"));
    EXPECT_EQ(form->ResultName(), "SUMMER");
    const TGalleryProj &gallery = *FProject.Galleries->Items(0);
    EXPECT_TRUE(QFileInfo::exists(gallery.Contents->Items(0)->ModifiedFile));
    EXPECT_TRUE(gallery.Thumb.startsWith(Working("SUMMER/")));
}

// Gallery_3 is taken in any case, so the rename is refused before any folder moves or path
// changes.
TEST_F(GalleryProperties, RenameToAnotherGalleryNameIsRefusedAndChangesNothing)
{
    auto form = Open(0, "Summer");
    EXPECT_FALSE(TypeAndConfirm(*form, "gallery_3"));
    ASSERT_EQ(FPrompt.Texts(), QStringList{"The name \"gallery_3\" already exists, please use another one."});
    EXPECT_TRUE(QFileInfo::exists(Working("Summer/gallery_thumb.png")));
    EXPECT_EQ(FProject.Galleries->Items(0)->Thumb, Working("Summer/gallery_thumb.png"));
}

// A leftover folder with the new name blocks the move: one Error prompt, the dialog stays open,
// and the paths and files stay under Summer.
TEST_F(GalleryProperties, FolderThatCannotMoveIsReportedAndPathsStay)
{
    QDir().mkpath(Working("Beach")); // left over, not a gallery
    auto form = Open(0, "Summer");
    EXPECT_FALSE(TypeAndConfirm(*form, "Beach"));
    ASSERT_EQ(FPrompt.Requests().size(), 1);
    EXPECT_EQ(FPrompt.Requests()[0].Caption, "Error");
    EXPECT_EQ(FProject.Galleries->Items(0)->Thumb, Working("Summer/gallery_thumb.png"));
    EXPECT_TRUE(QFileInfo::exists(Working("Summer/res/photo_{A}.jpg")));
}

// Cancel and Close both reject and give back the name and description the dialog opened with; no
// folder is moved.
TEST_F(GalleryProperties, CancelAndCloseButtonRestoreTheStartValues)
{
    for (const char *button : {"btnCancel", "btnClose"}) {
        auto form = Open(0, "Summer", "Warm days");
        form->show();
        form->findChild<QLineEdit *>("edtGalleryName")->setText("Beach");
        form->findChild<QPlainTextEdit *>("mmDescrip")->setPlainText("changed");
        QTest::mouseClick(form->findChild<TSkinButton *>(button), Qt::LeftButton);
        EXPECT_EQ(form->result(), QDialog::Rejected) << button;
        EXPECT_EQ(form->ResultName(), "Summer");
        EXPECT_EQ(form->ResultDescription(), "Warm days");
    }
    EXPECT_TRUE(QFileInfo::exists(Working("Summer")));
    EXPECT_FALSE(QFileInfo::exists(Working("Beach")));
}

TEST_F(GalleryProperties, RunShowsTheGivenValuesAndReturnsTheResult)
{
    // Fires inside the modal loop of RunGalleryProperties, finds the dialog as the active modal
    // widget, checks its start values and accepts it with a new name.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TGalleryPropForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->findChild<QLineEdit *>("edtGalleryName")->text(), "gallery_3");
        EXPECT_EQ(form->findChild<QPlainTextEdit *>("mmDescrip")->toPlainText(), "");
        form->findChild<QLineEdit *>("edtGalleryName")->setText("gallery_4");
        // Calls the OK handler directly instead of clicking the button.
        form->btnOKClick();
    });
    const TGalleryPropResult result =
        RunGalleryProperties(TAppPaths::OnFolder(FDir.path()), FPrompt, FProject, -1, "gallery_3", "");
    EXPECT_EQ(result.ModalResult, QDialog::Accepted);
    EXPECT_EQ(result.Name, "gallery_4");
}

// Saves a picture of the dialog as "screenshots/gallery-properties.png" in the build folder.
TEST_F(GalleryProperties, Screenshot)
{
    SkinFixture::UseBuiltSkin(FDir.path());
    auto form = Open(0, "Summer", "Warm days by the sea");
    form->show();
    // The build folder comes from a compile-time macro, so the picture lands beside the build
    // output.
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    const QImage picture = form->grab().toImage();
    // A fixed 362 by 232 size, so any change to the dialog's layout size fails this check.
    EXPECT_EQ(picture.size(), QSize(362, 232));
    EXPECT_TRUE(picture.save(folder + "/gallery-properties.png"));
}
