#pragma once

#include "ItemImport.h"

#include <QThread>
#include <atomic>

// The import worker: runs TItemImport and reports by window messages, progress and status to the
// progress dialog, the added items and the new gallery thumbnail to the main window, and its end to the
// dialog. It only knows both as message targets.
class TItemLoadingThread : public QThread
{
public:
    TItemLoadingThread(TKPProject &project, QStringList entries, QObject *mainWindow, QObject *dialog, int galleryIndex,
                       TImportFolders folders);
    // Stops and waits; the receivers' thread must not be the one destroying a worker that may still be
    // sending (the dialog waits for the end while serving messages first).
    ~TItemLoadingThread() override;

    // Cancel: no entry is started after this; entries already being prepared still become items.
    void RequestStop() { FStopRequested = true; }
    // Valid once the thread has ended.
    const TImportResult &Result() const { return FResult; }

protected:
    void run() override;

private:
    TItemImport FImport;
    QObject *FMainWindow;
    QObject *FDialog;
    std::atomic<bool> FStopRequested{false};
    TImportResult FResult;
};
