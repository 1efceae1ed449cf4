/*
 * Drives the per-template settings dialog for the first gallery's template, whose file name points
 * into the temporary folder so that the dialog reads the Wall.ini beside it. The ini decides which
 * choices are enabled and supplies any item counts the template never set. Apply and OK store
 * changes and post TemplateSettingsChanged, which a message recorder catches. Cancelling after
 * Apply restores the template and posts the message again, and a refused count stores nothing.
 */
#include "KPMessageRecorder.h"
#include "SkinFixture.h"
#include "TestFiles.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "support/KPMsg.h"
#include "templates/FrmTemplateSetting.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class TemplateSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkinFixture::WriteCommonForm(FDir.path());
        // FTemplate points into the gallery that FProject holds, so the tests read the dialog's
        // effect through it.
        FTemplate = FProject.Galleries->Add()->Template.get();
        FTemplate->FileName = FDir.filePath("template/General/Wall.swf");
    }

    void WriteIni(const QByteArray &body) { WriteTestFile(FDir.filePath("template/General/Wall.ini"), body); }

    std::unique_ptr<TTemplateSettingForm> Open()
    {
        return std::make_unique<TTemplateSettingForm>(TAppPaths::OnFolder(FDir.path()), FPrompt, &FMessages, FProject,
                                                      0);
    }

    template <class T> static T *Control(QWidget &form, const char *name)
    {
        T *control = form.findChild<T *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Posted messages reach the recorder only when they are delivered here; the count covers all
    // such messages since the test began, not just those since the last call.
    int Notifications()
    {
        QCoreApplication::sendPostedEvents(&FMessages);
        return int(FMessages.Seen.count(QString::number(KPMsg::TemplateSettingsChanged)));
    }

    QTemporaryDir FDir;
    TRecordingPrompt FPrompt;
    // Each message is recorded as its id in decimal, which matches what Notifications looks for.
    TKPMessageRecorder FMessages{[](const TKPMessage &message) { return QString::number(message.Id()); }};
    TKPProject FProject;
    TTemplateProj *FTemplate = nullptr;
};
} // namespace

TEST_F(TemplateSettings, IniWithoutReflectionDisablesTheChoiceButKeepsTheValue)
{
    WriteIni("[Template]\r\nHasReflection=0\r\nHasLightEffect=True\r\n");
    FTemplate->ShowReflection = true;
    auto form = Open();
    // HasReflection=0 disables both reflection radios, yet OK still leaves the stored
    // ShowReflection true.
    EXPECT_FALSE(Control<QRadioButton>(*form, "rbShowReflection")->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(*form, "rbDontShowReflection")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(*form, "cbxUseLight")->isEnabled());
    form->btnOKClick();
    EXPECT_TRUE(FTemplate->ShowReflection);
}

TEST_F(TemplateSettings, CountsNeverSetTakeTheIniCounts)
{
    WriteIni("[Template]\r\nHorizontalItemCount=4\r\nVerticalItemCount=3\r\n");
    auto form = Open();
    // The template's counts were never set, so the ini's 4 and 3 are shown and then stored.
    EXPECT_EQ(Control<QLineEdit>(*form, "EdtHCount")->text(), "4");
    EXPECT_EQ(Control<QLineEdit>(*form, "EdtVCount")->text(), "3");
    form->btnOKClick();
    EXPECT_EQ(FTemplate->HorizontalItemCount, 4);
    EXPECT_EQ(FTemplate->VerticalItemCount, 3);
}

TEST_F(TemplateSettings, AZeroIniCountDisablesItsField)
{
    WriteIni("[Template]\r\nHorizontalItemCount=0\r\nVerticalItemCount=5\r\n");
    FTemplate->HorizontalItemCount = 2;
    FTemplate->VerticalItemCount = 2;
    auto form = Open();
    // An ini count of 0 disables that field; the enabled vertical field shows the template's own
    // 2, not the ini's 5.
    EXPECT_FALSE(Control<QLineEdit>(*form, "EdtHCount")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(*form, "EdtVCount")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(*form, "EdtVCount")->text(), "2");
}

TEST_F(TemplateSettings, ApplyThenCancelBringsBackTheTemplateAndThePreview)
{
    FTemplate->HorizontalItemCount = 3;
    FTemplate->VerticalItemCount = 2;
    const QString before = FTemplate->GetXMLText("template");
    auto form = Open();
    Control<QLineEdit>(*form, "EdtHCount")->setText("6");
    Control<QRadioButton>(*form, "rbKeepEmpty")->click();
    // Apply writes at once and sends one notification; reject then puts back the XML captured
    // before and sends a second notification so the preview follows.
    form->btnAppyClick();
    EXPECT_EQ(FTemplate->HorizontalItemCount, 6);
    EXPECT_FALSE(FTemplate->AutoCycleItem);
    EXPECT_EQ(Notifications(), 1);
    form->reject();
    EXPECT_EQ(FTemplate->GetXMLText("template"), before);
    EXPECT_EQ(Notifications(), 2);
}

TEST_F(TemplateSettings, OkWithoutChangeStoresAndSendsNothing)
{
    FTemplate->PhotoFrameColor = 0x3366CC;
    auto form = Open();
    // With nothing changed, OK still accepts, but it stores nothing new and sends no message.
    form->btnOKClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(FTemplate->PhotoFrameColor, 0x3366CCu);
    EXPECT_EQ(Notifications(), 0);
}

TEST_F(TemplateSettings, OkWithAChangeAppliesIt)
{
    auto form = Open();
    Control<QCheckBox>(*form, "cbxUsePhotoFrame")->click();
    form->btnOKClick();
    EXPECT_FALSE(FTemplate->UsePhotoFrame);
    EXPECT_EQ(Notifications(), 1);
}

TEST_F(TemplateSettings, ARefusedCountStoresNothing)
{
    const std::pair<QString, QString> cases[] = {
        {"many", "'many' is not a whole number. The allowed range is 0 to 2000."},
        {"2001", "2001 is outside the allowed range of 0 to 2000."},
        {"-1", "-1 is outside the allowed range of 0 to 2000."}};
    for (const auto &[text, message] : cases) {
        auto form = Open();
        // The click on the light box is the change that a refused count must keep from being
        // stored; counts allow 0 to 2000.
        Control<QCheckBox>(*form, "cbxUseLight")->click();
        Control<QLineEdit>(*form, "EdtVCount")->setText(text);
        form->btnOKClick();
        EXPECT_NE(form->result(), QDialog::Accepted) << text.toStdString();
        EXPECT_EQ(FPrompt.Texts().last(), message);
        EXPECT_TRUE(FTemplate->UseLightEffect);
    }
    // The count is checked once after the loop, showing that no round sent any message.
    EXPECT_EQ(Notifications(), 0);
}

TEST_F(TemplateSettings, Screenshot)
{
    SkinFixture::UseBuiltSkin(FDir.path());
    WriteIni("[Template]\r\nHorizontalItemCount=4\r\nVerticalItemCount=3\r\nHasReflection=0\r\n");
    auto form = Open();
    form->show();
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(form->grab().toImage().save(folder + "/template-settings.png"));
}
