/*
 * Tests the gallery and movie background dialogs on a temporary installation folder with skin
 * pictures, a config whose photo folder is "photos", scripted file dialogs, a recording prompt and
 * a message recorder. Each test builds a form on the fixture's project, sets controls by object
 * name, and presses OK, Apply or Cancel. It then checks the stored background, the working copy
 * under "Temp/res", the prompts and the posted change messages. The gallery tests use the three
 * galleries Beach, Hills and City at indexes 0 to 2.
 */
#include "KPMessageRecorder.h"
#include "ScriptedFileDialogs.h"
#include "SkinFixture.h"
#include "TestFiles.h"
#include "editing/FrmGalleryBackground.h"
#include "editing/FrmSWFBackground.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "support/AppConfig.h"
#include "ui/ColorEdit.h"
#include "ui/SkinButton.h"
#include "ui/ZelTrackbar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {
class BackgroundDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkinFixture::WriteCommonForm(FDir.path());
        // Writes a grey 11 by 15 bitmap for each trackbar part name into the skin folder that the
        // forms read.
        for (const char *name : {"TRACK", "SEGMENTSTART", "SEGMENTEND", "TICKUP", "TICKDOWN", "TICKHOT", "TICKDISABLE",
                                 "STARTCUT", "ENDCUT"})
            SkinFixture::WriteBitmap(FDir.filePath(QStringLiteral("skin/trackbar/%1.bmp").arg(name)), {11, 15},
                                     Qt::gray);
        // Working copies land in "Temp/res", as the tests below expect, so that folder is made
        // before any form runs.
        QDir().mkpath(FDir.filePath("Temp/res"));
        FConfig.Load();
        for (const char *name : {"Beach", "Hills", "City"})
            FProject.Galleries->Add()->Name = name;
    }

    // Each form gets the fixture's own paths, prompt, config, file dialogs, message recorder and
    // project, so whatever a form stores can be seen through these members.
    TBackgroundContext Context() { return {FPaths, FPrompt, FConfig, FFiles, &FMessages, FProject}; }

    // Saves a 30 by 20 dark cyan picture under "photos" in the given format and returns its path;
    // the size that the working-copy checks expect comes from here.
    QString Picture(const QString &name, const char *format)
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = FDir.filePath("photos/" + name);
        QDir().mkpath(FDir.filePath("photos"));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QStringList Messages()
    {
        // Messages reach the recorder as posted events, so pending ones are delivered before its
        // list is read; otherwise the list could still be empty.
        QCoreApplication::sendPostedEvents(&FMessages);
        return FMessages.Seen;
    }

    template <class T> static T *Control(QWidget &form, const char *name)
    {
        // A missing control fails the test with its name but still returns null.
        T *control = form.findChild<T *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static void ChooseFile(QWidget &form, const QString &file)
    {
        Control<QCheckBox>(form, "cbBgFile")->setChecked(true);
        Control<QLineEdit>(form, "btnBgFile")->setText(file);
    }

    QTemporaryDir FDir;
    TAppPaths FPaths = TAppPaths::OnFolder(FDir.path());
    TRecordingPrompt FPrompt;
    // The photo folder is FDir/photos, which is where a file choice opens when the form has no
    // file yet.
    TConfig FConfig{FDir.filePath("app.cfg"), {FDir.filePath("photos"), {}, {}, {}}};
    TScriptedFileDialogs FFiles;
    TKPMessageRecorder FMessages{
        [](const TKPMessage &message) { return QStringLiteral("%1 %2").arg(message.Id()).arg(message.WParam); }};
    TKPProject FProject;
};

// The ids of the change messages sent for a gallery and for the movie, written as the recorder
// prints them.
const QString GalleryChanged = QString::number(0x400 + 2001);
const QString MovieChanged = QString::number(0x400 + 2002);
} // namespace

