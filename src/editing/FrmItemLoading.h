#pragma once

#include "media/ItemImport.h"
#include "ui/SkinnedDialog.h"

#include <memory>

class TSkinButton;
class QLabel;
class QProgressBar;
class TItemLoadingThread;

// The modal progress dialog of an item import. Showing it starts the worker; it closes with Accepted
// when the worker has finished, with Rejected on Cancel (the items added so far stay) and, after a
// failed entry, once the user has read the failure and pressed Close.
class TItemLoadingForm : public TSkinnedDialog
{
public:
    TItemLoadingForm(const TAppPaths &paths, TKPProject &project, int galleryIndex, QObject *mainWindow,
                     QStringList entries, QWidget *parent = nullptr);
    ~TItemLoadingForm() override;

    QLabel *lbProcess = nullptr;
    QProgressBar *ProgressBar = nullptr;
    TSkinButton *btnCancel = nullptr;
    TSkinButton *btnClose = nullptr;

    // Cancel, the close button and Escape all come here.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormShow();
    void WorkerFinished();
    void WaitForWorker();
    void ShowFailure(const TImportResult &result);

    TKPProject &FProject;
    int FGalleryIndex;
    QObject *FMainWindow;
    QStringList FEntries;
    TImportFolders FFolders;
    std::unique_ptr<TItemLoadingThread> FWorker;
    bool FClosing = false;
};

// Imports the entries into the project's gallery with the progress dialog shown modally, and returns
// its result. The main window receives the import's messages.
int ImportItems(const TAppPaths &paths, TKPProject &project, int galleryIndex, QObject *mainWindow,
                const QStringList &entries);
