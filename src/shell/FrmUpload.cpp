/*
 * Drives one folder upload from a modal dialog. The typed target is saved into the project, and a
 * background job runs UploadFolder and reports throttled progress. Once the job ends, AfterJob
 * decides in the dialog's own loop what the ending needs. An unknown host key or a missing
 * password leads to a new job from the same attempt, with the accepted key or the stored secret
 * added. FRun numbers each run, so secret-store answers that arrive after their run ended, was
 * cancelled or was replaced are dropped.
 */
#include "FrmUpload.h"

#include "desktop/FileDialogs.h"
#include "model/KPProject.h"
#include "platform/Prompt.h"
#include "support/JobSynchronizer.h"
#include "ui/SkinButton.h"
#include "upload/HostKeys.h"
#include "upload/UploadSecret.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

// Written by the body, read by the owner once the job has ended.
struct TUploadForm::TOutcome
{
    // AfterJob reads these in a fixed order: an unknown host key first, then a needed secret, a
    // cancel and a failure. The summary counts only when none of those is set.
    TUploadSummary Summary;
    QString Failure;
    // Set together with Failure, which then carries the message shown in the trust question.
    QString UnknownHostKey;
    QString SecretNeeded;
    bool Cancelled = false;
};

namespace {
QLineEdit *AddField(QFormLayout *form, const QString &name, const QString &label, const QString &value)
{
    auto *edit = new QLineEdit(value);
    edit->setObjectName(name);
    form->addRow(label, edit);
    return edit;
}

QString Bytes(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

int Percent(const TUploadProgress &progress)
{
    // While the last upload is compared, the bar stays at 0. Bytes come first when their total is
    // known: 250 of 1000 bytes gives 25. With no byte total, 3 of 12 files gives 25. With neither
    // total, the result is 0.
    if (progress.Checking)
        return 0;
    if (progress.BytesTotal > 0)
        return int(progress.BytesDone * 100 / progress.BytesTotal);
    return progress.FilesTotal > 0 ? progress.FilesDone * 100 / progress.FilesTotal : 0;
}

// A new step, file or percent is handed over; the many byte counts in between are not.
bool Differs(const TUploadProgress &a, const TUploadProgress &b)
{
    return a.Checking != b.Checking || a.FilesDone != b.FilesDone || a.FilesTotal != b.FilesTotal || a.File != b.File ||
           Percent(a) != Percent(b);
}
} // namespace

TUploadForm::TUploadForm(const TAppPaths &paths, IPrompt &prompt, TJobSynchronizer &jobs, TKPProject &project,
                         QString folder, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Upload"), QSize(450, 300), {}, parent), FPrompt(prompt), FJobs(jobs),
      FProject(project), FFolder(std::move(folder)), FStateDir(paths.StateDir()),
      FOwnFileDialogs(std::make_unique<TQtFileDialogs>(this)), FFileDialogs(FOwnFileDialogs.get())
{
    setObjectName(QStringLiteral("UploadForm"));
    setModal(true);
    auto *outer = new QVBoxLayout(Client());
    auto *form = new QFormLayout;
    outer->addLayout(form);
    // Fields start from the values stored in the project; the password field always starts empty.
    edAddress = AddField(form, QStringLiteral("edAddress"), QStringLiteral("Server:"), project.UploadAddress);
    edAddress->setPlaceholderText(QStringLiteral("sftp://example.org, ftpes://…, https://… (WebDAV)"));
    edFolder = AddField(form, QStringLiteral("edFolder"), QStringLiteral("Folder:"), project.UploadFolder);
    edUser = AddField(form, QStringLiteral("edUser"), QStringLiteral("User:"), project.UploadUser);
    edKeyFile = new QLineEdit(project.UploadKeyFile);
    edKeyFile->setObjectName(QStringLiteral("edKeyFile"));
    edKeyFile->setPlaceholderText(QStringLiteral("SFTP only; without one, your SSH agent's keys"));
    btnBrowseKey = new QToolButton;
    btnBrowseKey->setObjectName(QStringLiteral("btnBrowseKey"));
    btnBrowseKey->setText(QStringLiteral("Browse…"));
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(edKeyFile, 1);
    keyRow->addWidget(btnBrowseKey);
    form->addRow(QStringLiteral("SSH key file:"), keyRow);
    edPassword = AddField(form, QStringLiteral("edPassword"), QStringLiteral("Password:"), {});
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setPlaceholderText(QStringLiteral("only if the server asks; kept in the desktop's secret store"));
    lbFiles = new QLabel(Client());
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbBytes = new QLabel(Client());
    lbBytes->setObjectName(QStringLiteral("lbBytes"));
    pbUpload = new QProgressBar(Client());
    pbUpload->setObjectName(QStringLiteral("pbUpload"));
    pbUpload->setRange(0, 100);
    pbUpload->setValue(0);
    lbStatus = new QLabel(Client());
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setWordWrap(true);
    lbStatus->setTextFormat(Qt::PlainText);
    for (QWidget *widget : {static_cast<QWidget *>(lbFiles), static_cast<QWidget *>(lbBytes),
                            static_cast<QWidget *>(pbUpload), static_cast<QWidget *>(lbStatus)})
        outer->addWidget(widget);
    btnUpload = AddCommandButton(QStringLiteral("btnUpload"), QStringLiteral("Upload"));
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Close"));
    connect(btnUpload, &QAbstractButton::clicked, this, &TUploadForm::btnUploadClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TUploadForm::btnCancelClick);
    connect(btnBrowseKey, &QAbstractButton::clicked, this, &TUploadForm::btnBrowseKeyClick);
}

// A dialog closed during an upload never waits for it: the job goes to the synchronizer.
TUploadForm::~TUploadForm()
{
    LetJobGo();
}

TUploadTarget TUploadForm::Target() const
{
    // Values go in by position, so their order must follow the member order of TUploadTarget;
    // StoreTarget then copies them back by name.
    return {edAddress->text().trimmed(), edUser->text().trimmed(), edKeyFile->text().trimmed(),
            edFolder->text().trimmed()};
}

void TUploadForm::btnBrowseKeyClick()
{
    const QString current = edKeyFile->text().trimmed();
    const QString sshFolder = QDir::homePath() + QStringLiteral("/.ssh");
    // Starts in the current key file's folder, else in ~/.ssh when that folder exists, else in the
    // home folder; only the first chosen file is kept.
    const QString initial = !current.isEmpty()             ? QFileInfo(current).absolutePath()
                            : QFileInfo(sshFolder).isDir() ? sshFolder
                                                           : QDir::homePath();
    const QStringList chosen = FFileDialogs->OpenFiles({initial, QStringLiteral("All files(*)|*"), false});
    if (!chosen.isEmpty())
        edKeyFile->setText(chosen.first());
}

void TUploadForm::StoreTarget()
{
    const TUploadTarget target = Target();
    FProject.UploadAddress = target.Address;
    FProject.UploadFolder = target.Folder;
    FProject.UploadUser = target.User;
    FProject.UploadKeyFile = target.KeyFile;
}

void TUploadForm::SetBusy(bool busy)
{
    FBusy = busy;
    btnUpload->setEnabled(!busy);
    btnCancel->setText(busy ? QStringLiteral("Cancel") : QStringLiteral("Close"));
}

void TUploadForm::EndBusy(const QString &status)
{
    // Raising FRun makes any secret-store answer still on its way for this run fail the check in
    // SecretAnswered.
    ++FRun;
    SetBusy(false);
    // A note about a typed password that could not be kept is shown once, with this status, and
    // then cleared.
    lbStatus->setText(FNote.isEmpty() ? status : status + QLatin1Char(' ') + FNote);
    FNote.clear();
}

// Busy before anything else: nothing the click leads to can start a second upload.
void TUploadForm::btnUploadClick()
{
    if (FBusy)
        return;
    SetBusy(true);
    // A new run number, so answers meant for an earlier run are ignored.
    ++FRun;
    lbStatus->clear();
    // The target is saved into the project before it is checked, so fields that fail the check are
    // still kept.
    StoreTarget();
    const TAttempt attempt{Target(), edPassword->text(), {}};
    QString key;
    try {
        // When this throws, the run ends with the message both in the status line and in an error
        // prompt.
        key = UploadTargetKey(attempt.Target);
    } catch (const Exception &error) {
        EndBusy(error.Message());
        return FPrompt.Error(error.Message());
    }
    // A typed password goes to the secret store only after the user has allowed it to travel. The
    // store answers later, and its failure only becomes a note on the final status.
    if (!attempt.Secret.isEmpty()) {
        if (!SecretMayTravel(attempt))
            return EndBusy(QStringLiteral("Nothing was sent."));
        StoreUploadSecretLater(key, attempt.Secret, this, [this](const QString &failure) {
            if (!failure.isEmpty())
                FNote = failure + QStringLiteral(" The password serves this upload only.");
        });
    }
    StartJob(attempt);
}

bool TUploadForm::SecretMayTravel(const TAttempt &attempt)
{
    // The question is asked only for targets that send the password in clear; for all others the
    // result is true without asking.
    return !SendsSecretInClear(attempt.Target) ||
           FPrompt.Question(QStringLiteral("%1 sends the password without encryption: anyone on the way can read it. "
                                           "Send it anyway?")
                                .arg(UploadUrl(attempt.Target).toDisplayString()),
                            TPromptButtons::YesNo) == TPromptAnswer::Yes;
}

void TUploadForm::StartJob(const TAttempt &attempt)
{
    FAttempt = attempt;
    // Each job gets a fresh outcome, shared with the body, so the body writes into its own record
    // even after the dialog has let the job go.
    FOutcome = std::make_shared<TOutcome>();
    TBackgroundJob<TUploadProgress>::THandlers handlers;
    handlers.Result = [this](const TUploadProgress &progress) { ShowProgress(progress); };
    // Handlers show nothing modal: the outcome is taken up in the dialog's own loop.
    handlers.Finished = [this] { QMetaObject::invokeMethod(this, &TUploadForm::AfterJob, Qt::QueuedConnection); };
    FJob = std::make_unique<TBackgroundJob<TUploadProgress>>(std::move(handlers));
    // The body gets its own copies of folder, manifest, options and target, and touches no member
    // of the dialog.
    const QString folder = FFolder;
    const QString manifest = UploadManifestFile(FStateDir, attempt.Target);
    TRemoteOptions options;
    options.Secret = attempt.Secret;
    options.KnownHostsFile = UserKnownHostsFile();
    options.AcceptedHostKey = attempt.AcceptedHostKey;
    FJob->Start([folder, manifest, options, target = attempt.Target,
                 outcome = FOutcome](TJobContext<TUploadProgress> &context) mutable {
        // Cancel reaches the upload through this callback, which polls the job's stop request.
        options.Cancelled = [&context] { return context.StopRequested(); };
        TUploadProgress shown;
        // No real progress has -1 files done, so the first report always differs and is handed
        // over.
        shown.FilesDone = -1;
        try {
            outcome->Summary = UploadFolder(folder, target, manifest, options, [&](const TUploadProgress &now) {
                if (!Differs(now, shown))
                    return;
                shown = now;
                context.AddResult(now);
            });
        } catch (const EUnknownHostKey &error) {
            outcome->Failure = error.Message();
            outcome->UnknownHostKey = error.Fingerprint();
        } catch (const ESecretNeeded &error) {
            outcome->SecretNeeded = error.Message();
        } catch (const EAbort &) {
            outcome->Cancelled = true;
        } catch (const Exception &error) {
            outcome->Failure = error.Message();
        }
    });
}

void TUploadForm::ShowProgress(const TUploadProgress &progress)
{
    // While comparing, only the file line changes; the byte line and the bar keep their last
    // values.
    if (progress.Checking) {
        lbFiles->setText(QStringLiteral("Comparing with the last upload: %1 of %2 files")
                             .arg(progress.FilesDone)
                             .arg(progress.FilesTotal));
        return;
    }
    lbFiles->setText(QStringLiteral("Files: %1 of %2").arg(progress.FilesDone).arg(progress.FilesTotal));
    lbBytes->setText(QStringLiteral("Sent: %1 of %2").arg(Bytes(progress.BytesDone), Bytes(progress.BytesTotal)));
    pbUpload->setValue(Percent(progress));
}

void TUploadForm::AfterJob()
{
    // A queued call can arrive after LetJobGo or reject has emptied FJob, and it then does
    // nothing.
    if (!FJob || FJob->Running())
        return;
    // A local copy is needed because StartJob below replaces FOutcome.
    const std::shared_ptr<TOutcome> outcome = FOutcome;
    // The job's own failure text fills in only when the body recorded none.
    if (outcome->Failure.isEmpty() && !FJob->Failure().isEmpty())
        outcome->Failure = FJob->Failure();
    // Reset before any restart, so StartJob never finds an earlier job in FJob.
    FJob.reset();
    if (!outcome->UnknownHostKey.isEmpty()) {
        const TPromptAnswer answer = FPrompt.Question(
            outcome->Failure + QStringLiteral("\n\nTrust this server and remember its key?"), TPromptButtons::YesNo);
        // FBusy is false once reject ran while the question was open; the run then ends instead of
        // restarting.
        if (answer != TPromptAnswer::Yes || !FBusy)
            return EndBusy(QStringLiteral("Nothing was sent: the server's key was not accepted."));
        TAttempt accepted = FAttempt;
        accepted.AcceptedHostKey = outcome->UnknownHostKey;
        // The new job reuses the same target and password, now with the fingerprint accepted.
        return StartJob(accepted);
    }
    if (!outcome->SecretNeeded.isEmpty()) {
        lbStatus->setText(outcome->SecretNeeded + QStringLiteral(" Asking the desktop's secret store…"));
        // The run number travels with the request so that SecretAnswered can recognise a late
        // answer.
        const int run = FRun;
        const QString asked = outcome->SecretNeeded;
        return ReadUploadSecretLater(
            UploadTargetKey(FAttempt.Target), this,
            [this, run, asked](const TUploadSecret &stored) { SecretAnswered(run, asked, stored); });
    }
    if (outcome->Cancelled)
        return EndBusy(QStringLiteral("The upload was cancelled; the next upload goes on from there."));
    if (!outcome->Failure.isEmpty()) {
        EndBusy(outcome->Failure);
        return FPrompt.Error(QStringLiteral("Failed to upload, because ") + outcome->Failure);
    }
    pbUpload->setValue(100);
    EndBusy(QStringLiteral("Uploaded %1 files (%2), removed %3.")
                .arg(outcome->Summary.Sent)
                .arg(Bytes(outcome->Summary.BytesSent))
                .arg(outcome->Summary.Removed));
}

void TUploadForm::SecretAnswered(int run, const QString &asked, const TUploadSecret &stored)
{
    // Drops answers for a run that has ended, been cancelled or been replaced, and answers that
    // reach a closed dialog.
    if (run != FRun || !FBusy)
        return;
    // When nothing usable is stored, the user is asked to type the password, followed by the
    // store's failure text when it gave one.
    if (!stored.Found || stored.Secret.isEmpty())
        return EndBusy(asked + QStringLiteral(" Type it in and upload again.") +
                       (stored.Failure.isEmpty() ? QString() : QLatin1Char(' ') + stored.Failure));
    TAttempt withSecret = FAttempt;
    withSecret.Secret = stored.Secret;
    // A stored password faces the same clear-text question as a typed one.
    if (!SecretMayTravel(withSecret))
        return EndBusy(QStringLiteral("Nothing was sent."));
    StartJob(withSecret);
}

// The upload ends at its next step (within a second while the folder is read); its end then says it was
// cancelled. While the secret store is asked, nothing has started yet.
void TUploadForm::btnCancelClick()
{
    if (!Running())
        return QDialog::reject();
    // A running job is only asked to stop; AfterJob later ends the run with the cancelled status.
    if (FJob && FJob->Running()) {
        FJob->RequestStop();
        lbStatus->setText(QStringLiteral("Cancelling…"));
        return;
    }
    // Busy without a job means the secret store is being asked; EndBusy raises FRun, so its answer
    // is dropped when it comes.
    EndBusy(QStringLiteral("The upload was cancelled."));
}

void TUploadForm::LetJobGo()
{
    if (!FJob)
        return;
    // FJob is left empty, so a queued AfterJob finds nothing to do.
    std::shared_ptr<TBackgroundJob<TUploadProgress>> job = std::move(FJob);
    FJobs.Adopt(job->Abandon(), job);
}

void TUploadForm::reject()
{
    LetJobGo();
    // The new run number and FBusy set to false make pending secret answers and an open host-key
    // question end without restarting.
    ++FRun;
    FBusy = false;
    QDialog::reject();
}

void ShowUpload(const TAppPaths &paths, IPrompt &prompt, TJobSynchronizer &jobs, TKPProject &project, QWidget *parent)
{
    // The upload folder is the folder of the project's export file; when exec returns, the
    // destructor hands over any job still running.
    TUploadForm form(paths, prompt, jobs, project, QFileInfo(project.ExportFile).absolutePath(), parent);
    form.exec();
}
