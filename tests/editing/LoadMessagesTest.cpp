/*
 * Checks that LoadMessages turns the steps of a project load into numbered messages for its
 * dialog, with the ids printed relative to KPMsg::WM_USER.
 */
#include "editing/LoadMessages.h"
#include "KPMessageRecorder.h"
#include "platform/RecordingPrompt.h"
#include "session/ImportTestSupport.h"

// The load's steps reach its dialog as the numbered messages: wParam is the gallery, the text what the dialog shows.
TEST_F(ImportFixture, TheLoadsStepsBecomeTheDialogsMessages)
{
    Gallery().Contents->Add()->FileName = MakePicture("a.jpg", {40, 30}, "JPEG");
    Gallery().Contents->Add()->FileName = MakePicture("b.jpg", {40, 30}, "JPEG");
    // A second gallery with one picture makes the gallery index in wParam visible.
    TGalleryProj &later = *FProject.Galleries->Add();
    later.Name = "Later";
    later.Contents->Add()->FileName = MakePicture("c.jpg", {40, 30}, "JPEG");
    TKPMessageRecorder dialog([](const TKPMessage &message) {
        return QStringLiteral("%1 %2%3")
            .arg(message.Id() - KPMsg::WM_USER)
            .arg(message.WParam)
            .arg(message.HasText ? QStringLiteral(" ") + message.Text : QString());
    });
    TRecordingPrompt prompt;
    TProjectLoadThread load(FProject, Folders());
    load.Start(LoadMessages(&dialog, prompt));
    ASSERT_EQ(load.Wait(), TLoadEnd::Finished);
    QCoreApplication::processEvents();
    const QString file = QStringLiteral("Processing file: ");
    EXPECT_EQ(dialog.Seen,
              QStringList({"2102 0 Processing gallery: Trip", "2102 1 Processing gallery: Later",
                           "2104 0 " + file + Source("a.jpg"), "2106 33", "2104 0 " + file + Source("b.jpg"), "2106 66",
                           "2104 1 " + file + Source("c.jpg"), "2106 100", "2105 0"}));
    // A load without errors shows no prompt.
    EXPECT_TRUE(prompt.Texts().isEmpty());
}
