#pragma once

#include "session/ItemImport.h"
#include "ui/SkinnedDialog.h"

#include <memory>

class TSkinButton;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The modal progress dialog of an item import. Showing it starts the import, whose items are appended on
// the dialog's thread as they are ready; it closes with Accepted when the import has finished, with
// Rejected once a cancelled import has ended (the items added so far stay) and, after a failed entry,
// once the user has read the entries that were not added and pressed Close. Its own exec() is the only event loop.
class TItemLoadingForm : public TSkinnedDialog
{
public:
    TItemLoadingForm(const TAppPaths &paths, TKPProject &project, int galleryIndex, QObject *mainWindow,
                     QStringList entries, QWidget *parent = nullptr);
    ~TItemLoadingForm() override;

    QLabel *lbProcess = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPlainTextEdit *mmFailures = nullptr; // shown after the run: one line per entry not added

    TSkinButton *btnCancel = nullptr;
    TSkinButton *btnClose = nullptr;

    // Cancel, the close button and Escape all come here.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormShow();
    void ImportFinished();
    void ShowFailures(const TImportResult &result);

    TKPProject &FProject;
    int FGalleryIndex;
    QObject *FMainWindow;
    QStringList FEntries;
    TImportFolders FFolders;
    std::unique_ptr<TItemImport> FImport;
    bool FCancelled = false;
    bool FClosing = false;
};

// Imports the entries into the project's gallery with the progress dialog shown modally, and returns
// its result. The main window receives the import's messages.
int ImportItems(const TAppPaths &paths, TKPProject &project, int galleryIndex, QObject *mainWindow,
                const QStringList &entries);
