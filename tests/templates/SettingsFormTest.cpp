/*
 * Drives the gallery settings dialog against a project owned by the fixture, a recording prompt
 * and a temporary folder holding the common form and a mini.xml with one 16:9 entry named Wide.
 * The recommended ratio comes from the first gallery's template as listed there, or is 4:3 without
 * galleries. With Keep checked, each size field follows the other. OK validates every number field
 * and stores nothing when one fails, showing the refusal through the prompt; Cancel stores
 * nothing.
 */
#include "SkinFixture.h"
#include "TestFiles.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "templates/FrmSettings.h"
#include "ui/SkinButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class GallerySettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkinFixture::WriteCommonForm(FDir.path());
        // Wide is the only entry, so only a template whose base name is Wide picks up the 16:9
        // ratio.
        WriteTestFile(FDir.filePath("mini/mini.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Corvane>"
                      "<Wide size=\"800x450\" aspectRatio=\"16:9\" recommend=\"16:9\"/></Corvane>");
    }

    std::unique_ptr<TSettingsForm> Open()
    {
        return std::make_unique<TSettingsForm>(TAppPaths::OnFolder(FDir.path()), FPrompt, FProject);
    }

    void UseWideTemplate()
    {
        // The .swf file itself is never created; the dialog needs only its name to find the Wide
        // entry.
        FProject.Galleries->Add()->Template->FileName = FDir.filePath("template/General/Wide.swf");
    }

    template <class T> static T *Control(QWidget &form, const char *name)
    {
        T *control = form.findChild<T *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Selecting all first makes the simulated keystrokes replace the whole text rather than add to
    // it.
    static void Type(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    QTemporaryDir FDir;
    TRecordingPrompt FPrompt;
    TKPProject FProject;
};
} // namespace

TEST_F(GallerySettings, WithoutGalleriesTheRatioIsFourToThree)
{
    auto form = Open();
    auto *keep = Control<QCheckBox>(*form, "cbxKeepAspectRatio");
    EXPECT_EQ(keep->text(), "Keep recommended aspect ratio:  4:3");
    EXPECT_FALSE(keep->isChecked());
    Type(Control<QLineEdit>(*form, "edtSwfHt"), "10");
    Type(Control<QLineEdit>(*form, "edtSwfWd"), "800");
    // The typed height of 10 is overwritten when Keep is ticked: the 800 width at 4:3 gives 800 *
    // 3 / 4 = 600.
    QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(5, keep->height() / 2));
    EXPECT_TRUE(keep->isChecked());
    EXPECT_EQ(Control<QLineEdit>(*form, "edtSwfHt")->text(), "600");
}

TEST_F(GallerySettings, TheFirstGallerysTemplateGivesTheRatioAndLinksTheSides)
{
    UseWideTemplate();
    auto form = Open();
    auto *keep = Control<QCheckBox>(*form, "cbxKeepAspectRatio");
    EXPECT_EQ(keep->text(), "Keep recommended aspect ratio:  16:9");
    keep->click();
    auto *width = Control<QLineEdit>(*form, "edtSwfWd");
    auto *height = Control<QLineEdit>(*form, "edtSwfHt");
    // Each side recomputes the other at 16:9: 1280 wide gives 720, and 100 high gives 100 * 16 / 9
    // = 177.8, cut to 177.
    Type(width, "1280");
    EXPECT_EQ(height->text(), "720");
    Type(height, "100");
    EXPECT_EQ(width->text(), "177");
    form->btnOKClick();
    EXPECT_EQ(FProject.Setting->SWFWd, 177);
    EXPECT_EQ(FProject.Setting->SWFHt, 100);
}

TEST_F(GallerySettings, PhotoQualityRoundTripsThroughTheCombo)
{
    // 0 is "Original size"; a size of the user's own outside the list is kept, not replaced.
    const std::pair<int, QString> cases[] = {{0, "Original size"}, {750, "750"}, {1200, "1200"}};
    for (const auto &[stored, shown] : cases) {
        FProject.Setting->PhotoQuality = stored;
        auto form = Open();
        // A new form is opened each round because OK closes the dialog; each stored value comes
        // back unchanged after OK.
        EXPECT_EQ(Control<QComboBox>(*form, "cbxPhotoQuality")->currentText(), shown);
        form->btnOKClick();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(FProject.Setting->PhotoQuality, stored);
    }
}

