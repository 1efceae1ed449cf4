#pragma once

#include "ErrorText.h"
#include "JobPool.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

// What a job's body sees: where its results and progress go, and whether it should stop.
template <typename T> class TJobContext
{
public:
    TJobContext(QPromise<T> &promise, const std::atomic<bool> &stop) : FPromise(promise), FStop(stop) {}

    bool StopRequested() const { return FStop || FPromise.isCanceled(); }
    // Results reach the owner in the order they are added.
    void AddResult(T result) { FPromise.addResult(std::move(result), -1); }
    // 1..100; only rising values are passed on, and not every one of them.
    void SetProgress(int percent) { FPromise.setProgressValue(percent); }

private:
    QPromise<T> &FPromise;
    const std::atomic<bool> &FStop;
};

// One long job. The body runs on a thread of the program's job pool (it may block there) and never touches the
// model; its results, progress and end reach the handlers on the thread that owns the job: as that thread serves
// events, or inside Wait, which blocks without an event loop. Nothing of the body waits for the owner, so the owner
// may block on the job at any time. A body that throws anything ends the job as failed with the exception's text.
//
// Handlers never overlap: while one runs (even one that spins an event loop), no other handler of the job starts;
// what arrives meanwhile is handed over after it returns, and Finished comes last, once. A handler may destroy the
// job. Destroying the job asks the body to stop and waits for it; results not handed over by then are dropped.
template <typename T> class TBackgroundJob
{
public:
    struct THandlers
    {
        std::function<void(T result)> Result;
        std::function<void(int percent)> Progress;
        // After the last result; Failure() tells how the body ended.
        std::function<void()> Finished;
    };
    using TBody = std::function<void(TJobContext<T> &)>;

    explicit TBackgroundJob(THandlers handlers) : FState(std::make_shared<TState>(std::move(handlers))) {}
    ~TBackgroundJob()
    {
        FState->Abandon();
        FState->Future.waitForFinished();
    }
    TBackgroundJob(const TBackgroundJob &) = delete;
    TBackgroundJob &operator=(const TBackgroundJob &) = delete;

    void Start(TBody body)
    {
        TState &state = *FState;
        state.Started = true;
        state.Future = QtConcurrent::run(&JobPool(), [&state, body = std::move(body)](QPromise<T> &promise) {
            promise.setProgressRange(0, 100);
            TJobContext<T> context(promise, state.Stop);
            // A body mostly waits (for its helpers, the network, a process): it keeps no core from them.
            const TPoolWaitScope waiting;
            try {
                body(context);
            } catch (...) {
                state.Failure = CurrentErrorText();
            }
        });
        state.Watch();
    }

    void RequestStop() { FState->Stop = true; }
    bool StopRequested() const { return FState->Stop; }
    bool Running() const { return FState->Started && !FState->Ended; }
    // Empty unless the body threw; valid once Finished has been called.
    const QString &Failure() const { return FState->Failure; }
    // Asks the body to stop and hands nothing over any more, not even the end. The result resolves once the body
    // has ended: whoever keeps the job's owner until then (a TJobSynchronizer) lets the caller go on at once.
    QFuture<void> Abandon()
    {
        FState->Abandon();
        return Done();
    }
    QFuture<void> Done() const { return QFuture<void>(FState->Future); }

    // Blocks until the body has ended, handing each result over as it comes, then calls Finished. Inside one of
    // this job's own handlers it only waits for the body: the handler's caller hands the rest over once it returns.
    void Wait()
    {
        const std::shared_ptr<TState> state = FState;
        if (!state->Started || state->Ended)
            return;
        if (state->Delivering)
            return state->Future.waitForFinished();
        using TNext = typename QFuture<T>::const_iterator;
        for (TNext next(&state->Future, state->Taken); next != state->Future.constEnd() && !state->Ended;
             next = TNext(&state->Future, state->Taken))
            state->Deliver();
        state->Future.waitForFinished();
        state->FinishSeen = true;
        state->Deliver();
    }

private:
    // Shared with the body and kept alive by a delivery in progress, so a handler may destroy the job.
    struct TState : std::enable_shared_from_this<TState>
    {
        explicit TState(THandlers handlers) : Handlers(std::move(handlers)) {}
        ~TState()
        {
            // The watcher may be the sender of the signal whose handler let the job go.
            QObject::disconnect(Watcher, nullptr, nullptr, nullptr);
            Watcher->deleteLater();
        }

        void Watch()
        {
            const auto deliver = [this] { Deliver(); };
            QObject::connect(Watcher, &QFutureWatcherBase::resultsReadyAt, Watcher, deliver);
            QObject::connect(Watcher, &QFutureWatcherBase::progressValueChanged, Watcher, [this](int percent) {
                PendingProgress = std::max(PendingProgress, percent);
                Deliver();
            });
            // The end waits for the watcher's own word, which follows the progress it still has to tell.
            QObject::connect(Watcher, &QFutureWatcherBase::finished, Watcher, [this] {
                FinishSeen = true;
                Deliver();
            });
            Watcher->setFuture(Future);
        }
        // Hands over what has arrived, one handler at a time; a call made while a handler runs leaves the work to
        // the delivery already under way.
        void Deliver()
        {
            if (Delivering || Ended)
                return;
            const std::shared_ptr<TState> keep = this->shared_from_this();
            Delivering = true;
            while (!Ended && DeliverOne()) {
            }
            Delivering = false;
        }
        bool DeliverOne()
        {
            if (Taken < Future.resultCount()) {
                T result = Future.resultAt(Taken++);
                if (Handlers.Result)
                    Handlers.Result(std::move(result));
                return true;
            }
            if (PendingProgress > Progress) {
                Progress = PendingProgress;
                if (Handlers.Progress)
                    Handlers.Progress(Progress);
                return true;
            }
            if (!FinishSeen || Taken < Future.resultCount())
                return false;
            Ended = true;
            if (Handlers.Finished)
                Handlers.Finished();
            return false;
        }
        // Nothing is handed over any more; the body is asked to stop.
        void Abandon()
        {
            Stop = true;
            Ended = true;
            QObject::disconnect(Watcher, nullptr, nullptr, nullptr);
        }

        THandlers Handlers;
        QFuture<T> Future;
        QFutureWatcher<T> *Watcher = new QFutureWatcher<T>;
        std::atomic<bool> Stop{false};
        QString Failure;
        int Taken = 0;
        int Progress = 0;
        int PendingProgress = 0;
        bool Started = false;
        bool Ended = false;
        bool Delivering = false;
        bool FinishSeen = false;
    };

    std::shared_ptr<TState> FState;
};
