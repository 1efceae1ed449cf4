#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <chrono>

class QLocalServer;
class QLocalSocket;

// The tag a hand-over message carries; other messages on the socket are ignored.
inline constexpr quint32 HandOverTag = 2223;

// One running program per user and desktop session. The first start listens on a local socket named
// after both; a later start hands its command line to it and ends.
class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit TSingleInstance(QString serverName = DefaultServerName(), QObject *parent = nullptr);
    ~TSingleInstance() override;

    // True when this process is the running instance and now listens for hand-overs; false when
    // another instance answers on the socket.
    bool Claim();
    // Sends the text to the running instance and waits until it has taken it; false when none did.
    bool HandOver(const QString &text, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // In the user's runtime folder, named after the user and the desktop session.
    static QString DefaultServerName();
    const QString &ServerName() const { return FServerName; }

signals:
    // A hand-over arrived, as UTF-8 text; it is queued after the sender has been answered.
    void textReceived(const QString &text);

private:
    void Accept();
    void Read(QLocalSocket *socket);
    bool AnotherAnswers() const;
    // Closes a connection and lets it go.
    void Drop(QLocalSocket *socket);

    QString FServerName;
    QLocalServer *FServer;
    // Connections whose message has not arrived yet, the oldest first.
    QList<QLocalSocket *> FWaiting;
};
