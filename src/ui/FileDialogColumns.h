#pragma once

#include <QObject>

// Qt's own file dialog sizes its detail columns from sample texts shorter than the sizes, types and dates it
// shows on the program's font. Watching the whole program, it lets those columns follow what they hold.
class TFileDialogColumns : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
