#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <map>

// A small HTTP server on 127.0.0.1 for download tests. Paths answer with a fixed reply; the path
// "/stall" announces a large body, sends a little of it and then goes quiet; "/trickle.mp4" announces a
// large body and sends one byte of it every 100 ms, so the transfer never stalls.
class TLocalHttpServer : public QObject
{
public:
    TLocalHttpServer()
    {
        FServer.listen(QHostAddress::LocalHost, 0);
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = FServer.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        });
    }

    QString Url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
    }
    void Serve(const QByteArray &path, const QByteArray &reply) { FReplies[path] = reply; }

    static QByteArray Ok(const QByteArray &body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Answer(QTcpSocket *socket)
    {
        QByteArray &request = FRequests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        if (path == "/stall") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + QByteArray(4096, 'x'));
            return;
        }
        if (path == "/trickle.mp4") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            timer->start(100);
            return;
        }
        const auto found = FReplies.find(path);
        socket->write(found != FReplies.end() ? found->second
                                              : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                                           "Connection: close\r\n\r\n"));
        socket->disconnectFromHost();
    }

    QTcpServer FServer;
    std::map<QByteArray, QByteArray> FReplies;
    std::map<QTcpSocket *, QByteArray> FRequests;
};
