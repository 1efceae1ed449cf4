/*
 * Implements the project-command dialogs. It opens Qt file dialogs filtered to .kp files and runs
 * the lost-files and load-progress forms, each parented to the owner widget. The paths, prompt and
 * job synchronizer given at construction are passed on to those forms. Each boolean result is true
 * only when its form closed as Accepted.
 */
#include "ProjectDialogs.h"

#include "editing/FrmLoadProjProcess.h"
#include "editing/FrmLostFile.h"

#include <QDialog>
#include <QFileDialog>

namespace {
const QString ProjectFilter = QStringLiteral("Pictavo Projects (*.kp)");
}

TProjectDialogs::TProjectDialogs(TAppPaths paths, IPrompt &prompt, TJobSynchronizer &jobs, QWidget *owner)
    : FPaths(std::move(paths)), FPrompt(prompt), FJobs(jobs), FOwner(owner)
{
}

QString TProjectDialogs::ChooseProjectToOpen(const QString &initialFolder)
{
    return QFileDialog::getOpenFileName(FOwner, QString(), initialFolder, ProjectFilter);
}

QString TProjectDialogs::ChooseProjectToSave(const QString &initialFolder)
{
    QFileDialog dialog(FOwner, QString(), initialFolder, ProjectFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("kp"));
    // The command asks about replacing a file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A Cancel, or an accept with no file selected, returns an empty string, which callers read as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool TProjectDialogs::ResolveLostFiles(TKPProject &project, const QSet<QString> &unreadable)
{
    return RunLostFiles(FPaths, project, unreadable, FOwner) == QDialog::Accepted;
}

bool TProjectDialogs::LoadProject(TKPProject &project)
{
    return RunProjectLoad(FPaths, FPrompt, FJobs, project, FOwner, TMissingItems::Keep) == QDialog::Accepted;
}
