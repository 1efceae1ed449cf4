#pragma once

#include "PublishJob.h"

#include <QPointer>

class QObject;

// Failure texts of the end message.
inline const QString CancelledFailureText = QStringLiteral("Build failed because user cancel published.");
inline const QString FailedToPublishText = QStringLiteral("Failed to publish, because ");

// One publish or preview run for a window: the publish job, whose end and progress reach `target` as
// posted messages (PublishFinished with the preview flag and the export type index, PublishFailed with
// the failure text, PublishProgress with the percent). Created stopped; the run starts with Start.
class TExportThread
{
public:
    TExportThread(const TKPProject &project, TPublishFolders folders, TExportFlag flag, QObject *target,
                  TPublishHooks hooks);

    void Start();
    // Taken at the run's next step; a run asked to stop before it starts writes nothing.
    void Terminate() { FJob.RequestStop(); }
    // Stops and posts nothing more; resolves once the run has ended.
    QFuture<void> Abandon() { return FJob.Abandon(); }
    void Wait() { FJob.Wait(); }
    bool Running() const { return FJob.Running(); }
    // Empty unless the run failed; valid once it has ended.
    const QString &FailureText() const { return FFailureText; }
    const TExportFlag &Flag() const { return FFlag; }

private:
    void Finished();

    QPointer<QObject> FTarget;
    TExportFlag FFlag;
    TPublishJob FJob;
    QString FFailureText;
    bool FStopped = false;
};
