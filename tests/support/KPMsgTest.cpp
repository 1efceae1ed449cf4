/*
 * Tests PostKPMessage, which queues a message for a receiver rather than delivering it at once.
 * TKPMessageRecorder turns each delivered message into a line with FullLine and keeps it in Seen.
 * Posts from the same thread or from a worker must arrive only when the receiver's thread serves
 * events, in posting order, with their text copied.
 */
#include "support/KPMsg.h"
#include "KPMessageRecorder.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Id, both numbers and the text.
QString FullLine(const TKPMessage &message)
{
    // Joins id, WParam, LParam and Text with colons, so a post with no text ends in a colon, as in
    // id:33:0:.
    return QStringLiteral("%1:%2:%3:%4").arg(message.Id()).arg(message.WParam).arg(message.LParam).arg(message.Text);
}
} // namespace

TEST(KPMsg, AWorkerPostsWithoutWaitingAndItsMessagesKeepTheirOrder)
{
    TKPMessageRecorder receiver(FullLine);
    QThread *worker = QThread::create([&] {
        PostKPMessage(&receiver, KPMsg::ImportProgress, 33);
        PostKPMessage(&receiver, KPMsg::ImportProgress, 66);
        PostKPMessage(&receiver, KPMsg::ItemsAdded, QStringLiteral("2 files added"));
    });
    // The receiver's thread serves no events until the worker has ended: a waiting send would hang here.
    worker->start();
    // Fails after 10 seconds rather than hanging if a post blocks the worker.
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    // Nothing is delivered before this thread serves events.
    EXPECT_TRUE(receiver.Seen.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.Seen, QStringList({"3325:33:0:", "3325:66:0:", "3327:0:0:2 files added"}));
}

TEST(KPMsg, PostedTextsArriveLaterInOrderWithTheirText)
{
    TKPMessageRecorder receiver(FullLine);
    QString text = QStringLiteral("Loading a.jpg, please wait...");
    PostKPMessage(&receiver, KPMsg::ImportStatusText, text);
    PostKPMessage(&receiver, KPMsg::ImportProgress, 50);
    // The trailing 3 is the WParam, so it appears as the second field of the recorded line.
    PostKPMessage(&receiver, KPMsg::ItemsAdded, QStringLiteral("1 files added"), 3);
    text.clear(); // the message holds its own copy
    EXPECT_TRUE(receiver.Seen.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.Seen,
              QStringList({"3326:0:0:Loading a.jpg, please wait...", "3325:50:0:", "3327:3:0:1 files added"}));
}
