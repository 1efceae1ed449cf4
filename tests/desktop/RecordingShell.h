#pragma once

#include "desktop/Shell.h"

#include <QMenu>

// Records what would have been asked of the desktop and answers as told.
class TRecordingShell : public IShell
{
public:
    bool ShowItemInFileManager(const QString &file) override
    {
        ShownItems.append(file);
        return FileManagerAnswers;
    }
    bool OpenUrl(const QUrl &url) override
    {
        OpenedUrls.append(url);
        return BrowserAnswers;
    }
    int RunProgram(const QString &program, const QStringList &arguments) override
    {
        Program = program;
        Arguments = arguments;
        return ExitCode;
    }
    QString ChooseFolder(QWidget *, const QString &title, const QString &startFolder) override
    {
        FolderTitle = title;
        FolderStart = startFolder;
        return ChosenFolder;
    }
    void PopupMenu(QMenu *menu, const QPoint &globalPosition) override
    {
        PoppedMenu = menu;
        MenuPosition = globalPosition;
    }

    bool FileManagerAnswers = true;
    bool BrowserAnswers = true;
    int ExitCode = 0;
    QString ChosenFolder;

    QStringList ShownItems;
    QList<QUrl> OpenedUrls;
    QString Program;
    QStringList Arguments;
    QString FolderTitle, FolderStart;
    // The menu is only remembered here and is never shown.
    QMenu *PoppedMenu = nullptr;
    QPoint MenuPosition;
};
