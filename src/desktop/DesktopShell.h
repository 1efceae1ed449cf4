#pragma once

#include "Shell.h"

// The real desktop: the file manager over D-Bus, QDesktopServices, QProcess and Qt dialogs.
class TDesktopShell : public IShell
{
public:
    bool ShowItemInFileManager(const QString &file) override;
    bool OpenUrl(const QUrl &url) override;
    int RunProgram(const QString &program, const QStringList &arguments) override;
    QString ChooseFolder(QWidget *owner, const QString &title, const QString &startFolder) override;
    void PopupMenu(QMenu *menu, const QPoint &globalPosition) override;
};

// The process's desktop shell; it holds no state.
IShell &DesktopShell();
