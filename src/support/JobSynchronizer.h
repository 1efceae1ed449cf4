#pragma once

#include <QFuture>
#include <memory>
#include <vector>

// Keeps jobs that were asked to stop until their bodies have ended, so whoever let them go (a dialog that
// closes at once on Cancel) never blocks on them. Owned by the session or the program and waited for when it
// ends. Called on its owner's thread only.
class TJobSynchronizer
{
public:
    TJobSynchronizer() = default;
    // Waits for every job still held.
    ~TJobSynchronizer();
    TJobSynchronizer(const TJobSynchronizer &) = delete;
    TJobSynchronizer &operator=(const TJobSynchronizer &) = delete;

    // Holds `owner` (the object the body works with) until `done` has finished; jobs that have ended by then
    // are let go.
    void Adopt(QFuture<void> done, std::shared_ptr<void> owner);
    // Blocks until every held job has ended and lets them go.
    void WaitForAll();
    // Jobs still running; ended ones are let go.
    int Count();

private:
    void LetEndedGo();

    struct TEntry
    {
        QFuture<void> Done;
        std::shared_ptr<void> Owner;
    };
    std::vector<TEntry> FEntries;
};
