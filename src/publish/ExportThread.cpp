/*
 * Runs one publish job for a window and reports to it only by posted messages. Progress and the
 * end reach the target, and the job's messages go to the log. Start may end the run at once when a
 * stop was already asked; otherwise Finished runs when the job ends.
 */
#include "ExportThread.h"

#include "support/KPMsg.h"
#include "support/ZelLog.h"

namespace {
const QString CancelledMessage = QStringLiteral("Operation was cancelled.");
} // namespace

TExportThread::TExportThread(const TKPProject &project, TPublishFolders folders, TExportFlag flag, QObject *target,
                             TPublishHooks hooks)
    : FTarget(target), FFlag(flag), FJob(project, std::move(folders), std::move(flag), std::move(hooks))
{
}

void TExportThread::Start()
{
    TPublishJobEvents events;
    // The percent goes out as the message's last argument.
    events.Progress = [this](int percent) { PostKPMessage(FTarget, KPMsg::PublishProgress, 0, percent); };
    events.Message = [](const QString &text) { LogInfo(LogTag + text); };
    events.Finished = [this] { Finished(); };
    // A stop asked before the start must not let the run write anything.
    FStopped = FJob.StopRequested();
    // Finished then reports the cancel without the job ever starting.
    if (FStopped)
        return Finished();
    FJob.Start(std::move(events));
}

void TExportThread::Finished()
{
    // The job's failure is not consulted after an early stop, since the job never ran.
    const QString failure = FStopped ? CancelledMessage : FJob.Failure();
    if (failure.isEmpty()) {
        LogInfo(LogTag + QStringLiteral("Export Success."));
        PostKPMessage(FTarget, KPMsg::PublishFinished, FFlag.Preview ? 1 : 0, ExportTypeIndex(FFlag.ExportType));
        return;
    }
    LogError(LogTag + QStringLiteral("Err Msg:") + failure);
    // A job that raised the cancel text is matched by that text too, so both kinds of cancel give
    // the same end text.
    FFailureText = failure == CancelledMessage ? CancelledFailureText : FailedToPublishText + failure;
    PostKPMessage(FTarget, KPMsg::PublishFailed, FFailureText);
}
