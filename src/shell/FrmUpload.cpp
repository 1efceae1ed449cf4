#include "FrmUpload.h"

#include "model/KPProject.h"
#include "platform/Prompt.h"
#include "support/JobPool.h"
#include "ui/SkinButton.h"
#include "upload/FolderUpload.h"
#include "upload/HostKeys.h"
#include "upload/UploadSecret.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QtConcurrent>

struct TUploadForm::TOutcome
{
    TUploadSummary Summary;
    QString Failure;
    QString UnknownHostKey;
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
} // namespace

TUploadForm::TUploadForm(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QString folder, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Upload"), QSize(450, 300), {}, parent), FPrompt(prompt), FProject(project),
      FFolder(std::move(folder)), FStateDir(paths.StateDir())
{
    setObjectName(QStringLiteral("UploadForm"));
    setModal(true);
    auto *outer = new QVBoxLayout(Client());
    auto *form = new QFormLayout;
    outer->addLayout(form);
    edAddress = AddField(form, QStringLiteral("edAddress"), QStringLiteral("Server:"), project.UploadAddress);
    edAddress->setPlaceholderText(QStringLiteral("sftp://example.org, ftps://…, https://… (WebDAV)"));
    edFolder = AddField(form, QStringLiteral("edFolder"), QStringLiteral("Folder:"), project.UploadFolder);
    edUser = AddField(form, QStringLiteral("edUser"), QStringLiteral("User:"), project.UploadUser);
    edKeyFile = AddField(form, QStringLiteral("edKeyFile"), QStringLiteral("SSH key file:"), project.UploadKeyFile);
    edPassword = AddField(form, QStringLiteral("edPassword"), QStringLiteral("Password:"), {});
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setPlaceholderText(QStringLiteral("kept in the desktop's secret store"));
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
}

// A dialog closed during an upload waits for its end, which the cancel brings soon.
TUploadForm::~TUploadForm()
{
    if (FCancel)
        *FCancel = true;
    FWatcher.waitForFinished();
}

TUploadTarget TUploadForm::Target() const
{
    return {edAddress->text().trimmed(), edUser->text().trimmed(), edKeyFile->text().trimmed(),
            edFolder->text().trimmed()};
}

void TUploadForm::StoreTarget()
{
    const TUploadTarget target = Target();
    FProject.UploadAddress = target.Address;
    FProject.UploadFolder = target.Folder;
    FProject.UploadUser = target.User;
    FProject.UploadKeyFile = target.KeyFile;
}

void TUploadForm::btnUploadClick()
{
    if (Running())
        return;
    StoreTarget();
    const TUploadTarget target = Target();
    QString secret = edPassword->text();
    try {
        const QString key = UploadTargetKey(target);
        if (!secret.isEmpty()) {
            try {
                StoreUploadSecret(key, secret);
            } catch (const Exception &error) {
                lbStatus->setText(error.Message() + QStringLiteral(" The password serves this upload only."));
            }
        } else {
            const TUploadSecret stored = ReadUploadSecret(key);
            if (!stored.Failure.isEmpty() && target.KeyFile.isEmpty())
                return FPrompt.Error(stored.Failure);
            secret = stored.Secret;
        }
    } catch (const Exception &error) {
        return FPrompt.Error(error.Message());
    }
    if (!secret.isEmpty() && SendsSecretInClear(target) &&
        FPrompt.Question(QStringLiteral("%1 sends the password without encryption: anyone on the way can read it. "
                                        "Send it anyway?")
                             .arg(UploadUrl(target).toDisplayString()),
                         TPromptButtons::YesNo) != TPromptAnswer::Yes)
        return;
    Start(target, secret, {});
}

void TUploadForm::Start(const TUploadTarget &target, const QString &secret, const QString &acceptedHostKey)
{
    FCancel = std::make_shared<std::atomic_bool>(false);
    TRemoteOptions options;
    options.Secret = secret;
    options.KnownHostsFile = UserKnownHostsFile();
    options.AcceptedHostKey = acceptedHostKey;
    options.Cancelled = [cancel = FCancel] { return cancel->load(); };
    const QString manifest = UploadManifestFile(FStateDir, target);
    const QString folder = FFolder;
    FBusy = true;
    btnUpload->setEnabled(false);
    btnCancel->setText(QStringLiteral("Cancel"));
    lbStatus->clear();
    QPointer<TUploadForm> form(this);
    disconnect(&FWatcher, nullptr, this, nullptr);
    connect(&FWatcher, &QFutureWatcherBase::finished, this, [this, target, secret] { Finished(target, secret); });
    FWatcher.setFuture(QtConcurrent::run(&JobPool(), [=] {
        auto outcome = std::make_shared<TOutcome>();
        try {
            outcome->Summary = UploadFolder(folder, target, manifest, options, [form](const TUploadProgress &now) {
                QMetaObject::invokeMethod(
                    form.get(), [form, now] { form->ShowProgress(now); }, Qt::QueuedConnection);
            });
        } catch (const EUnknownHostKey &error) {
            outcome->Failure = error.Message();
            outcome->UnknownHostKey = error.Fingerprint();
        } catch (const EAbort &) {
            outcome->Cancelled = true;
        } catch (const Exception &error) {
            outcome->Failure = error.Message();
        } catch (const std::exception &error) {
            outcome->Failure = QString::fromUtf8(error.what());
        }
        return outcome;
    }));
}

void TUploadForm::ShowProgress(const TUploadProgress &progress)
{
    lbFiles->setText(QStringLiteral("Files: %1 of %2").arg(progress.FilesDone).arg(progress.FilesTotal));
    lbBytes->setText(QStringLiteral("Sent: %1 of %2").arg(Bytes(progress.BytesDone), Bytes(progress.BytesTotal)));
    pbUpload->setValue(progress.BytesTotal > 0
                           ? int(progress.BytesDone * 100 / progress.BytesTotal)
                           : (progress.FilesTotal > 0 ? progress.FilesDone * 100 / progress.FilesTotal : 0));
}

void TUploadForm::Finished(const TUploadTarget &target, const QString &secret)
{
    const std::shared_ptr<TOutcome> outcome = FWatcher.result();
    FBusy = false;
    btnUpload->setEnabled(true);
    btnCancel->setText(QStringLiteral("Close"));
    if (!outcome->UnknownHostKey.isEmpty()) {
        const TPromptAnswer answer = FPrompt.Question(
            outcome->Failure + QStringLiteral("\n\nTrust this server and remember its key?"), TPromptButtons::YesNo);
        if (answer == TPromptAnswer::Yes)
            return Start(target, secret, outcome->UnknownHostKey);
        lbStatus->setText(QStringLiteral("Nothing was sent: the server's key was not accepted."));
        return;
    }
    if (outcome->Cancelled) {
        lbStatus->setText(QStringLiteral("The upload was cancelled; the next upload goes on from there."));
        return;
    }
    if (!outcome->Failure.isEmpty()) {
        lbStatus->setText(outcome->Failure);
        return FPrompt.Error(QStringLiteral("Failed to upload, because ") + outcome->Failure);
    }
    pbUpload->setValue(100);
    lbStatus->setText(QStringLiteral("Uploaded %1 files (%2), removed %3.")
                          .arg(outcome->Summary.Sent)
                          .arg(Bytes(outcome->Summary.BytesSent))
                          .arg(outcome->Summary.Removed));
}

// The upload ends at its next step; its outcome then says it was cancelled.
void TUploadForm::btnCancelClick()
{
    if (!Running())
        return QDialog::reject();
    *FCancel = true;
}

void TUploadForm::reject()
{
    if (FCancel)
        *FCancel = true;
    FWatcher.waitForFinished();
    QDialog::reject();
}

void ShowUpload(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QWidget *parent)
{
    TUploadForm form(paths, prompt, project, QFileInfo(project.ExportFile).absolutePath(), parent);
    form.exec();
}
