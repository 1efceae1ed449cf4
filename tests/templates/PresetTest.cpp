/*
 * Drives the preset dialog, which chooses between zoom-in and thumbnail modes, on a project held
 * by the fixture and a temporary folder holding the common form files. Clicking a mode picture or
 * radio writes UseZoomInMode at once. The change to every gallery's template and items happens
 * only on OK, and cancelling keeps just the mode choice.
 */
#include "SkinFixture.h"
#include "model/KPProject.h"
#include "templates/FrmPreset.h"
#include "ui/SkinButton.h"

#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class Preset : public ::testing::Test
{
protected:
    void SetUp() override { SkinFixture::WriteCommonForm(FDir.path()); }

    // A gallery whose template and items all read `zoomIn`'s opposite.
    void AddGallery(int items)
    {
        TGalleryProj *gallery = FProject.Galleries->Add();
        gallery->Template->ShowBigItem = false;
        for (int i = 0; i < items; ++i)
            gallery->Contents->Add()->LinkType = i % 2 ? "fileLink" : "noLink";
    }

    std::unique_ptr<TPresetForm> Open()
    {
        // The form edits FProject itself, which is why tests inspect it after closing the dialog.
        return std::make_unique<TPresetForm>(TAppPaths::OnFolder(FDir.path()), FProject);
    }

    // Looks a child up by object name; a missing one is recorded as a non-fatal failure naming it,
    // and nullptr is returned.
    template <class T> static T *Control(QWidget &form, const char *name)
    {
        T *control = form.findChild<T *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QTemporaryDir FDir;
    TKPProject FProject;
};
} // namespace

TEST_F(Preset, ZoomInWithOkSetsEveryGalleryAndItem)
{
    FProject.Setting->UseZoomInMode = false;
    AddGallery(2);
    AddGallery(3);
    auto form = Open();
    // With UseZoomInMode off, the thumbnail radio starts checked; a click on the zoom picture both
    // checks its radio and sets the project flag before OK.
    EXPECT_TRUE(Control<QRadioButton>(*form, "rbUseThumbnailMode")->isChecked());
    QTest::mouseClick(Control<QLabel>(*form, "ImgZoomIn"), Qt::LeftButton);
    EXPECT_TRUE(Control<QRadioButton>(*form, "rbUseZoomInMode")->isChecked());
    EXPECT_TRUE(FProject.Setting->UseZoomInMode);
    QTest::mouseClick(Control<TSkinButton>(*form, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // After OK each gallery shows its big item, and every item becomes a textLink, whatever its
    // previous link type.
    for (int g = 0; g < FProject.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *FProject.Galleries->Items(g);
        EXPECT_TRUE(gallery.Template->ShowBigItem);
        for (int i = 0; i < gallery.Contents->Count(); ++i)
            EXPECT_EQ(gallery.Contents->Items(i)->LinkType, "textLink");
    }
}

TEST_F(Preset, ThumbnailWithCancelKeepsOnlyTheChoice)
{
    AddGallery(2);
    // The gallery's XML text, taken before opening, lets the test prove that cancelling left it
    // untouched.
    const QString galleries = FProject.Galleries->Items(0)->GetXMLText("gallery");
    auto form = Open();
    // A fresh project starts in zoom-in mode.
    EXPECT_TRUE(Control<QRadioButton>(*form, "rbUseZoomInMode")->isChecked());
    Control<QRadioButton>(*form, "rbUseThumbnailMode")->click();
    form->reject();
    EXPECT_FALSE(FProject.Setting->UseZoomInMode);
    EXPECT_EQ(FProject.Galleries->Items(0)->GetXMLText("gallery"), galleries);
}

TEST_F(Preset, WithoutGalleriesOnlyTheChoiceChanges)
{
    auto form = Open();
    Control<QRadioButton>(*form, "rbUseThumbnailMode")->click();
    form->btnOKClick();
    EXPECT_FALSE(FProject.Setting->UseZoomInMode);
    EXPECT_EQ(FProject.Galleries->Count(), 0);
}

TEST_F(Preset, ThePicturesPlayTheGeneratedAnimationsFaster)
{
    SkinFixture::UseBuiltSkin(FDir.path());
    auto form = Open();
    for (const char *name : {"ImgZoomIn", "ImgThumbnail"}) {
        QMovie *movie = Control<QLabel>(*form, name)->movie();
        ASSERT_NE(movie, nullptr);
        EXPECT_TRUE(movie->isValid()) << name;
        EXPECT_GT(movie->frameCount(), 1) << name;
        // QMovie speed is a percentage, so 500 plays the animations five times as fast.
        EXPECT_EQ(movie->speed(), 500);
    }
    form->show();
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(form->grab().toImage().save(folder + "/preset.png"));
}
