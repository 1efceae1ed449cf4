/*
 * Builds the import's callbacks. Each one captures its target pointer by value and only posts a
 * message, so the import never calls into a widget directly.
 */
#include "ImportMessages.h"

#include "support/KPMsg.h"

TImportEvents ImportMessages(QObject *mainWindow, QObject *dialog)
{
    TImportEvents events;
    events.Progress = [dialog](int percent) { PostKPMessage(dialog, KPMsg::ImportProgress, percent); };
    events.StatusText = [dialog](const QString &text) { PostKPMessage(dialog, KPMsg::ImportStatusText, text); };
    events.ItemsAdded = [mainWindow] { PostKPMessage(mainWindow, KPMsg::ItemsAdded); };
    // The count travels as the text of the same ItemsAdded message, which ItemsAdded itself posts
    // without text.
    events.ItemsCounted = [mainWindow](const QString &text) { PostKPMessage(mainWindow, KPMsg::ItemsAdded, text); };
    events.GalleryThumbChanged = [mainWindow](const QString &file) {
        PostKPMessage(mainWindow, KPMsg::GalleryThumbChanged, file);
    };
    events.Finished = [dialog] { PostKPMessage(dialog, KPMsg::ImportFinished); };
    return events;
}
