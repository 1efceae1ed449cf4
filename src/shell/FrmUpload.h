#pragma once

#include "ui/SkinnedDialog.h"

#include <QFutureWatcher>
#include <atomic>
#include <memory>

class IPrompt;
class QLabel;
class QLineEdit;
class QProgressBar;
class TKPProject;
class TSkinButton;
struct TUploadProgress;
struct TUploadTarget;

// Sends a published folder to the project's upload target: the target's fields (kept in the project, the
// password in the desktop's secret store), a progress bar with files and bytes, Upload and Cancel. Cancel
// during an upload stops it between files or in the middle of one, which then keeps its temporary name.
class TUploadForm : public TSkinnedDialog
{
public:
    TUploadForm(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QString folder,
                QWidget *parent = nullptr);
    ~TUploadForm() override;

    QLineEdit *edAddress = nullptr;
    QLineEdit *edFolder = nullptr;
    QLineEdit *edUser = nullptr;
    QLineEdit *edKeyFile = nullptr;
    QLineEdit *edPassword = nullptr;
    QLabel *lbFiles = nullptr;
    QLabel *lbBytes = nullptr;
    QLabel *lbStatus = nullptr;
    QProgressBar *pbUpload = nullptr;
    TSkinButton *btnUpload = nullptr;
    TSkinButton *btnCancel = nullptr;

    void btnUploadClick();
    void btnCancelClick();
    // From Upload until its outcome is shown.
    bool Running() const { return FBusy; }

protected:
    void reject() override;

private:
    struct TOutcome;
    TUploadTarget Target() const;
    void StoreTarget();
    void Start(const TUploadTarget &target, const QString &secret, const QString &acceptedHostKey);
    void ShowProgress(const TUploadProgress &progress);
    void Finished(const TUploadTarget &target, const QString &secret);

    IPrompt &FPrompt;
    TKPProject &FProject;
    QString FFolder;
    QString FStateDir;
    std::shared_ptr<std::atomic_bool> FCancel;
    QFutureWatcher<std::shared_ptr<TOutcome>> FWatcher;
    bool FBusy = false;
};

// Shows the upload of the published folder of the project's export file.
void ShowUpload(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QWidget *parent);
