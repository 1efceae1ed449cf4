/*
 * Shows the progress of a publish or preview run in a modal dialog with a Cancel button. The run
 * reports its percentage through SetProgress and ends the dialog by posting one of two custom
 * events.
 */
#include "FrmPublish.h"

#include "editing/ProgressControls.h"
#include "support/KPMsg.h"
#include "ui/SkinButton.h"

#include <QProgressBar>
#include <QVBoxLayout>

TPublishForm::TPublishForm(const TAppPaths &paths, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Output"), QSize(447, 163), {}, parent)
{
    setObjectName(QStringLiteral("PublishForm"));
    setModal(true);
    const TProgressControls controls = AddProgressControls(Client(), QStringLiteral("Publishing, please wait..."));
    lbProcess = controls.lbProcess;
    ProgressBar = controls.ProgressBar;
    // Starts at 1 rather than 0, before the first SetProgress arrives.
    ProgressBar->setValue(1);
    controls.Layout->addStretch(1);
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TPublishForm::SetProgress(int percent)
{
    ProgressBar->setValue(percent);
}

bool TPublishForm::event(QEvent *event)
{
    // The custom message numbers lie outside QEvent::Type, so the type is compared as an int.
    // Handled events return true and never reach the base class.
    switch (int(event->type())) {
    case KPMsg::PublishFinished:
        accept();
        return true;
    case KPMsg::PublishFailed:
        reject();
        return true;
    default:
        return TSkinnedDialog::event(event);
    }
}