TEST_F(BackgroundDialogs, OkWithoutChangeStoresAndSendsNothing)
{
    // Gallery 1 is Hills, the name the title shows.
    TBackgroundProj &background = *FProject.Galleries->Items(1)->Background;
    background.FillType = "tile";
    background.Transparency = 40;
    const QString before = background.GetXMLText();
    TGalleryBackgroundFrom form(Context(), 1);
    EXPECT_EQ(form.TitleLabel()->text(), "Gallery Setting - Hills");
    EXPECT_TRUE(Control<QRadioButton>(form, "rbTile")->isChecked());
    EXPECT_FALSE(Control<TSkinButton>(form, "btnAppy")->isEnabled());
    // With no control changed, Apply stays disabled and OK still accepts, yet stores nothing and
    // posts nothing.
    form.btnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(background.GetXMLText(), before);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(BackgroundDialogs, TickingTheFileBoxWithoutFileOpensTheChoiceInThePhotoFolder)
{
    TGalleryBackgroundFrom form(Context(), 0);
    // Ticking the box with no file entered opens a file choice. No scripted answer is queued, so
    // the box stays ticked, the field stays empty and Apply is enabled.
    Control<QCheckBox>(form, "cbBgFile")->click();
    ASSERT_EQ(FFiles.Requests.size(), 1);
    EXPECT_EQ(FFiles.Requests[0].InitialFolder, FDir.filePath("photos"));
    EXPECT_TRUE(Control<QCheckBox>(form, "cbBgFile")->isChecked());
    EXPECT_TRUE(Control<QLineEdit>(form, "btnBgFile")->text().isEmpty());
    EXPECT_TRUE(Control<TSkinButton>(form, "btnAppy")->isEnabled());
}

TEST_F(BackgroundDialogs, AChosenFileIsShownAndItsFolderRemembered)
{
    QDir().mkpath(FDir.filePath("elsewhere"));
    // The queued answer lies in another folder, which the config then keeps as its photo folder.
    FFiles.Answers.push_back({FDir.filePath("elsewhere/sky.png")});
    TGalleryBackgroundFrom form(Context(), 0);
    Control<QCheckBox>(form, "cbBgFile")->click();
    EXPECT_EQ(Control<QLineEdit>(form, "btnBgFile")->text(), FDir.filePath("elsewhere/sky.png"));
    EXPECT_EQ(QDir::cleanPath(FConfig.PhotoPath), QDir::cleanPath(FDir.filePath("elsewhere")));
}

TEST_F(BackgroundDialogs, WorkingCopiesOfGalleryTwoFollowThePictureKind)
{
    struct TCase
    {
        const char *Name;
        const char *Format;
        const char *Copy;
    };
    // A BMP is copied as a JPEG and a PNG stays a PNG. The working copy of gallery index 1 is
    // named "gallery_2", counting from one.
    for (const TCase &test : {TCase{"sea.bmp", "BMP", "gallery_2_backgroundfile.jpg"},
                              TCase{"sea.png", "PNG", "gallery_2_backgroundfile.png"}}) {
        TGalleryBackgroundFrom form(Context(), 1);
        ChooseFile(form, Picture(test.Name, test.Format));
        // Apply stores at once and disables itself again. Each Apply posts one change message for
        // gallery 1, so two are posted in all.
        form.btnAppyClick();
        const TBackgroundProj &background = *FProject.Galleries->Items(1)->Background;
        const QString copy = FDir.filePath(QStringLiteral("Temp/res/") + test.Copy);
        EXPECT_EQ(background.ModifiedFile, copy);
        EXPECT_EQ(QImage(copy).size(), QSize(30, 20)) << test.Name;
        EXPECT_TRUE(background.UseFile);
        EXPECT_FALSE(Control<TSkinButton>(form, "btnAppy")->isEnabled());
    }
    EXPECT_EQ(Messages(), QStringList({GalleryChanged + " 1", GalleryChanged + " 1"}));
}

TEST_F(BackgroundDialogs, AMissingFileIsStoredAndKeepsTheWorkingCopy)
{
    TBackgroundProj &background = *FProject.Galleries->Items(0)->Background;
    // A file that does not exist is still stored as chosen, and the working copy path set here
    // stays as it was.
    background.ModifiedFile = "/work/earlier.jpg";
    TGalleryBackgroundFrom form(Context(), 0);
    ChooseFile(form, FDir.filePath("photos/gone.jpg"));
    form.btnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(background.FileName, FDir.filePath("photos/gone.jpg"));
    EXPECT_TRUE(background.UseFile);
    EXPECT_EQ(background.ModifiedFile, "/work/earlier.jpg");
}

TEST_F(BackgroundDialogs, AFileThatIsNoPictureIsRefusedBeforeAnythingIsStored)
{
    // A text file named like a JPEG is not a picture: one prompt is shown, the dialog does not
    // accept, and the stored XML and messages stay as before.
    WriteTestFile(FDir.filePath("photos/notes.jpg"), "just some words");
    TBackgroundProj &background = *FProject.Galleries->Items(0)->Background;
    const QString before = background.GetXMLText();
    TGalleryBackgroundFrom form(Context(), 0);
    ChooseFile(form, FDir.filePath("photos/notes.jpg"));
    form.btnOKClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(FPrompt.Requests().size(), 1);
    EXPECT_EQ(background.GetXMLText(), before);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(BackgroundDialogs, RedIsStoredAsRgb)
{
    TSWFBackgroundFrom form(Context());
    Control<TColorEdit>(form, "ceBgColor")->SetRgb(QColor(Qt::red).rgb());
    form.btnOKClick();
    // The colour is stored as 0xRRGGBB without an alpha byte, so red is 0xFF0000, and one movie
    // change message with wParam 0 is posted.
    EXPECT_EQ(FProject.Background->Color, 0xFF0000u);
    EXPECT_EQ(Messages(), QStringList{MovieChanged + " 0"});
}

TEST_F(BackgroundDialogs, TheMovieDialogShowsTheStoredFillTypeAndStoresItsControls)
{
    TBackgroundProj &background = *FProject.Background;
    background.FillType = "stretch";
    TSWFBackgroundFrom form(Context());
    EXPECT_TRUE(Control<QRadioButton>(form, "rbStretch")->isChecked());
    // The trackbar position is shown in the hint label and is stored as the transparency.
    Control<TZelTrackbar>(form, "tbAlpha")->SetPosition(35);
    EXPECT_EQ(Control<QLabel>(form, "pnlHintTime")->text(), "35");
    ChooseFile(form, Picture("wall.jpg", "JPG"));
    form.btnOKClick();
    EXPECT_EQ(background.FillType, "stretch");
    EXPECT_EQ(background.Transparency, 35);
    // The movie's working copy has no gallery number in its name.
    EXPECT_EQ(background.ModifiedFile, FDir.filePath("Temp/res/backgroundfile.jpg"));
}

TEST_F(BackgroundDialogs, AColourChangeWithATickedEmptyFileAsksForTheFile)
{
    TSWFBackgroundFrom form(Context());
    Control<QCheckBox>(form, "cbBgFile")->setChecked(true);
    Control<TColorEdit>(form, "ceBgColor")->SetRgb(0x123456);
    EXPECT_EQ(FFiles.Requests.size(), 1);
}

TEST_F(BackgroundDialogs, CancelInTheMovieDialogStoresNothing)
{
    const QString before = FProject.Background->GetXMLText();
    TSWFBackgroundFrom form(Context());
    // The fill type is changed but the dialog is rejected, so the XML and the messages stay as
    // before.
    Control<QRadioButton>(form, "rbTile")->click();
    form.reject();
    EXPECT_EQ(FProject.Background->GetXMLText(), before);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(BackgroundDialogs, ApplyToAllGivesEveryGalleryTheBackgroundOnly)
{
    TGalleryProj &other = *FProject.Galleries->Items(2);
    // Gallery 2 gets one content item so the test can see that applying to all leaves contents
    // alone.
    other.Contents->Add()->FileName = "/photos/keep.jpg";
    TGalleryBackgroundFrom form(Context(), 0);
    ChooseFile(form, Picture("sea.png", "PNG"));
    Control<QRadioButton>(form, "rbFillMax")->click();
    Control<QCheckBox>(form, "cbxApplyToAll")->click();
    form.btnOKClick();
    EXPECT_EQ(other.Background->FillType, "fillMax");
    EXPECT_EQ(other.Background->ModifiedFile, FDir.filePath("Temp/res/gallery_3_backgroundfile.png"));
    EXPECT_TRUE(QFileInfo::exists(other.Background->ModifiedFile));
    EXPECT_EQ(other.Name, "City");
    EXPECT_EQ(other.Contents->Count(), 1);
    // Every other gallery gets a change message first, in index order, and the edited gallery 0
    // comes last. Each other gallery gets its own working copy named by its one-based number, here
    // "gallery_3" for index 2.
    EXPECT_EQ(Messages(), QStringList({GalleryChanged + " 1", GalleryChanged + " 2", GalleryChanged + " 0"}));
}

TEST_F(BackgroundDialogs, Screenshots)
{
    // Uses the built skin instead of the grey test bitmaps, and writes the pictures into the build
    // folder's "screenshots" folder.
    SkinFixture::UseBuiltSkin(FDir.path());
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    TGalleryBackgroundFrom gallery(Context(), 1);
    gallery.show();
    EXPECT_TRUE(gallery.grab().toImage().save(folder + "/gallery-background.png"));
    TSWFBackgroundFrom movie(Context());
    movie.show();
    EXPECT_TRUE(movie.grab().toImage().save(folder + "/movie-background.png"));
}
