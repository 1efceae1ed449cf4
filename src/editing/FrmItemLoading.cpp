#include "FrmItemLoading.h"

#include "media/ItemLoadingThread.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"

#include "ui/SkinButton.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TItemLoadingForm::TItemLoadingForm(const TAppPaths &paths, TKPProject &project, int galleryIndex, QObject *mainWindow,
                                   QStringList entries, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("File Process"), QSize(400, 165), {}, parent), FProject(project),
      FGalleryIndex(galleryIndex), FMainWindow(mainWindow),
      FEntries(std::move(entries)), FFolders{paths.InstallDir(), paths.WorkingFolder()}
{
    setModal(true);
    auto *layout = new QVBoxLayout(Client());
    lbProcess = new QLabel(QStringLiteral("Processing file, please wait ..."), Client());
    lbProcess->setObjectName(QStringLiteral("lbProcess"));
    lbProcess->setWordWrap(true);
    ProgressBar = new QProgressBar(Client());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(true);
    layout->addWidget(lbProcess);
    layout->addWidget(ProgressBar);
    layout->addStretch(1);
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnCancel, &QAbstractButton::clicked, this, &TItemLoadingForm::reject);
    btnClose = CloseButton();
}

TItemLoadingForm::~TItemLoadingForm()
{
    if (FWorker) {
        FWorker->RequestStop();
        WaitForWorker();
    }
}

void TItemLoadingForm::showEvent(QShowEvent *event)
{
    TSkinnedDialog::showEvent(event);
    if (!FWorker)
        FormShow();
}

void TItemLoadingForm::FormShow()
{
    FWorker = std::make_unique<TItemLoadingThread>(FProject, FEntries, FMainWindow, this, FGalleryIndex, FFolders);
    FWorker->start();
}

bool TItemLoadingForm::event(QEvent *event)
{
    switch (int(event->type())) {
    case KPMsg::ImportProgress:
        ProgressBar->setValue(int(static_cast<TKPMessage *>(event)->WParam & 0xFFFF));
        return true;
    case KPMsg::ImportStatusText:
        lbProcess->setText(static_cast<TKPMessage *>(event)->Text);
        return true;
    case KPMsg::ImportFinished:
        WorkerFinished();
        return true;
    default:
        return TSkinnedDialog::event(event);
    }
}

void TItemLoadingForm::WorkerFinished()
{
    if (FClosing || !FWorker)
        return;
    WaitForWorker();
    const TImportResult result = FWorker->Result();
    if (result.Failed()) {
        ShowFailure(result);
        return;
    }
    FClosing = true;
    accept();
}

void TItemLoadingForm::ShowFailure(const TImportResult &result)
{
    const QString what = result.FailedEntry.isEmpty()
                             ? QStringLiteral("The files could not be added")
                             : QStringLiteral("\"%1\" could not be added").arg(result.FailedEntry);
    lbProcess->setText(QStringLiteral("%1: %2").arg(what, result.Error));
    lbProcess->setToolTip(lbProcess->text());
    btnCancel->setText(QStringLiteral("Close"));
}

void TItemLoadingForm::reject()
{
    if (FClosing)
        return;
    FClosing = true;
    if (FWorker && FWorker->isRunning()) {
        LogInfo(QStringLiteral("Operation was cancelled in TItemLoadingForm."));
        FWorker->RequestStop();
        WaitForWorker();
    }
    TSkinnedDialog::reject();
}

// Waits for the worker's end while serving the messages it sends, so a worker blocked in a send
// cannot hold up the wait.
void TItemLoadingForm::WaitForWorker()
{
    if (FWorker->isRunning()) {
        QEventLoop loop;
        connect(FWorker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        if (FWorker->isRunning())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    FWorker->wait();
}

int ImportItems(const TAppPaths &paths, TKPProject &project, int galleryIndex, QObject *mainWindow,
                const QStringList &entries)
{
    TItemLoadingForm form(paths, project, galleryIndex, mainWindow, entries, qobject_cast<QWidget *>(mainWindow));
    return form.exec();
}
