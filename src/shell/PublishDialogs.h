#pragma once

#include "platform/AppPaths.h"

#include <QString>
#include <functional>

class IPrompt;
class IShell;
class QObject;
class QWidget;
class TConfig;
class TJobSynchronizer;
class TKPProject;

// Receives the open progress dialog: the target of the run's end messages and how to set its bar.
using TProgressOpened = std::function<void(QObject *dialog, std::function<void(int percent)> setProgress)>;

// The dialogs around a publish. The program shows the real ones; tests answer.
class IPublishDialogs
{
public:
    virtual ~IPublishDialogs() = default;

    // The output dialog; true on OK, which has set the project's export file.
    virtual bool Output(const QString &exportType, TKPProject &project) = 0;
    // Shows the progress dialog modally until the run's end or a cancel; true when it closed with OK.
    virtual bool Progress(const TProgressOpened &opened) = 0;
    // The embed code of a published movie, and its upload, which keeps the upload target in the project.
    virtual void PublishedAsSWF(TKPProject &project) = 0;
};

class TPublishDialogs : public IPublishDialogs
{
public:
    TPublishDialogs(TAppPaths paths, IPrompt &prompt, IShell &shell, TConfig &config, TJobSynchronizer &jobs,
                    QWidget *owner);

    bool Output(const QString &exportType, TKPProject &project) override;
    bool Progress(const TProgressOpened &opened) override;
    void PublishedAsSWF(TKPProject &project) override;

private:
    TAppPaths FPaths;
    IPrompt &FPrompt;
    IShell &FShell;
    TConfig &FConfig;
    TJobSynchronizer &FJobs;
    QWidget *FOwner;
};
