/*
 * A modal progress dialog for a project load. The first showEvent creates a TProjectLoadThread and
 * starts it. Its posted TKPMessage events update the label and the bar, and end the dialog:
 * Accepted when the load finishes, Rejected when it reports a stop. A failure only shows its text,
 * and the user then cancels. On Cancel, a running load is abandoned and handed, with its future,
 * to the job synchronizer, so the dialog closes without waiting.
 */
#include "FrmLoadProjProcess.h"

#include "LoadMessages.h"
#include "ProgressControls.h"
#include "support/JobSynchronizer.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"
#include "ui/SkinButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TLoadProjProcessForm::TLoadProjProcessForm(const TAppPaths &paths, IPrompt &prompt, TJobSynchronizer &jobs,
                                           TKPProject &project, QWidget *parent, TMissingItems missing)
    : TSkinnedDialog(paths, QStringLiteral("File Process"), QSize(400, 176), {}, parent), FPrompt(prompt), FJobs(jobs),
      FProject(project), FFolders{paths.InstallDir(), paths.WorkingFolder()}, FMissing(missing)
{
    setModal(true);
    const TProgressControls progress =
        AddProgressControls(Client(), QStringLiteral("Processing file, please wait ..."));
    lbProcess = progress.lbProcess;
    ProgressBar = progress.ProgressBar;
    progress.Layout->addStretch(1);
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnCancel, &QAbstractButton::clicked, this, &TLoadProjProcessForm::reject);
    btnClose = CloseButton();
}

// A load still held here has ended or failed; its destructor waits for nothing.
TLoadProjProcessForm::~TLoadProjProcessForm() = default;

void TLoadProjProcessForm::showEvent(QShowEvent *event)
{
    TSkinnedDialog::showEvent(event);
    if (FLoad)
        return;
    // Created on the first show only.
    FLoad = std::make_unique<TProjectLoadThread>(FProject, FFolders, 2, FMissing);
    FLoad->Start(LoadMessages(this, FPrompt));
}

bool TLoadProjProcessForm::event(QEvent *event)
{
    const int id = int(event->type());
    // Only TKPMessage events are handled here; all others go to the base dialog.
    const auto *message = dynamic_cast<const TKPMessage *>(event);
    if (!message)
        return TSkinnedDialog::event(event);
    switch (id) {
    // Each load-step message only replaces the status text.
    case KPMsg::LoadMovieMusic:
    case KPMsg::LoadGallery:
    case KPMsg::LoadFile:
    case KPMsg::LoadGalleryMusic:
        lbProcess->setText(message->Text);
        return true;
    case KPMsg::LoadProgress:
        ProgressBar->setValue(int(message->WParam & 0xFFFF));
        return true;
    case KPMsg::LoadFinished:
        // A nonzero WParam means the load stopped, which closes the dialog with Rejected.
        LoadFinished(message->WParam != 0);
        return true;
    case KPMsg::LoadFailed:
        LoadFailed(message->Text);
        return true;
    default:
        return TSkinnedDialog::event(event);
    }
}

void TLoadProjProcessForm::LoadFinished(bool stopped)
{
    if (FClosing)
        return;
    FClosing = true;
    // The bar is filled before closing, whatever the outcome.
    ProgressBar->setValue(100);
    if (stopped)
        TSkinnedDialog::reject();
    else
        accept();
}

// The user learns why the load ended; Cancel then closes.
void TLoadProjProcessForm::LoadFailed(const QString &error)
{
    // FClosing stays unset, so Cancel can still close the dialog afterwards.
    if (FClosing)
        return;
    lbProcess->setText(QStringLiteral("The project could not be loaded: %1").arg(error));
}

// FClosing is set first, so any LoadFinished or LoadFailed handled later is ignored.
void TLoadProjProcessForm::reject()
{
    if (FClosing)
        return;
    FClosing = true;
    if (FLoad && FLoad->Running()) {
        LogInfo(QStringLiteral("Operation was cancelled in TLoadProjProcessForm."));
        QFuture<void> done = FLoad->Abandon();
        // FLoad is moved out, so the synchronizer owns the thread from here on.
        FJobs.Adopt(std::move(done), std::move(FLoad));
    }
    TSkinnedDialog::reject();
}

int RunProjectLoad(const TAppPaths &paths, IPrompt &prompt, TJobSynchronizer &jobs, TKPProject &project,
                   QWidget *parent, TMissingItems missing)
{
    TLoadProjProcessForm form(paths, prompt, jobs, project, parent, missing);
    return form.exec();
}
