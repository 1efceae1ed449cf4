/*
 * An event filter on the application that acts each time a file dialog is shown. It makes the name
 * column of each of the dialog's tree views take the spare width and sizes every other column to
 * its contents.
 */
#include "FileDialogColumns.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

bool TFileDialogColumns::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        if (auto *dialog = qobject_cast<QFileDialog *>(watched))
            for (QTreeView *view : dialog->findChildren<QTreeView *>()) {
                QHeaderView *header = view->header();
                // Otherwise the last column would absorb the spare width and the name column could
                // not stretch.
                header->setStretchLastSection(false);
                header->setSectionResizeMode(0, QHeaderView::Stretch);
                for (int column = 1; column < header->count(); ++column)
                    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            }
    // The event is never consumed, so the dialog still shows as usual.
    return QObject::eventFilter(watched, event);
}
