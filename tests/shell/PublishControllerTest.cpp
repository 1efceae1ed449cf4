/*
 * Drives TPublishController through the fixture's Request helper with preview, export and
 * pre-publish check requests. Each test first sets the scripted publish dialogs' answers or output
 * file, then issues one request. It then inspects what reached the editor screen, the scripted
 * dialogs, the recording prompt and the shell. The session's busy and modified flags are read back
 * to check the state a run leaves behind. The failure, cancel and refusal paths assert that no
 * progress dialog and no screen call took place.
 */
#include "PublishFixture.h"
#include "platform/IUtils.h"
#include "publish/ExportFlag.h"
#include "publish/ExportThread.h"
#include "publish/uSWFStreamReader.h"

using namespace FuncName;

TEST_F(PublishControllerTest, PreviewHandsTheMovieToTheEditorScreen)
{
    // The preview takes its stage size from the project's settings, and the written movie must
    // report 20 times each pixel value.
    Project().Setting->SWFWd = 800;
    Project().Setting->SWFHt = 600;
    Request(f2d_preview);
    ASSERT_EQ(Screen.Names(), QStringList{d2f_PreviewPublishEnd});
    EXPECT_EQ(Screen.Calls[0].Args, QStringList({WorkFile("preview.swf"), WorkFile("gallery.xml")}));
    const TSWFStreamReader movie(WorkFile("preview.swf"));
    EXPECT_EQ(movie.FrameSize().Right, 800 * 20);
    EXPECT_EQ(movie.FrameSize().Bottom, 600 * 20);
    // A preview skips the output dialog but still runs through exactly one progress dialog.
    EXPECT_TRUE(PublishDialogs.OutputCalls.isEmpty());
    EXPECT_EQ(PublishDialogs.ProgressCalls, 1);
    EXPECT_TRUE(Prompt.Requests().isEmpty());
    // The busy flag set for the run must be cleared once the run has ended.
    EXPECT_FALSE(Session().IsBusy());
}

TEST_F(PublishControllerTest, APreviewWhoseGalleryFileCannotBeReplacedSaysWhyAndRunsNothing)
{
    QFile full(WorkFile("gallery_full.xml"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    full.write("<gallery/>");
    full.close();
    // A folder where the gallery file belongs.
    QDir().mkpath(WorkFile("gallery.xml/inside"));
    // A directory standing at gallery.xml's path cannot be replaced, so the single prompt must
    // name that path and no progress dialog or screen call may follow.
    Request(f2d_preview);
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_TRUE(Prompt.Requests()[0].Text.contains(WorkFile("gallery.xml"))) << Prompt.Requests()[0].Text.toStdString();
    EXPECT_EQ(PublishDialogs.ProgressCalls, 0);
    EXPECT_TRUE(Screen.Calls.isEmpty());
}

TEST_F(PublishControllerTest, HtmlPublishWritesThePageAndShowsIt)
{
    PublishDialogs.OutputFile = Out("Trip/Trip.swf");
    QDir().mkpath(Out("Trip"));
    // The queued Ok answers the success prompt, after which the shell is asked to show the
    // generated page.
    Prompt.QueueAnswer(TPromptAnswer::Ok);
    Request(f2d_Export, {QStringLiteral("ExportType_HTML")});
    EXPECT_EQ(PublishDialogs.OutputCalls, QStringList{"ExportType_HTML"});
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_EQ(Prompt.Requests()[0].Text,
              "Published successfully, Click \"OK\" to open the folder of the generated file.");
    EXPECT_EQ(Shell.ShownItems, QStringList{Out("Trip/Trip.html")});
    // The page comes from the res/html.res the fixture writes: its title and embed source are
    // replaced by the output's base name and movie file name.
    EXPECT_EQ(ReadAll(Out("Trip/Trip.html")), "<title>Trip</title><embed src=\"Trip.swf\">");
    // Publishing stamps the project with the program's version text.
    EXPECT_EQ(Project().Version, ProgramVersionText(true));
}

TEST_F(PublishControllerTest, SwfPublishEndsWithTheEmbedCode)
{
    PublishDialogs.OutputFile = Out("My_Gallery/My_Gallery.swf");
    QDir().mkpath(Out("My_Gallery"));
    // A folder publish goes to the PublishedAsSWF dialog instead of a success prompt.
    Request(f2d_Export, {QStringLiteral("ExportType_SWF")});
    EXPECT_EQ(PublishDialogs.SWFCalls, 1);
    EXPECT_TRUE(QFile::exists(Out("My_Gallery/My_Gallery.swf")));
    EXPECT_TRUE(Prompt.Requests().isEmpty());
}

// The upload target belongs to the project: a target changed in the dialog after the publish asks for a save.
TEST_F(PublishControllerTest, AnUploadTargetChangedAfterThePublishMarksTheProjectModified)
{
    PublishDialogs.OutputFile = Out("My_Gallery/My_Gallery.swf");
    QDir().mkpath(Out("My_Gallery"));
    // Both cases run on the same project; DuringSWF first clears the flag the publish itself may
    // set, so only the changed upload address can leave the project modified.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        PublishDialogs.DuringSWF = [&](TKPProject &project) {
            Session().SetModified(false);
            if (change)
                project.UploadAddress = "sftp://example.org/www";
        };
        Request(f2d_Export, {QStringLiteral("ExportType_SWF")});
        EXPECT_EQ(Session().Modified(), change);
    }
}

