#pragma once

#include "ExportFlash.h"
#include "support/BackgroundJob.h"

#include <functional>
#include <memory>

// What a publish job reports, on the thread that owns it.
struct TPublishJobEvents
{
    std::function<void(int percent)> Progress;
    std::function<void(const QString &text)> Message;
    // Last of all; Failure() tells how the run ended.
    std::function<void()> Finished;
};

// One publish run on a thread of its own. The publisher, with its copy of the project, is made before the
// run starts, so the run never touches the live project. Cancel with RequestStop: it takes effect at the
// next step, and the run then fails with "Operation was cancelled.".
class TPublishJob
{
public:
    TPublishJob(const TKPProject &project, TPublishFolders folders, TExportFlag flag, TPublishHooks hooks = {});
    ~TPublishJob();

    void Start(TPublishJobEvents events = {});
    void RequestStop() { FJob.RequestStop(); }
    // Stops and reports nothing more; resolves once the run has ended.
    QFuture<void> Abandon() { return FJob.Abandon(); }
    bool StopRequested() const { return FJob.StopRequested(); }
    void Wait() { FJob.Wait(); }
    bool Running() const { return FJob.Running(); }
    // Empty when the run succeeded; valid once Finished has been called.
    const QString &Failure() const { return FJob.Failure(); }
    const QString &ExportFile() const { return FPublisher->ExportFile(); }

private:
    std::unique_ptr<TExportFlash> FPublisher;
    TPublishJobEvents FEvents;
    TBackgroundJob<QString> FJob;
};
