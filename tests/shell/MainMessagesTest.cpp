/*
 * Tests that messages posted to the session object, from worker threads or the main thread, reach
 * the controller. They must turn into editor-screen calls, status text, error boxes, or calls on a
 * publish progress dialog. FromWorker posts from a real thread and serves the main loop until the
 * thread ends. Tests then wait with qWaitFor, because posted messages are handled only while the
 * main event loop runs. TMessageSink stands in for the progress dialog and records every
 * TKPMessage it receives.
 */
#include "ControllerFixture.h"
#include "support/KPMsg.h"

#include <QLabel>
#include <QThread>

using namespace FuncName;

namespace {
// Runs the sender on a worker thread, as the import thread and the dialogs' workers do, and
// serves the main thread's events until it has finished.
void FromWorker(const std::function<void()> &send)
{
    // The unique_ptr owns the thread; it is deleted only after wait below, since destroying a
    // running QThread is an error.
    std::unique_ptr<QThread> worker(QThread::create(send));
    worker->start();
    // qWaitFor keeps serving the main thread's events while it polls, so anything the worker posts
    // can be delivered meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return worker->isFinished(); }));
    // wait blocks until the thread has fully returned before the unique_ptr deletes it.
    worker->wait();
}

// Records the messages that reach it, like the publish progress dialog would.
class TMessageSink : public QObject
{
public:
    // One entry per received message: its id, WParam and LParam.
    QList<std::tuple<int, qintptr, qintptr>> Received;
    bool event(QEvent *event) override
    {
        // Only TKPMessage events are recorded and accepted; any other event goes on to QObject.
        if (auto *message = dynamic_cast<TKPMessage *>(event)) {
            Received.append({message->Id(), message->WParam, message->LParam});
            return true;
        }
        return QObject::event(event);
    }
};
} // namespace

TEST_F(ControllerTest, WindowMessagesFromWorkersReachTheEditorScreen)
{
    AddGalleries({"a", "b"}, 2);
    // A gallery colour and a project background file give the background XML that the expected
    // arguments are built from.
    Gallery(1).Background->Color = 0x336699;
    Project().Background->FileName = "/pictures/sky.jpg";
    Notify(cmd_galleryIndexChange, "1");
    struct TCase
    {
        std::function<void(QObject *)> Send;
        const char *Call;
        QStringList Args;
    };
    // WParam 1 picks gallery 1 for its background; ItemThumbChanged passes gallery 1 and item 4 on
    // as text. Both ItemsAdded forms send the whole project XML with the current gallery 1, and
    // the one with text also sets the count label checked at the end.
    const TCase cases[] = {
        {[](QObject *to) { PostKPMessage(to, KPMsg::GalleryBackgroundChanged, 1, 0); },
         d2f_galleryBackgroundChange,
         {"1", Gallery(1).Background->GetXMLText()}},
        {[](QObject *to) { PostKPMessage(to, KPMsg::MovieBackgroundChanged, 0, 0); },
         d2f_swfBackgroundChange,
         {Project().Background->GetXMLText()}},
        {[](QObject *to) { PostKPMessage(to, KPMsg::ItemThumbChanged, 1, 4); }, d2f_ItemThumbChange, {"1", "4"}},
        {[](QObject *to) { PostKPMessage(to, KPMsg::ItemsAdded); }, d2f_BtnAddFileClick, {Project().GetXMLText(), "1"}},
        {[](QObject *to) { PostKPMessage(to, KPMsg::ItemsAdded, "2 files added"); },
         d2f_BtnAddFileClick,
         {Project().GetXMLText(), "1"}},
        {[](QObject *to) { PostKPMessage(to, KPMsg::GalleryThumbChanged, "/work/b/gallery_thumb.png"); },
         d2f_setAsGalleryThumb,
         {"1", "/work/b/gallery_thumb.png"}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Call);
        Screen.Calls.clear();
        QObject *target = &Session();
        FromWorker([&] { test.Send(target); });
        // The message is handled on the main thread, so the test waits for the screen call to
        // appear.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Screen.Calls.isEmpty(); }));
        EXPECT_EQ(Screen.Names(), QStringList{test.Call});
        EXPECT_EQ(Screen.Calls[0].Args, test.Args);
    }
    EXPECT_TRUE(ErrorBoxes().isEmpty());
    // This text was left by the ItemsAdded message that carried it.
    EXPECT_EQ(Form->findChild<QLabel *>("lbPhotoInfo")->text(), "2 files added");
}

