/*
 * Runs the item loading worker on two generated pictures and checks the exact messages the dialog
 * and the main window receive. Each recorder turns a received message into one line of id, wParam
 * and, when the message carries text, that text. The worker runs on its own thread, so its
 * messages are only seen once the test spins the event loop.
 */
#include "media/ItemLoadingThread.h"
#include "ImportTestSupport.h"
#include "KPMessageRecorder.h"
#include "support/KPMsg.h"

namespace {
// Id, wParam and the text of messages sent with one.
QString WorkerLine(const TKPMessage &message)
{
    return QStringLiteral("%1 %2%3")
        .arg(message.Id())
        .arg(message.WParam)
        .arg(message.HasText ? QStringLiteral(" ") + message.Text : QString());
}

class ItemLoadingThread : public ImportFixture
{
};
} // namespace

TEST_F(ItemLoadingThread, ReportsToTheDialogAndTheMainWindowByMessages)
{
    const QStringList entries = {MakePicture("a.jpg", {400, 300}, "JPEG"), MakePicture("b.png", {40, 30}, "PNG")};
    TKPMessageRecorder dialog(WorkerLine), mainWindow(WorkerLine);
    TItemLoadingThread worker(FProject, entries, &mainWindow, &dialog, 0, Folders());
    worker.start();
    // Messages reach the recorders through the event loop, so it is run in 10 ms slices until the
    // dialog has recorded its last expected line; wait() then joins the thread.
    while (!dialog.Seen.contains("3329 0"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.wait();

    EXPECT_FALSE(worker.Result().Failed());
    // With two entries the progress value climbs by half per finished entry: 50 after a.jpg, 100
    // after b.png.
    EXPECT_EQ(dialog.Seen, QStringList({"3326 0 Loading " + entries[0] + ", please wait...", "3325 50",
                                        "3326 0 Loading " + entries[1] + ", please wait...", "3325 100", "3329 0"}));
    EXPECT_EQ(mainWindow.Seen,
              QStringList({"3328 0 " + Working("Trip/gallery_thumb.png"), "3327 0", "3327 0 2 files added"}));
}
