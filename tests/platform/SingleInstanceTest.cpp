/*
 * Tests the single-instance handshake over a local socket named inside a temporary folder. The
 * first TSingleInstance to Claim the name owns it, and later ones hand text over to it. Claims and
 * hand-overs from "elsewhere" run on a QtConcurrent worker thread while the test thread polls with
 * qWaitFor, which keeps its event loop turning so the owner can accept and read. Further cases
 * send the owner a message with a foreign tag, one idle connection and two hundred idle
 * connections, and check that it drops or caps them and still takes a real hand-over.
 */
#include "platform/SingleInstance.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
class SingleInstanceSocket : public ::testing::Test
{
protected:
    // A new temporary folder per test gives every test its own socket name, so runs never meet.
    QString Name() const { return Folder.filePath(QStringLiteral("pictavo-test")); }
    // The sender blocks until answered, so it runs beside the receiver's event loop.
    bool HandOverFromElsewhere(const QString &text)
    {
        QFuture<bool> sent = QtConcurrent::run([name = Name(), text] { return TSingleInstance(name).HandOver(text); });
        // qWaitFor processes this thread's events while it polls, which is what lets the owner
        // created on this thread accept and answer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent.isFinished(); }, 10000));
        return sent.result();
    }

    QTemporaryDir Folder;
};

TEST_F(SingleInstanceSocket, TheFirstClaimsAndALaterOneFindsIt)
{
    TSingleInstance first(Name());
    ASSERT_TRUE(first.Claim());
    // The rival claim runs on another thread, so this thread stays free to answer it from its
    // event loop.
    QFuture<bool> second = QtConcurrent::run([name = Name()] { return TSingleInstance(name).Claim(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isFinished(); }, 10000));
    EXPECT_FALSE(second.result());
}

TEST_F(SingleInstanceSocket, HandedOverTextArrivesWhole)
{
    TSingleInstance first(Name());
    ASSERT_TRUE(first.Claim());
    QSignalSpy received(&first, &TSingleInstance::textReceived);
    // A path with spaces and non-ASCII letters must come out equal character for character.
    const QString text = QStringLiteral("/home/ann/Mes projets/été 2026.kp");
    EXPECT_TRUE(HandOverFromElsewhere(text));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received.first().first().toString(), text);
}

TEST_F(SingleInstanceSocket, AMessageWithAnotherTagIsIgnored)
{
    TSingleInstance first(Name());
    ASSERT_TRUE(first.Claim());
    QSignalSpy received(&first, &TSingleInstance::textReceived);
    QLocalSocket socket;
    socket.connectToServer(Name());
    ASSERT_TRUE(socket.waitForConnected(5000));
    QByteArray message;
    // The frame is a quint32 tag followed by a QByteArray, both serialised by QDataStream; 1234
    // only has to differ from the tag HandOver writes.
    QDataStream(&message, QIODevice::WriteOnly) << quint32(1234) << QByteArray("/tmp/a.kp");
    socket.write(message);
    // The owner must close the connection itself; the extra 100 ms gives a late textReceived time
    // to show up before the spy is checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
    QTest::qWait(100);
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(SingleInstanceSocket, WithoutARunningInstanceTheHandOverFails)
{
    // With nobody owning the name, the hand-over must fail within the 500 ms it is given.
    EXPECT_FALSE(TSingleInstance(Name()).HandOver(QStringLiteral("/tmp/a.kp"), std::chrono::milliseconds(500)));
}
} // namespace

TEST_F(SingleInstanceSocket, AConnectionThatSendsNothingIsDropped)
{
    TSingleInstance first(Name());
    ASSERT_TRUE(first.Claim());
    QLocalSocket idle;
    idle.connectToServer(Name());
    ASSERT_TRUE(idle.waitForConnected(5000));
    // This socket connects and never writes, so the owner is expected to close it on its own
    // within 15 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return idle.state() == QLocalSocket::UnconnectedState; }, 15000));
}

TEST_F(SingleInstanceSocket, IdleConnectionsAreCappedAndAHandOverStillArrives)
{
    TSingleInstance first(Name());
    ASSERT_TRUE(first.Claim());
    QSignalSpy received(&first, &TSingleInstance::textReceived);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    int connected = 0;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        QObject::connect(idle.back().get(), &QLocalSocket::connected, [&connected] { ++connected; });
        idle.back()->connectToServer(Name());
        QTest::qWait(1); // the server accepts as they come
    }
    const auto open = [&] {
        return std::count_if(idle.begin(), idle.end(),
                             [](const auto &socket) { return socket->state() == QLocalSocket::ConnectedState; });
    };
    // All 200 must have connected, yet at most 16 may still be open, so the owner accepts the
    // surplus and then closes it rather than refusing it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return connected == 200 && open() <= 16; }, 2000))
        << connected << " connected, " << open() << " still open";
    // A real hand-over must still get through after the flood of idle connections.
    EXPECT_TRUE(HandOverFromElsewhere(QStringLiteral("/tmp/a.kp")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received.first().first().toString(), QStringLiteral("/tmp/a.kp"));
}