TEST_F(ControllerTest, StatusTextMessageSetsTheCountText)
{
    QObject *target = &Session();
    FromWorker([&] { PostKPMessage(target, KPMsg::StatusText, "Preparing 3 files"); });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Form->findChild<QLabel *>("lbPhotoInfo")->text() == "Preparing 3 files"; }));
}

TEST_F(ControllerTest, AMessageForAMissingGalleryEndsInTheErrorBox)
{
    AddGalleries({"a"});
    QObject *target = &Session();
    // Gallery 4 does not exist in a one-gallery project, so the message must end in an error box
    // and send nothing to the screen.
    FromWorker([&] { PostKPMessage(target, KPMsg::GalleryBackgroundChanged, 4, 0); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ErrorBoxes().isEmpty(); }));
    EXPECT_EQ(ErrorBoxes(), QStringList{"There is no gallery 4: the project has 1 galleries."});
    EXPECT_TRUE(Screen.Calls.isEmpty());
}

TEST_F(ControllerTest, PublishMessagesGoToTheProgressDialog)
{
    TMessageSink dialog;
    QList<int> progress;
    // Progress percentages go to the callback; the other publish messages go to the sink.
    Controller->SetPublishProgress(&dialog, [&](int percent) { progress << percent; });
    Project().ExportFile = WorkFile("preview.swf");
    // LParam 40 reaches the callback. The failed and finished messages are forwarded to the dialog
    // with both parameters 0, so 77 and 1 are not passed on.
    PostKPMessage(&Session(), KPMsg::PublishProgress, 0, 40);
    PostKPMessage(&Session(), KPMsg::PublishFailed, 77, 0);
    PostKPMessage(&Session(), KPMsg::PublishFinished, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Received.size() == 2; }));
    EXPECT_EQ(progress, QList<int>{40});
    using TMessage = std::tuple<int, qintptr, qintptr>;
    EXPECT_EQ(dialog.Received, (QList<TMessage>{{KPMsg::PublishFailed, 0, 0}, {KPMsg::PublishFinished, 0, 0}}));
    // The finish also tells the screen, with the export file and gallery.xml from the work folder.
    ASSERT_EQ(Screen.Names(), QStringList{d2f_PreviewPublishEnd});
    EXPECT_EQ(Screen.Calls[0].Args, QStringList({WorkFile("preview.swf"), WorkFile("gallery.xml")}));
}

TEST_F(ControllerTest, FinishedPublishOffersToShowTheGeneratedFile)
{
    struct TCase
    {
        int ExportType;
        TPromptAnswer Answer;
        QString Shown; // empty: nothing shown
    };
    // LParam is the export type, and the expected shown file is the export file with a new suffix:
    // 2 gives zip, 5 scr, 1 exe, 3 html. Cancel shows nothing.
    const TCase cases[] = {
        {2, TPromptAnswer::Ok, "/out/My Gallery.zip"},  {2, TPromptAnswer::Cancel, ""},
        {5, TPromptAnswer::Ok, "/out/My Gallery.scr"},  {1, TPromptAnswer::Ok, "/out/My Gallery.exe"},
        {3, TPromptAnswer::Ok, "/out/My Gallery.html"},
    };
    Project().ExportFile = "/out/My Gallery.swf";
    TMessageSink dialog;
    Controller->SetPublishProgress(&dialog, {});
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.ExportType);
        Prompt = TRecordingPrompt();
        Prompt.QueueAnswer(test.Answer);
        Shell.ShownItems.clear();
        PostKPMessage(&Session(), KPMsg::PublishFinished, 0, test.ExportType);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Prompt.Requests().isEmpty(); }));
        EXPECT_EQ(Prompt.Requests()[0].Text,
                  "Published successfully, Click \"OK\" to open the folder of the generated file.");
        EXPECT_EQ(Prompt.Requests()[0].Buttons, TPromptButtons::OkCancel);
        EXPECT_EQ(Shell.ShownItems, test.Shown.isEmpty() ? QStringList() : QStringList{test.Shown});
    }
}

