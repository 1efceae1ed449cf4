#pragma once

#include "ErrorText.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>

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

// One long job. The body runs on a thread of its own (it may block there) and never touches the model; its results,
// progress and end reach the handlers on the thread that owns the job: as that thread serves events, or inside Wait,
// which blocks without an event loop. Nothing of the body waits for the owner, so the owner may block on the job at any
// time. A body that throws anything ends the job as failed with the exception's text. Destroying the job asks the body
// to stop and waits for it; results not handed over by then are dropped.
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

    explicit TBackgroundJob(THandlers handlers) : FHandlers(std::move(handlers))
    {
        FPool.setMaxThreadCount(1);
        QObject::connect(&FWatcher, &QFutureWatcherBase::resultsReadyAt, &FWatcher, [this] { HandOver(); });
        QObject::connect(&FWatcher, &QFutureWatcherBase::progressValueChanged, &FWatcher, [this](int percent) {
            if (percent <= FProgress || FEnded)
                return;
            FProgress = percent;
            if (FHandlers.Progress)
                FHandlers.Progress(percent);
        });
        QObject::connect(&FWatcher, &QFutureWatcherBase::finished, &FWatcher, [this] { End(); });
    }
    ~TBackgroundJob()
    {
        QObject::disconnect(&FWatcher, nullptr, nullptr, nullptr);
        RequestStop();
        FFuture.waitForFinished();
    }
    TBackgroundJob(const TBackgroundJob &) = delete;
    TBackgroundJob &operator=(const TBackgroundJob &) = delete;

    void Start(TBody body)
    {
        FStarted = true;
        FFuture = QtConcurrent::run(&FPool, [this, body = std::move(body)](QPromise<T> &promise) {
            promise.setProgressRange(0, 100);
            TJobContext<T> context(promise, FStop);
            try {
                body(context);
            } catch (...) {
                FFailure = CurrentErrorText();
            }
        });
        FWatcher.setFuture(FFuture);
    }

    void RequestStop() { FStop = true; }
    bool StopRequested() const { return FStop; }
    bool Running() const { return FStarted && !FEnded; }
    // Empty unless the body threw; valid once Finished has been called.
    const QString &Failure() const { return FFailure; }

    // Blocks until the body has ended, handing each result over as it comes, then calls Finished.
    void Wait()
    {
        if (!FStarted || FEnded)
            return;
        using TNext = typename QFuture<T>::const_iterator;
        for (TNext next(&FFuture, FTaken); next != FFuture.constEnd(); next = TNext(&FFuture, FTaken))
            HandOver();
        End();
    }

private:
    void HandOver()
    {
        while (!FEnded && FTaken < FFuture.resultCount()) {
            T result = FFuture.resultAt(FTaken++);
            if (FHandlers.Result)
                FHandlers.Result(std::move(result));
        }
    }
    void End()
    {
        if (FEnded)
            return;
        FFuture.waitForFinished();
        HandOver();
        FEnded = true;
        if (FHandlers.Finished)
            FHandlers.Finished();
    }

    THandlers FHandlers;
    QThreadPool FPool;
    QFuture<T> FFuture;
    QFutureWatcher<T> FWatcher;
    std::atomic<bool> FStop{false};
    QString FFailure;
    int FTaken = 0;
    int FProgress = 0;
    bool FStarted = false;
    bool FEnded = false;
};
