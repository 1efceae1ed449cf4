#pragma once

#include "support/BackgroundJob.h"
#include "ui/SkinnedDialog.h"
#include "upload/FolderUpload.h"

#include <memory>

class IFileDialogs;
class IPrompt;
class QToolButton;
class QLabel;
class QLineEdit;
class QProgressBar;
class TJobSynchronizer;
class TKPProject;
class TSkinButton;
struct TUploadSecret;

// Sends a published folder to the project's upload target: the target's fields (kept in the project, the
// password in the desktop's secret store), a progress bar with files and bytes, Upload and Cancel. The upload
// is a background job; Upload is disabled from its click to the outcome. The secret store is asked only when
// the server wants a password that was not typed in, and without waiting in a loop of its own. Cancel stops
// the upload between files, in the middle of one (which then keeps its temporary name) or while the folder
// is read; closing the dialog hands a running upload to `jobs`, which keeps it until it has stopped.
class TUploadForm : public TSkinnedDialog
{
public:
    TUploadForm(const TAppPaths &paths, IPrompt &prompt, TJobSynchronizer &jobs, TKPProject &project, QString folder,
                QWidget *parent = nullptr);
    ~TUploadForm() override;

    QLineEdit *edAddress = nullptr;
    QLineEdit *edFolder = nullptr;
    QLineEdit *edUser = nullptr;
    QLineEdit *edKeyFile = nullptr;
    QToolButton *btnBrowseKey = nullptr;
    QLineEdit *edPassword = nullptr;
    QLabel *lbFiles = nullptr;
    QLabel *lbBytes = nullptr;
    QLabel *lbStatus = nullptr;
    QProgressBar *pbUpload = nullptr;
    TSkinButton *btnUpload = nullptr;
    TSkinButton *btnCancel = nullptr;

    void btnUploadClick();
    void btnCancelClick();
    // Chooses the SSH key file.
    void btnBrowseKeyClick();
    // The file dialogs Browse… opens; the desktop's unless set.
    void SetFileDialogs(IFileDialogs &dialogs) { FFileDialogs = &dialogs; }
    // From Upload until its outcome is shown.
    bool Running() const { return FBusy; }
    // Cancel when idle, the close button and Escape: the dialog closes at once.
    void reject() override;

private:
    struct TOutcome;
    struct TAttempt
    {
        TUploadTarget Target;
        QString Secret;
        QString AcceptedHostKey;
    };
    TUploadTarget Target() const;
    void StoreTarget();
    void SetBusy(bool busy);
    void EndBusy(const QString &status);
    // Asks before a password goes out unencrypted; false when the user says no.
    bool SecretMayTravel(const TAttempt &attempt);
    void StartJob(const TAttempt &attempt);
    void ShowProgress(const TUploadProgress &progress);
    // In the dialog's own loop after the job's end: what the outcome asks of the user.
    void AfterJob();
    void SecretAnswered(int run, const QString &asked, const TUploadSecret &stored);
    void LetJobGo();

    IPrompt &FPrompt;
    TJobSynchronizer &FJobs;
    TKPProject &FProject;
    QString FFolder;
    QString FStateDir;
    std::unique_ptr<IFileDialogs> FOwnFileDialogs;
    IFileDialogs *FFileDialogs = nullptr;
    std::unique_ptr<TBackgroundJob<TUploadProgress>> FJob;
    std::shared_ptr<TOutcome> FOutcome;
    TAttempt FAttempt;
    // Why the typed password was not kept, told with the outcome.
    QString FNote;
    int FRun = 0;
    bool FBusy = false;
};

// Shows the upload of the published folder of the project's export file.
void ShowUpload(const TAppPaths &paths, IPrompt &prompt, TJobSynchronizer &jobs, TKPProject &project, QWidget *parent);
