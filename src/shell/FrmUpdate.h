#pragma once

#include "platform/UpdateCheck.h"
#include "ui/SkinnedDialog.h"

#include <functional>

class IPrompt;
class IShell;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class TConfig;

// The update center: fetches "update.ini" and the release notes from the update server, shows the
// newest version against ours and links to the download page when it is newer.
class TUpdateForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    TUpdateForm(const TAppPaths &paths, TConfig &config, IPrompt &prompt, IShell &shell, QWidget *parent = nullptr);

    // Fetches without showing anything; `done` is told whether a newer version is published.
    void CheckSilently(const TDownloadOptions &options, std::function<void(bool newer)> done);
    bool Fetching() const { return FFetch.Running(); }
    // Blocks until a running fetch has ended and its result is shown.
    void WaitForFetch() { FFetch.Wait(); }

    void cbxCheckUpdateClick(bool checked);
    void lblDownloadNowClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void FetchForDialog();
    void ShowFetched(const TUpdateFetch::TResult &result);
    bool IsNewer(const TUpdateFetch::TResult &result) const;

    TAppPaths FPaths;
    TConfig &FConfig;
    IPrompt &FPrompt;
    IShell &FShell;
    TUpdateFetch FFetch;
    bool FShownOnce = false;
    QLabel *FCurVerNum = nullptr;
    QLabel *FNowVerNum = nullptr;
    QLabel *FNewVersion = nullptr;
    QLabel *FDownloadNow = nullptr;
    QStackedWidget *FPages = nullptr;
    QLabel *FConnecting = nullptr;
    QProgressBar *FDownload = nullptr;
    QPlainTextEdit *FVerInfo = nullptr;
    QCheckBox *FCheckUpdate = nullptr;
};
