#pragma once

#include "session/ItemImport.h"

class QObject;

// The import's events as the program's window messages, posted from the thread that runs the import:
// status and progress to the progress dialog, the added items, their count and the new gallery thumbnail
// to the main window, and the end (ImportFinished) to the dialog. Either target may be null.
TImportEvents ImportMessages(QObject *mainWindow, QObject *dialog);
