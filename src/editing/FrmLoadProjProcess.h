#pragma once

#include "media/ProjectLoad.h"
#include "ui/SkinnedDialog.h"

#include <memory>

class IPrompt;
class QLabel;
class QProgressBar;
class TSkinButton;

// The modal progress dialog of a project load. Showing it starts the load; it closes with Accepted when every
// step finished and with Rejected when a lost file stopped the load or once a cancelled load has ended. A load
// that fails shows its error here and waits for Cancel. Its own exec() is the only event loop.
class TLoadProjProcessForm : public TSkinnedDialog
{
public:
    TLoadProjProcessForm(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QWidget *parent = nullptr);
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
    TKPProject &FProject;
    TImportFolders FFolders;
    std::unique_ptr<TProjectLoadThread> FLoad;
    bool FClosing = false;
};

// Loads the project's media with the progress dialog shown modally; returns its result.
int RunProjectLoad(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QWidget *parent = nullptr);
