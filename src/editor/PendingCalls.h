#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

// Work that needs a part of the screen that is not built or ready yet. It runs at once when its part
// is ready, otherwise it is retried every 100 ms and runs as soon as it is; calls waiting for the same
// part run in arrival order.
class TPendingCalls : public QObject
{
    Q_OBJECT
public:
    using TReady = std::function<bool()>;
    using TWork = std::function<void()>;

    explicit TPendingCalls(QObject *parent = nullptr);

    // `part` names what the work waits for, so that it can be dropped with that part.
    void RunWhenReady(const QString &part, TReady ready, TWork work);
    void Drop(const QString &part);
    bool IsEmpty() const { return FWaiting.empty(); }
    // Retries now instead of at the next tick (after a part was built).
    void Retry();

signals:
    // A waiting call failed when it finally ran.
    void failed(const QString &message);

private:
    struct TWaiting
    {
        QString Part;
        TReady Ready;
        TWork Work;
    };
    void RunGuarded(const TWork &work);

    std::vector<TWaiting> FWaiting;
    QTimer FTimer;
    bool FRetrying = false;
};
