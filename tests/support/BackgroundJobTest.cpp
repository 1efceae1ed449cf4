/*
 * Tests TBackgroundJob, which runs a body on another thread and hands its results, progress and a
 * single end call back to handlers, and TJobSynchronizer, which keeps an abandoned job's owner
 * alive until its body ends. TJobLog records what the handlers receive and the thread each result
 * arrives on. RunToEnd brings a job to its end either by serving events until the end handler has
 * run or by blocking in Wait. Most tests run under both owner styles, so results, failure text and
 * the end call must match whichever way the owner waits. The destroy and abandon tests check that
 * a stopped or let-go job hands nothing over.
 */
#include "support/BackgroundJob.h"
#include "support/Exceptions.h"
#include "support/JobSynchronizer.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <new>
#include <numeric>
#include <thread>

namespace {
// A thrown type outside the std::exception hierarchy; the job is expected to report it with the
// generic "Unknown error" text.
struct TNotAnException
{
};

// Everything a job hands over, and on which thread.
struct TJobLog
{
    // Each result in arrival order; Threads holds, at the same index, the thread the result
    // handler ran on.
    QList<int> Results;
    QList<QThread *> Threads;
    // Count of end-handler calls: the tests expect exactly one after a run, and zero after a
    // destroyed or abandoned job.
    int Finished = 0;
    // Starts at -1 so that a progress handler that never ran can be told apart from one that
    // reported 0.
    int LastProgress = -1;

    // Builds the handlers in result, progress, end order, each capturing this, so the log must
    // outlive any job it is given to.
    TBackgroundJob<int>::THandlers Handlers()
    {
        return {[this](int result) {
                    Results << result;
                    Threads << QThread::currentThread();
                },
                [this](int percent) { LastProgress = percent; }, [this] { ++Finished; }};
    }
};

// The two ways an owning thread can wait for a job: by running its event loop, or by blocking in
// Wait.
enum class TOwner { ServesEvents, BlocksInWait };

// Returns once the job has ended; the event-serving path fails the test after 10 seconds without
// an end call instead of hanging.
void RunToEnd(TBackgroundJob<int> &job, TOwner owner, const TJobLog &log)
{
    if (owner == TOwner::BlocksInWait)
        job.Wait();
    else
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.Finished > 0; }, 10000));
}
} // namespace

// The body adds 1 and 2, then throws, so 3 is never added; Failure() must hold the text derived
// from the thrown object, and 1 and 2 must still arrive before the single end call.
TEST(BackgroundJob, WhateverTheBodyThrowsEndsTheJobAsFailedAfterTheResultsBeforeIt)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Throw;
        // Expected Failure() text: the exception's own message for library and own exceptions, and
        // fixed texts for bad_alloc and for anything that is not an exception.
        QString Failure;
    } cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"library exception", [] { throw std::runtime_error("disk gone"); }, "disk gone"},
        {"own exception", [] { throw EInOutError("Cannot read \"a.kp\""); }, "Cannot read \"a.kp\""},
        {"not an exception", [] { throw TNotAnException(); }, "Unknown error"},
        {"plain number", [] { throw 42; }, "Unknown error"},
    };
    for (const TCase &test : cases)
        for (TOwner owner : {TOwner::ServesEvents, TOwner::BlocksInWait}) {
            // Declared inside the owner loop, so a failure names the case; the owner style shows
            // from which of the two runs reported it.
            SCOPED_TRACE(test.Name);
            TJobLog log;
            TBackgroundJob<int> job(log.Handlers());
            job.Start([&](TJobContext<int> &context) {
                context.AddResult(1);
                context.AddResult(2);
                test.Throw();
                context.AddResult(3);
            });
            RunToEnd(job, owner, log);
            EXPECT_EQ(job.Failure(), test.Failure);
            EXPECT_EQ(log.Results, QList<int>({1, 2}));
            EXPECT_EQ(log.Finished, 1);
            EXPECT_FALSE(job.Running());
        }
}

// Results 0 to 499 must arrive in order, all on the test's own thread, followed by exactly one end
// call and no failure, under both owner styles.
TEST(BackgroundJob, ResultsArriveInOrderOnTheOwnersThreadAndTheEndOnce)
{
    for (TOwner owner : {TOwner::ServesEvents, TOwner::BlocksInWait}) {
        TJobLog log;
        TBackgroundJob<int> job(log.Handlers());
        job.Start([](TJobContext<int> &context) {
            for (int i = 0; i < 500; ++i)
                context.AddResult(i);
            context.SetProgress(100);
        });
        RunToEnd(job, owner, log);
        QCoreApplication::processEvents(); // what the event queue still holds changes nothing
        // iota fills the 500-element list with 0, 1, ..., 499, the values the body added.
        QList<int> expected(500);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(log.Results, expected);
        EXPECT_EQ(log.Threads, QList<QThread *>(500, QThread::currentThread()));
        EXPECT_EQ(log.Finished, 1);
        EXPECT_TRUE(job.Failure().isEmpty());
        // The last progress is asserted only for the event-serving owner; the blocking owner's
        // progress is left unchecked.
        if (owner == TOwner::ServesEvents) {
            EXPECT_EQ(log.LastProgress, 100);
        }
    }
}