// Items whose files cannot be read are left out of a publish; its result names them before the usual end.
TEST_F(ControllerTest, FinishedPublishNamesTheItemsItLeftOut)
{
    AddGalleries({"Beach", "City"});
    // Only kept.png exists, so 1 of 3 items is published; gone.jpg and away.jpg are listed with
    // their gallery names.
    Install.WriteFile("photos/kept.png", "a picture's bytes");
    Gallery(0).Contents->Add()->FileName = Install.Path("photos/kept.png");
    Gallery(0).Contents->Add()->FileName = Install.Path("photos/gone.jpg");
    Gallery(1).Contents->Add()->FileName = Install.Path("photos/away.jpg");
    Project().ExportFile = "/out/My Gallery.swf";
    TMessageSink dialog;
    Controller->SetPublishProgress(&dialog, {});
    // Ok answers the list of left-out items and Cancel answers the open-folder question, so the
    // test sees exactly two prompts.
    Prompt.QueueAnswer(TPromptAnswer::Ok);
    Prompt.QueueAnswer(TPromptAnswer::Cancel);
    PostKPMessage(&Session(), KPMsg::PublishFinished, 0, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Prompt.Requests().size() == 2; }));
    EXPECT_EQ(Prompt.Texts(),
              QStringList({"1 of 3 items published; left out, as their files cannot be read:\nBeach: " +
                               Install.Path("photos/gone.jpg") + "\nCity: " + Install.Path("photos/away.jpg"),
                           "Published successfully, Click \"OK\" to open the folder of the generated "
                           "file."}));
}

TEST_F(ControllerTest, FinishedMailPublishHandsTheArchiveToTheMailProgramAboutTheProject)
{
    // With a project file the mail subject is its base name without the extension; without one the
    // default subject is used.
    for (const auto &[projectFile, subject] : {std::pair<QString, QString>{"/projects/Bern 2024.kp", "Bern 2024"},
                                               std::pair<QString, QString>{"", "My Gallery"}}) {
        Shell.Program.clear();
        Prompt = TRecordingPrompt();
        TMessageSink dialog;
        Controller->SetPublishProgress(&dialog, {});
        Project().ProjectFileName = projectFile;
        Project().ExportFile = "/out/Trip/Trip.swf";
        // Export type 4 hands the zip beside the export file to the mail program, not the swf, and
        // still shows one information box.
        PostKPMessage(&Session(), KPMsg::PublishFinished, 0, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Shell.Program.isEmpty(); }));
        EXPECT_EQ(Shell.Program, "xdg-email");
        EXPECT_TRUE(Shell.Arguments.contains("/out/Trip/Trip.zip")) << Shell.Arguments.join(' ').toStdString();
        EXPECT_FALSE(Shell.Arguments.contains("/out/Trip/Trip.swf"));
        ASSERT_GE(Shell.Arguments.size(), 3);
        EXPECT_EQ(Shell.Arguments[1], "--subject");
        EXPECT_EQ(Shell.Arguments[2], subject);
        ASSERT_EQ(Prompt.Requests().size(), 1);
        EXPECT_EQ(Prompt.Requests()[0].Kind, TPromptKind::Information);
    }
}
