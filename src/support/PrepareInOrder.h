#pragma once

#include "JobPool.h"
#include <QFuture>

#include <QtConcurrent/QtConcurrentRun>
#include <deque>
#include <functional>

// How PrepareInOrder works through its indexes.
template <typename T> struct TInOrderSteps
{
    // Runs on a pool thread and never throws; several run at once, so it must not touch shared state unguarded.
    std::function<T(int index)> Prepare;
    // Runs on the calling thread in index order; false takes no more and drops what was started after.
    std::function<bool(T &prepared)> Take;
    // A result that was prepared but will not be taken.
    std::function<void(T &dropped)> Drop;
    // Polled before each index is started; true starts no more.
    std::function<bool()> Stopped;
};

// Prepares indexes 0..count-1 on the job pool with `parallel` of them at work ahead of the one taken, and takes the
// results in index order. A Take that throws drops what was started and passes the exception on.
template <typename T> void PrepareInOrder(int count, int parallel, const TInOrderSteps<T> &steps)
{
    parallel = std::max(1, parallel);
    std::deque<QFuture<T>> started;
    int next = 0;
    const auto startUpTo = [&](int last) {
        while (next <= last && next < count && !(steps.Stopped && steps.Stopped())) {
            const int index = next++;
            started.push_back(QtConcurrent::run(&JobPool(), [&steps, index] { return steps.Prepare(index); }));
        }
    };
    const auto dropStarted = [&] {
        for (QFuture<T> &future : started) {
            future.waitForFinished();
            if (future.isResultReadyAt(0) && steps.Drop) {
                T dropped = future.result();
                steps.Drop(dropped);
            }
        }
        started.clear();
    };
    try {
        startUpTo(parallel - 1);
        while (!started.empty()) {
            T prepared = started.front().result();
            started.pop_front();
            const int index = next - int(started.size()) - 1;
            if (!steps.Take(prepared)) {
                dropStarted();
                return;
            }
            startUpTo(index + parallel);
        }
    } catch (...) {
        dropStarted();
        throw;
    }
}