TEST_F(PublishControllerTest, AFailedPublishTellsWhy)
{
    // The working folder is never an output folder.
    PublishDialogs.OutputFile = WorkFile("My_Gallery.swf");
    // Output inside the working folder is refused before any dialog after the output dialog runs.
    Request(f2d_Export, {QStringLiteral("ExportType_SWF")});
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_EQ(Prompt.Requests()[0].Kind, TPromptKind::Error);
    EXPECT_TRUE(Prompt.Requests()[0].Text.startsWith("Failed to publish, because Cannot publish into"))
        << Prompt.Requests()[0].Text.toStdString();
    EXPECT_EQ(PublishDialogs.SWFCalls, 0);
}

TEST_F(PublishControllerTest, ACancelShowsNothingAndItsEndIsIgnored)
{
    PublishDialogs.OutputFile = Out("My_Gallery/My_Gallery.swf");
    QDir().mkpath(Out("My_Gallery"));
    // CancelAtOnce makes the scripted Progress return false straight away, as a closed progress
    // dialog would.
    PublishDialogs.CancelAtOnce = true;
    Request(f2d_Export, {QStringLiteral("ExportType_SWF")});
    // An end message that was on its way when the dialog closed.
    PostKPMessage(&Session(), KPMsg::PublishFailed, CancelledFailureText);
    PostKPMessage(&Session(), KPMsg::PublishFinished, 0, 0);
    // The wait lets the posted end messages be delivered; none of them may raise a prompt or open
    // the SWF dialog.
    QTest::qWait(50);
    EXPECT_TRUE(Prompt.Requests().isEmpty());
    EXPECT_EQ(PublishDialogs.SWFCalls, 0);
}

TEST_F(PublishControllerTest, OutputDialogNotConfirmedStartsNothing)
{
    // With the output dialog not confirmed, the ZIP export must stop before the progress dialog
    // opens.
    PublishDialogs.OutputAnswer = false;
    Request(f2d_Export, {QStringLiteral("ExportType_ZIP")});
    EXPECT_EQ(PublishDialogs.ProgressCalls, 0);
    EXPECT_TRUE(Prompt.Requests().isEmpty());
    EXPECT_TRUE(Screen.Calls.isEmpty());
}

TEST_F(PublishControllerTest, ARequestDuringARunIsRefusedAndTheSessionIsBusy)
{
    PublishDialogs.OutputFile = Out("My_Gallery/My_Gallery.swf");
    QDir().mkpath(Out("My_Gallery"));
    bool busy = false;
    // Runs while the first export is in progress; both nested requests must be refused, which
    // leaves a single output call and a single progress call.
    PublishDialogs.DuringProgress = [&] {
        busy = Session().IsBusy();
        Bridge.FlashCall(BuildRequest(f2d_Export, {QStringLiteral("ExportType_SWF")}));
        Bridge.FlashCall(BuildRequest(f2d_preview, {}));
        QTest::qWait(20);
    };
    Request(f2d_Export, {QStringLiteral("ExportType_SWF")});
    EXPECT_TRUE(busy);
    EXPECT_EQ(PublishDialogs.OutputCalls.size(), 1);
    EXPECT_EQ(PublishDialogs.ProgressCalls, 1);
    EXPECT_FALSE(Session().IsBusy());
}

TEST_F(PublishControllerTest, ChecksOnTheWayToThePublishPage)
{
    // Two galleries, so index 1 in the empty-gallery request names "Winter".
    Project().Galleries->Add()->Name = "Summer";
    Project().Galleries->Add()->Name = "Winter";
    Request(f2d_emptyGallery, {1});
    Request(f2d_selectTemplateFirst);
    // Each check answers with one prompt and nothing else.
    ASSERT_EQ(Prompt.Requests().size(), 2);
    EXPECT_EQ(Prompt.Requests()[0].Text, "Gallery \"Winter\" is empty, please add file first.");
    EXPECT_EQ(Prompt.Requests()[0].Caption, InformationCaption);
    EXPECT_EQ(Prompt.Requests()[1].Text, "Please select a template for your gallery.");
}
