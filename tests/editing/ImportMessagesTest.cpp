/*
 * Tests the senders that ImportMessages builds for an import, with one recorder standing for the
 * progress dialog and one for the main window. The first test serves events until the dialog's end
 * message arrives. The second blocks in Wait and shows that items join the gallery on the calling
 * thread, while the dialog messages stay posted until events are processed.
 */
#include "editing/ImportMessages.h"
#include "KPMessageRecorder.h"
#include "session/ImportTestSupport.h"
#include "support/KPMsg.h"

namespace {
// Id, wParam and the text of messages sent with one.
QString WorkerLine(const TKPMessage &message)
{
    // Each line is the id and wParam, plus the text when the message has one.
    return QStringLiteral("%1 %2%3")
        .arg(message.Id())
        .arg(message.WParam)
        .arg(message.HasText ? QStringLiteral(" ") + message.Text : QString());
}

class ImportMessages : public ImportFixture
{
protected:
    QStringList DialogLines(const QStringList &entries) const
    {
        QStringList lines;
        for (int i = 0; i < entries.size(); ++i)
            lines << "3326 0 Loading " + entries[i] + ", please wait..."
                  << QStringLiteral("3325 %1").arg((i + 1) * 100 / entries.size());
        return lines << "3329 0";
    }

    TKPMessageRecorder FDialog{WorkerLine}, FMainWindow{WorkerLine};
};
} // namespace

TEST_F(ImportMessages, ReportToTheDialogAndTheMainWindow)
{
    const QStringList entries = {MakePicture("a.jpg", {400, 300}, "JPEG"), MakePicture("b.png", {40, 30}, "PNG")};
    TItemImport import(FProject, 0, entries, Folders());
    import.Start(::ImportMessages(&FMainWindow, &FDialog));
    // The messages are posted, so events are served until the end message shows up.
    while (!FDialog.Seen.contains("3329 0"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    EXPECT_FALSE(import.Result().Failed());
    EXPECT_EQ(FDialog.Seen, DialogLines(entries));
    EXPECT_EQ(FMainWindow.Seen,
              QStringList({"3328 0 " + Working("Trip/gallery_thumb.png"), "3327 0", "3327 0 2 files added"}));
}

// The owner blocks on the job without serving events: nothing of the job waits for it, and the items
// still join the gallery on the owner's thread, in entry order.
TEST_F(ImportMessages, TheOwnerMayBlockOnTheImportAndItemsJoinOnItsThread)
{
    QStringList entries;
    for (int i = 0; i < 5; ++i)
        entries << MakePicture(QStringLiteral("p%1.jpg").arg(i), {400, 300}, "JPEG");
    TImportEvents events = ::ImportMessages(&FMainWindow, &FDialog);
    QList<QThread *> appendingThreads;
    QList<int> countsSeen;
    // Progress is wrapped to note the current thread and the gallery count at each call, before
    // passing the percent on to the original handler.
    events.Progress = [&, post = events.Progress](int percent) {
        appendingThreads << QThread::currentThread();
        countsSeen << Gallery().Contents->Count();
        post(percent);
    };
    TItemImport import(FProject, 0, entries, Folders());
    import.Start(events);
    const TImportResult result = import.Wait();

    EXPECT_FALSE(result.Failed());
    EXPECT_EQ(result.Added, 5);
    // Counts 1 to 5 show that Progress runs right after each item joins the gallery.
    EXPECT_EQ(countsSeen, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(appendingThreads, QList<QThread *>(5, QThread::currentThread()));
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(Gallery().Contents->Items(i)->FileName, entries[i]);
    EXPECT_TRUE(FDialog.Seen.isEmpty()) << "messages are posted, never delivered inside the wait";
    QCoreApplication::processEvents();
    EXPECT_EQ(FDialog.Seen, DialogLines(entries));
    // mid(1) skips the first main window message, the thumbnail one.
    EXPECT_EQ(FMainWindow.Seen.mid(1), QStringList({"3327 0", "3327 0 5 files added"}));
}
