#include "PublishJob.h"

TPublishJob::TPublishJob(const TKPProject &project, TPublishFolders folders, TExportFlag flag, TPublishHooks hooks)
    : FPublisher(std::make_unique<TExportFlash>(project, std::move(folders), std::move(flag), std::move(hooks))),
      FJob({[this](const QString &message) {
                if (FEvents.Message)
                    FEvents.Message(message);
            },
            [this](int percent) {
                if (FEvents.Progress)
                    FEvents.Progress(percent);
            },
            [this] {
                if (FEvents.Finished)
                    FEvents.Finished();
            }})
{
}

// The job's own end asks the body to stop and waits, before the publisher goes.
TPublishJob::~TPublishJob() = default;

// Messages for the user are handed over as results, so they reach the owner's thread in order.
void TPublishJob::Start(TPublishJobEvents events)
{
    FEvents = std::move(events);
    FJob.Start([this](TJobContext<QString> &job) {
        TExportEvents run;
        run.Progress = [&job](int percent) { job.SetProgress(percent); };
        run.StopRequested = [&job] { return job.StopRequested(); };
        run.Message = [&job](const QString &text) { job.AddResult(text); };
        FPublisher->Run(run);
    });
}
