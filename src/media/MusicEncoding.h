#pragma once

#include "AudioProcess.h"
#include "support/BackgroundJob.h"

#include <QList>
#include <atomic>

// One report of a music encoding: a track's progress, or its end.
struct TMusicReport
{
    int Track = 0; // index into the cuts
    int Percent = 0;
    bool Ended = false;
    QString Error; // after an end: empty when the edited copy was written
};

// Encodes the edited copies of a list of tracks, two at a time, on threads of its own. Reports reach the handlers
// on the thread that started it, in the order each track made them. Stopping cancels the tracks being encoded (their
// previous copies stay) and starts no more; destroying it stops and waits.
class TMusicEncoding
{
public:
    struct TEvents
    {
        std::function<void(const TMusicReport &report)> Report;
        std::function<void()> Finished;
    };

    explicit TMusicEncoding(QList<TAudioCut> cuts, int parallel = 2);

    void Start(TEvents events);
    void RequestStop() { FJob.RequestStop(); }
    // Stops and reports nothing more; resolves once the encoding threads have ended.
    QFuture<void> Abandon() { return FJob.Abandon(); }
    void Wait() { FJob.Wait(); }
    bool Running() const { return FJob.Running(); }
    const QList<TAudioCut> &Cuts() const { return FCuts; }

private:
    void EncodeNext(TJobContext<TMusicReport> &job);

    const QList<TAudioCut> FCuts; // read by the encoding threads: never detached
    const int FParallel;
    TEvents FEvents;
    std::atomic<int> FNext{0};
    // Last, so its end (which waits for the encoding threads) comes before the members they use go.
    TBackgroundJob<TMusicReport> FJob;
};