TEST_F(GallerySettings, ShowsAndStoresEverySetting)
{
    TGallerySettingProj &setting = *FProject.Setting;
    setting.PlayType = "auto";
    setting.LoopType = 0;
    setting.PhotoQuality = 1024;
    setting.ThumbnailWidth = 0;
    setting.Buttons->volume = false;
    auto form = Open();
    EXPECT_TRUE(Control<QRadioButton>(*form, "rbAutoPlay")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(*form, "rbNoLoop")->isChecked());
    // A stored thumbnail width of 0 is shown as 160, and choosing 80 then stores 80.
    EXPECT_EQ(Control<QComboBox>(*form, "cbxThumbnailPixels")->currentText(), "160");
    EXPECT_FALSE(Control<QCheckBox>(*form, "cbxVolume")->isChecked());

    Control<QRadioButton>(*form, "rbManualPlay")->click();
    Control<QRadioButton>(*form, "rbLoopCurGallery")->click();
    Control<QComboBox>(*form, "cbxThumbnailPixels")->setCurrentText("80");
    // Clicking a box inverts its starting state: the gallery button was on and is stored off, and
    // full screen was off and is stored on; volume is untouched and stays off.
    Control<QCheckBox>(*form, "cbxGallery")->click();
    Control<QCheckBox>(*form, "cbFullScreen")->click();
    form->btnOKClick();
    EXPECT_EQ(setting.PlayType, "manual");
    EXPECT_EQ(setting.LoopType, 1);
    EXPECT_EQ(setting.PhotoQuality, 1024);
    EXPECT_EQ(setting.ThumbnailWidth, 80);
    EXPECT_FALSE(setting.Buttons->gallery);
    EXPECT_FALSE(setting.Buttons->volume);
    EXPECT_TRUE(setting.OpenInFullScreen);
}

TEST_F(GallerySettings, PixelCombosTakeOnlyDigits)
{
    auto form = Open();
    auto *combo = Control<QComboBox>(*form, "cbxPhotoQuality");
    combo->lineEdit()->clear();
    // Letters, the minus sign and the space are refused as they are typed, leaving only the digits
    // 750.
    QTest::keyClicks(combo->lineEdit(), "7a-5 0");
    EXPECT_EQ(combo->currentText(), "750");
}

TEST_F(GallerySettings, RefusedValuesStoreNothingAndKeepTheDialogOpen)
{
    struct TCase
    {
        const char *Field;
        QString Text;
        QString Message;
    };
    const TCase cases[] = {
        {"edtSwfWd", "wide", "'wide' is not a whole number. The allowed range is 1 to 2000."},
        {"edtSwfWd", "2001", "2001 is outside the allowed range of 1 to 2000."},
        {"edtSwfHt", "0", "0 is outside the allowed range of 1 to 2000."},
        {"cbxPhotoQuality", "Original", "'Original' is not a whole number. The allowed range is 1 to 1200."},
        {"cbxPhotoQuality", "1201", "1201 is outside the allowed range of 1 to 1200."},
        {"cbxThumbnailPixels", "201", "201 is outside the allowed range of 1 to 200."},
        {"cbxThumbnailPixels", "99999999", "99999999 is outside the allowed range of 1 to 200."}};
    for (const TCase &test : cases) {
        auto form = Open();
        Control<QRadioButton>(*form, "rbAutoPlay")->click();
        // The text is set directly rather than typed, so values such as 'Original', which typing
        // into a pixel combo would refuse, reach the check on OK.
        if (auto *combo = form->findChild<QComboBox *>(test.Field))
            combo->setEditText(test.Text);
        else
            Control<QLineEdit>(*form, test.Field)->setText(test.Text);
        // The ranges checked on OK are 1 to 2000 for sizes, 1 to 1200 for photo quality and 1 to
        // 200 for thumbnails; 99999999 is reported as out of range, not as a non-number.
        form->btnOKClick();
        EXPECT_NE(form->result(), QDialog::Accepted) << test.Field;
        EXPECT_EQ(FPrompt.Texts().last(), test.Message);
        // PlayType stays manual although auto play was chosen, which shows that a refused OK
        // stores no field at all.
        EXPECT_EQ(FProject.Setting->PlayType, "manual") << test.Field;
    }
}

TEST_F(GallerySettings, CancelStoresNothing)
{
    const QString before = FProject.Setting->GetXMLText();
    auto form = Open();
    Control<QLineEdit>(*form, "edtSwfWd")->setText("1024");
    Control<QCheckBox>(*form, "cbxPlay")->click();
    Control<QComboBox>(*form, "cbxPhotoQuality")->setCurrentText("200");
    QTest::mouseClick(Control<TSkinButton>(*form, "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Comparing the whole setting's XML text catches any field that Cancel might have written.
    EXPECT_EQ(FProject.Setting->GetXMLText(), before);
}

TEST_F(GallerySettings, Screenshot)
{
    SkinFixture::UseBuiltSkin(FDir.path());
    UseWideTemplate();
    auto form = Open();
    form->show();
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(form->grab().toImage().save(folder + "/gallery-settings.png"));
}
