#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

// Prepares numbered pieces of work a few at a time on a pool of its own while the caller takes the results
// in number order: piece n + parallel - 1 is started before piece n is taken. `prepare` must not throw.
template <typename T> class TOrderedPreparation
{
public:
    TOrderedPreparation(int count, int parallel, std::function<T(int index)> prepare)
        : FCount(count), FParallel(std::max(1, parallel)), FPrepare(std::move(prepare))
    {
        FPool.setMaxThreadCount(FParallel);
    }
    ~TOrderedPreparation() { DropStarted(); }

    int Parallel() const { return FParallel; }
    // Starts every piece up to `last` that is not started yet, unless `stopped` says no.
    void StartUpTo(int last, const std::function<bool()> &stopped = {})
    {
        while (FNext <= last && FNext < FCount && !(stopped && stopped())) {
            const int index = FNext++;
            FStarted.push_back(QtConcurrent::run(&FPool, [this, index] { return FPrepare(index); }));
        }
    }
    bool Empty() const { return FStarted.empty(); }
    // Waits for the oldest piece started and hands it over.
    T TakeNext()
    {
        T result = FStarted.front().result();
        FStarted.pop_front();
        return result;
    }
    // Waits for every piece started and hands them over, for the caller to undo.
    std::vector<T> DropStarted()
    {
        std::vector<T> dropped;
        for (QFuture<T> &future : FStarted) {
            future.waitForFinished();
            if (future.isResultReadyAt(0))
                dropped.push_back(future.result());
        }
        FStarted.clear();
        return dropped;
    }

private:
    int FCount;
    int FParallel;
    std::function<T(int)> FPrepare;
    QThreadPool FPool;
    std::deque<QFuture<T>> FStarted;
    int FNext = 0;
};
