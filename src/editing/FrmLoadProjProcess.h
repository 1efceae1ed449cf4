#pragma once

#include "session/ProjectLoad.h"
#include "ui/SkinnedDialog.h"

#include <memory>

class IPrompt;
class TJobSynchronizer;
class QLabel;
class QProgressBar;
class TSkinButton;

// The modal progress dialog of a project load. Showing it starts the load; it closes with Accepted when every
// step finished and with Rejected when a lost file stopped the load or at once on Cancel, handing the stopping load
// to `jobs`. A load that fails shows its error here and waits for Cancel. Its own exec() is the only event loop.
class TLoadProjProcessForm : public TSkinnedDialog
{
public:
    TLoadProjProcessForm(const TAppPaths &paths, IPrompt &prompt, TJobSynchronizer &jobs, TKPProject &project,
                         QWidget *parent = nullptr, TMissingItems missing = TMissingItems::Stop);
    ~TLoadProjProcessForm() override;

    QLabel *lbProcess = nullptr;
    QProgressBar *ProgressBar = nullptr;
    TSkinButton *btnCancel = nullptr;
    TSkinButton *btnClose = nullptr;

    // Cancel, the close button and Escape all come here.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void LoadFinished(bool stopped);
    void LoadFailed(const QString &error);

    IPrompt &FPrompt;
    TJobSynchronizer &FJobs;
    TKPProject &FProject;
    TImportFolders FFolders;
    TMissingItems FMissing;
    std::unique_ptr<TProjectLoadThread> FLoad;
    bool FClosing = false;
};

// Loads the project's media with the progress dialog shown modally; returns its result.
int RunProjectLoad(const TAppPaths &paths, IPrompt &prompt, TJobSynchronizer &jobs, TKPProject &project,
                   QWidget *parent = nullptr, TMissingItems missing = TMissingItems::Stop);
