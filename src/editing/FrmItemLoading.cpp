/*
 * A modal progress dialog for an item import. The first showEvent creates the TItemImport and
 * starts it with ImportMessages(FMainWindow, this). event() then turns the import's posted
 * messages into progress, status text and the end of the run. FCancelled marks a stop that was
 * asked for, and FClosing ensures the dialog is closed only once. ImportFinished decides the
 * result: Rejected after a cancel, the failure list after failed entries, otherwise Accepted.
 */
#include "FrmItemLoading.h"
#include "ProgressControls.h"

#include "ImportMessages.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"

#include "ui/SkinButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TItemLoadingForm::TItemLoadingForm(const TAppPaths &paths, TKPProject &project, int galleryIndex, QObject *mainWindow,
                                   QStringList entries, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("File Process"), QSize(400, 165), {}, parent), FProject(project),
      FGalleryIndex(galleryIndex), FMainWindow(mainWindow),
      FEntries(std::move(entries)), FFolders{paths.InstallDir(), paths.WorkingFolder()}
{
    setModal(true);
    const TProgressControls controls =
        AddProgressControls(Client(), QStringLiteral("Processing file, please wait ..."));
    lbProcess = controls.lbProcess;
    ProgressBar = controls.ProgressBar;
    QVBoxLayout *layout = controls.Layout;
    // Hidden until ShowFailures fills it.
    mmFailures = new QPlainTextEdit(Client());
    mmFailures->setObjectName(QStringLiteral("mmFailures"));
    mmFailures->setReadOnly(true);
    mmFailures->hide();
    layout->addWidget(mmFailures, 1);
    layout->addStretch(1);
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnCancel, &QAbstractButton::clicked, this, &TItemLoadingForm::reject);
    btnClose = CloseButton();
}

// The import's destructor stops it and waits; nothing it reports after that reaches this dialog.
TItemLoadingForm::~TItemLoadingForm() = default;

// The dialog can be shown more than once; the import starts only on the first show.
void TItemLoadingForm::showEvent(QShowEvent *event)
{
    TSkinnedDialog::showEvent(event);
    if (!FImport)
        FormShow();
}

void TItemLoadingForm::FormShow()
{
    FImport = std::make_unique<TItemImport>(FProject, FGalleryIndex, FEntries, FFolders);
    FImport->Start(ImportMessages(FMainWindow, this));
}

bool TItemLoadingForm::event(QEvent *event)
{
    switch (int(event->type())) {
    case KPMsg::ImportProgress:
        // The low 16 bits of WParam carry the bar's value.
        ProgressBar->setValue(int(static_cast<TKPMessage *>(event)->WParam & 0xFFFF));
        return true;
    case KPMsg::ImportStatusText:
        lbProcess->setText(static_cast<TKPMessage *>(event)->Text);
        return true;
    case KPMsg::ImportFinished:
        ImportFinished();
        return true;
    default:
        return TSkinnedDialog::event(event);
    }
}

// Ignored once closing has begun or before any import exists.
void TItemLoadingForm::ImportFinished()
{
    if (FClosing || !FImport)
        return;
    if (FCancelled) {
        FClosing = true;
        // The base reject is called because this class's own reject returns early while FCancelled
        // is set.
        TSkinnedDialog::reject();
        return;
    }
    const TImportResult &result = FImport->Result();
    if (result.Failed()) {
        ShowFailures(result);
        return;
    }
    FClosing = true;
    accept();
}

// Entries without a name show only their error. For example, with 5 entries and 3 added, the text
// reads "3 of 5 added. Not added:". The dialog grows by 200 by 160 to make room for the list.
void TItemLoadingForm::ShowFailures(const TImportResult &result)
{
    QStringList lines;
    for (const TImportFailure &failure : result.Failures)
        lines << (failure.Entry.isEmpty() ? failure.Error : QStringLiteral("%1: %2").arg(failure.Entry, failure.Error));
    lbProcess->setText(QStringLiteral("%1 of %2 added. Not added:").arg(result.Added).arg(FEntries.size()));
    mmFailures->setPlainText(lines.join(QLatin1Char('\n')));
    mmFailures->show();
    resize(width() + 200, height() + 160);
    // The import has ended, so the next reject closes the dialog at once.
    btnCancel->setText(QStringLiteral("Close"));
}

// A running import is asked to stop; the dialog closes when it has ended.
void TItemLoadingForm::reject()
{
    // A second Cancel during a stop does nothing.
    if (FClosing || FCancelled)
        return;
    // The dialog stays open until the ImportFinished message shows that the import has stopped.
    if (FImport && FImport->Running()) {
        LogInfo(QStringLiteral("Operation was cancelled in TItemLoadingForm."));
        FCancelled = true;
        FImport->RequestStop();
        return;
    }
    FClosing = true;
    TSkinnedDialog::reject();
}

int ImportItems(const TAppPaths &paths, TKPProject &project, int galleryIndex, QObject *mainWindow,
                const QStringList &entries)
{
    // The main window is the parent only if it is a widget; otherwise the dialog has no parent.
    TItemLoadingForm form(paths, project, galleryIndex, mainWindow, entries, qobject_cast<QWidget *>(mainWindow));
    return form.exec();
}
