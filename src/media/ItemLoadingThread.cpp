/*
 * Runs one TItemImport on its own thread and turns each import event into a message for the
 * progress dialog or the main window; RequestStop sets a flag that the import polls.
 */
#include "ItemLoadingThread.h"

#include "support/KPMsg.h"

TItemLoadingThread::TItemLoadingThread(TKPProject &project, QStringList entries, QObject *mainWindow, QObject *dialog,
                                       int galleryIndex, TImportFolders folders)
    : FImport(project, galleryIndex, std::move(entries), std::move(folders)), FMainWindow(mainWindow), FDialog(dialog)
{
}

TItemLoadingThread::~TItemLoadingThread()
{
    // The flag is set first so the import starts no further entries, then the destructor blocks
    // until run has returned.
    RequestStop();
    wait();
}

void TItemLoadingThread::run()
{
    TImportEvents events;
    // Progress and ItemsAdded are posted; status text, the item count and the gallery thumbnail go
    // through SendKPMessage.
    events.Progress = [this](int percent) { PostKPMessage(FDialog, KPMsg::ImportProgress, percent); };
    events.StatusText = [this](const QString &text) { SendKPMessage(FDialog, KPMsg::ImportStatusText, text); };
    events.ItemsAdded = [this] { PostKPMessage(FMainWindow, KPMsg::ItemsAdded); };
    events.ItemsCounted = [this](const QString &text) { SendKPMessage(FMainWindow, KPMsg::ItemsAdded, text); };
    events.GalleryThumbChanged = [this](const QString &file) {
        SendKPMessage(FMainWindow, KPMsg::GalleryThumbChanged, file);
    };
    events.StopRequested = [this] { return FStopRequested.load(); };
    // The result is stored before ImportFinished is posted, so a dialog that reads Result on that
    // message sees the final value.
    FResult = FImport.Run(events);
    PostKPMessage(FDialog, KPMsg::ImportFinished);
}
