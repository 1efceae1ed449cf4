#pragma once

#include "ControllerContext.h"

#include <QString>
#include <functional>

class IProjectDialogs;

// The File menu's project commands: New, Open, Reopen, Save and Save As, the untitled state, the companion
// folder and the recent list with the Reopen entries. Registers them on the main window when created.
class TProjectCommands
{
public:
    TProjectCommands(const TControllerContext &context, IProjectDialogs &dialogs,
                     std::function<void()> sendProjectToEditor);

    void New();
    void Open();
    void Reopen(const QString &path);
    // False when the project was not written: its file dialog was cancelled, or the write failed (said in an
    // error box; the previous file and the companion files are then as they were).
    bool Save();
    bool SaveAs();

    // Replaces the project, without asking, by the one in the file: its lost files are offered for removal,
    // then its media are loaded. True when it was opened; otherwise "Operation was cancelled." was said.
    // Refused (false) while a dialog or worker uses the project.
    bool OpenProjectChecked(const QString &path);

    // A project is left: the recent list and the Reopen entries follow.
    void AddToRecentProjects(const QString &fileName);
    void RebuildReopenMenu();
    bool IsUntitled() const;

private:
    bool OpenChecked(const QString &path, const QString &logText, bool clearModified);
    void ResetStatusCount();
    bool SaveGuarded(const std::function<void()> &save);
    void StoreProjectFolder(const QString &projectFile);

    TControllerContext FContext;
    IProjectDialogs &FDialogs;
    std::function<void()> FSendProjectToEditor;
};
