/*
 * Shows the real publish dialogs, each parented to the owner widget: the output form, the modal
 * progress form, and the published-movie form with its upload. The paths, prompt, shell, config
 * and jobs given at construction are passed on to those forms.
 */
#include "PublishDialogs.h"

#include "FrmOutput.h"
#include "FrmPublish.h"
#include "FrmPublishAsSWF.h"
#include "FrmUpload.h"

#include <QDir>

TPublishDialogs::TPublishDialogs(TAppPaths paths, IPrompt &prompt, IShell &shell, TConfig &config,
                                 TJobSynchronizer &jobs, QWidget *owner)
    : FPaths(std::move(paths)), FPrompt(prompt), FShell(shell), FConfig(config), FJobs(jobs), FOwner(owner)
{
}

bool TPublishDialogs::Output(const QString &exportType, TKPProject &project)
{
    const TOutputContext context{FPrompt,
                                 FShell,
                                 FConfig,
                                 {FPaths.WorkingFoldersRoot(), FPaths.WorkingFolder(), FPaths.InstallDir()},
                                 QDir::homePath()};
    return ShowOutputDialog(FPaths, context, exportType, project, FOwner) == QDialog::Accepted;
}

bool TPublishDialogs::Progress(const TProgressOpened &opened)
{
    TPublishForm form(FPaths, FOwner);
    // The caller gets the form and its bar setter before exec, so the run can address the dialog
    // while it is shown modally.
    opened(&form, [&form](int percent) { form.SetProgress(percent); });
    return form.exec() == QDialog::Accepted;
}

void TPublishDialogs::PublishedAsSWF(TKPProject &project)
{
    ShowPublishAsSWF(FPaths, FShell, project, FOwner, [&] { ShowUpload(FPaths, FPrompt, FJobs, project, FOwner); });
}