// Leaving the inner block destroys the job while its body is looping; ended must already be true
// afterwards, so the destructor stops the body and waits for it.
TEST(BackgroundJob, DestroyingTheJobStopsTheBodyAndWaitsForIt)
{
    std::atomic<bool> began = false, ended = false;
    TJobLog log;
    {
        TBackgroundJob<int> job(log.Handlers());
        job.Start([&](TJobContext<int> &context) {
            began = true;
            // Nothing but the job's destruction requests a stop here, so the body stays in this
            // loop until the block ends.
            while (!context.StopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A result added after the stop request; the log is expected to stay empty even after
            // events are served.
            context.AddResult(7);
            ended = true;
        });
        // Wait until the body is running, so the destruction meets a live body rather than one not
        // yet started.
        while (!began)
            std::this_thread::yield();
    }
    EXPECT_TRUE(ended);
    // Serves events so that any hand-over already queued would run before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.Results.isEmpty());
    EXPECT_EQ(log.Finished, 0);
}

// A result handler that runs a nested event loop must not see the next result or the end call
// inside it: each begin must be followed by its own end, with finished last.
TEST(BackgroundJob, AHandlerThatServesEventsIsNeverOverlappedAndTheEndComesAfterIt)
{
    for (TOwner owner : {TOwner::ServesEvents, TOwner::BlocksInWait}) {
        QStringList seen;
        // The handlers capture this pointer by reference before the job exists; it is only
        // dereferenced once results arrive.
        std::unique_ptr<TBackgroundJob<int>> job;
        job = std::make_unique<TBackgroundJob<int>>(TBackgroundJob<int>::THandlers{
            [&](int result) {
                seen << QStringLiteral("begin %1").arg(result);
                // A modal box: its loop serves the job's later results and its end while the body finishes.
                if (result == 1) {
                    // Serves events until Done() reports finished, so results 2 and 3 and the end
                    // call are all pending while this handler is still open.
                    EXPECT_TRUE(QTest::qWaitFor([&] { return job->Done().isFinished(); }, 10000));
                }
                // Another 20 ms of nested event serving before the handler returns, which would
                // expose any call delivered inside it.
                QTest::qWait(20);
                seen << QStringLiteral("end %1").arg(result);
            },
            {},
            [&] { seen << QStringLiteral("finished"); }});
        job->Start([](TJobContext<int> &context) {
            for (int i = 1; i <= 3; ++i)
                context.AddResult(i);
        });
        if (owner == TOwner::BlocksInWait)
            job->Wait();
        else
            EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty() && seen.last() == "finished"; }, 10000));
        // Extra serving time so that a call wrongly queued after the end would still be recorded
        // before the comparison.
        QTest::qWait(20);
        EXPECT_EQ(seen, QStringList({"begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3", "finished"}));
    }
}

// The end handler destroys its own job from inside its call; the test expects one result, no crash
// and a null pointer afterwards.
TEST(BackgroundJob, TheEndHandlerMayLetTheJobGo)
{
    int results = 0;
    bool finished = false;
    std::unique_ptr<TBackgroundJob<int>> job;
    job = std::make_unique<TBackgroundJob<int>>(TBackgroundJob<int>::THandlers{[&](int) { ++results; },
                                                                               {},
                                                                               [&] {
                                                                                   finished = true;
                                                                                   // Resets the unique_ptr that owns the job whose end
                                                                                   // handler is running at this moment.
                                                                                   job.reset();
                                                                               }});
    job->Start([](TJobContext<int> &context) { context.AddResult(1); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
    QTest::qWait(20);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(job, nullptr);
}

// A dialog that closes on Cancel lets its job go: the synchronizer keeps what the body works with until it ends.
TEST(JobSynchronizer, KeepsAnAbandonedJobsOwnerUntilItsBodyHasEndedAndHandsNothingOver)
{
    // Holds the log and the job together; the body increments Steps, so this object must stay
    // alive until the body ends.
    struct TJobOwner
    {
        TJobLog Log;
        // Declared after Log, so Log exists when its handlers are built and is destroyed after the
        // job.
        TBackgroundJob<int> Job{Log.Handlers()};
        std::atomic<int> Steps = 0;
    };
    auto owner = std::make_shared<TJobOwner>();
    std::weak_ptr<TJobOwner> alive = owner;
    std::atomic<bool> began = false;
    // The body captures the owner object by reference, not the shared_ptr, so after owner.reset()
    // only the synchronizer's reference keeps it alive.
    owner->Job.Start([&began, &owner = *owner](TJobContext<int> &context) {
        began = true;
        while (!context.StopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Keeps the body running 50 ms past the stop request, so the owner is still in use after
        // the test has dropped its own pointer.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++owner.Steps; // still there
        context.AddResult(1);
    });
    while (!began)
        std::this_thread::yield();
    TJobSynchronizer jobs;
    // After Abandon the job reports not running, while the synchronizer holds the running body
    // together with a shared reference to its owner.
    jobs.Adopt(owner->Job.Abandon(), owner);
    // Raw pointer into the owner; it stays valid after the reset below only because the
    // synchronizer still holds the owner.
    const TJobLog *log = &owner->Log;
    EXPECT_FALSE(owner->Job.Running());
    owner.reset();
    EXPECT_EQ(jobs.Count(), 1);
    EXPECT_FALSE(alive.expired());
    QCoreApplication::processEvents();
    // An abandoned job hands nothing over, even once events are served.
    EXPECT_TRUE(log->Results.isEmpty());
    EXPECT_EQ(log->Finished, 0);
    // Blocks until the body has ended; the synchronizer then releases the owner, so alive expires
    // and Count drops to zero.
    jobs.WaitForAll();
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(jobs.Count(), 0);
}
