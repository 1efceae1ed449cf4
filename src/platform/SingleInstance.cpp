#include "SingleInstance.h"

#include "support/ZelLog.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <unistd.h>

namespace {
// A command line is short; anything larger is not a hand-over.
constexpr qint64 MaxMessageBytes = 64 * 1024;
constexpr char Receipt = '\1';
// A second start sends its message as soon as it is connected: a connection without a whole message after
// this long goes, and only so many wait at once, the oldest going first, so idle connections cannot use up
// the program's file handles and shut a real hand-over out.
constexpr std::chrono::seconds MessageDeadline{3};
constexpr qsizetype MaxWaitingConnections = 16;

QString SessionName()
{
    for (const char *variable : {"XDG_SESSION_ID", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return QString(value).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    }
    return QStringLiteral("console");
}
} // namespace

TSingleInstance::TSingleInstance(QString serverName, QObject *parent)
    : QObject(parent), FServerName(std::move(serverName)), FServer(new QLocalServer(this))
{
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::Accept);
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::DefaultServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("pictavo-%1-%2").arg(getuid()).arg(SessionName()));
}

bool TSingleInstance::AnotherAnswers() const
{
    QLocalSocket probe;
    probe.connectToServer(FServerName);
    return probe.waitForConnected(1000);
}

bool TSingleInstance::Claim()
{
    // Two starts at the same moment: the lock lets one of them listen before the other looks.
    QLockFile lock(FServerName + QStringLiteral(".lock"));
    lock.tryLock(5000);
    if (AnotherAnswers())
        return false;
    // A socket file left by a program that crashed answers nobody.
    QLocalServer::removeServer(FServerName);
    if (!FServer->listen(FServerName))
        LogError(QStringLiteral("%1 Cannot listen for a second start on %2: %3")
                     .arg(LogTag, FServerName, FServer->errorString()));
    return true;
}

bool TSingleInstance::HandOver(const QString &text, std::chrono::milliseconds timeout) const
{
    QLocalSocket socket;
    socket.connectToServer(FServerName);
    if (!socket.waitForConnected(int(timeout.count())))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << HandOverTag << text.toUtf8();
    socket.write(message);
    if (!socket.waitForBytesWritten(int(timeout.count())))
        return false;
    while (socket.bytesAvailable() == 0)
        if (!socket.waitForReadyRead(int(timeout.count())))
            return false;
    return socket.read(1) == QByteArray(1, Receipt);
}

void TSingleInstance::Accept()
{
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        if (FWaiting.size() >= MaxWaitingConnections)
            Drop(FWaiting.first());
        FWaiting.append(socket);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { FWaiting.removeOne(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        QTimer::singleShot(MessageDeadline, socket, [this, socket] {
            if (FWaiting.contains(socket))
                Drop(socket);
        });
    }
}

void TSingleInstance::Drop(QLocalSocket *socket)
{
    FWaiting.removeOne(socket);
    socket->abort();
    socket->deleteLater();
}

void TSingleInstance::Read(QLocalSocket *socket)
{
    if (socket->bytesAvailable() > MaxMessageBytes) {
        LogError(QStringLiteral("%1 A hand-over larger than %2 bytes was refused.").arg(LogTag).arg(MaxMessageBytes));
        Drop(socket);
        return;
    }
    QDataStream in(socket);
    in.startTransaction();
    quint32 tag = 0;
    QByteArray text;
    in >> tag >> text;
    if (!in.commitTransaction())
        return;
    FWaiting.removeOne(socket);
    socket->write(QByteArray(1, Receipt));
    socket->flush();
    socket->disconnectFromServer();
    if (tag != HandOverTag) {
        LogInfo(QStringLiteral("%1 A message with tag %2 on the hand-over socket was ignored.").arg(LogTag).arg(tag));
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, received = QString::fromUtf8(text)] { emit textReceived(received); }, Qt::QueuedConnection);
}
