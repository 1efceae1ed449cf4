#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

class QMenu;
class QWidget;

// What the program asks of the desktop: file manager, browser, folder picker and helper programs. The
// desktop implementation is TDesktopShell; tests record the calls instead.
class IShell
{
public:
    virtual ~IShell() = default;

    // Shows the file selected in the file manager; false when no file manager answered.
    virtual bool ShowItemInFileManager(const QString &file) = 0;
    virtual bool OpenUrl(const QUrl &url) = 0;
    // Runs a program with an argument list and waits for it; its exit code, or -1 when it did not start or crashed.
    virtual int RunProgram(const QString &program, const QStringList &arguments) = 0;
    // The chosen folder, empty when the user cancelled.
    virtual QString ChooseFolder(QWidget *owner, const QString &title, const QString &startFolder) = 0;
    virtual void PopupMenu(QMenu *menu, const QPoint &globalPosition) = 0;
};
