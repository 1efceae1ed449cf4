#pragma once

#include "ControllerContext.h"

#include <QString>
#include <functional>

class IProjectDialogs;
struct TImportFolders;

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
    // After either the project counts as not modified. False when the project was not written: its file dialog was
    // cancelled, or the write failed (said in an error box; the previous file and the companion files are then as they
    // were).
    // Save As puts the written file, and the named one it leaves, on the Reopen list at once.
    bool Save();
    bool SaveAs();

    // Replaces the project by the one in the file, after the save question when the project is modified: its
    // lost files are offered to keep or remove, then its media are loaded, then the web pictures that could not be read
    // are offered the same way. True when it was opened; false when the
    // project was kept at the question, or "Operation was cancelled." was said.
    // Refused (false) while a dialog or worker uses the project.
    bool OpenProjectChecked(const QString &path);
    // Opens a recovery copy as an untitled project that counts as modified; true when it was opened.
    bool OpenRecovered(const QString &copy);

    // A project is left: the recent list and the Reopen entries follow.
    void AddToRecentProjects(const QString &fileName);
    void RebuildReopenMenu();
    bool IsUntitled() const;

private:
    // The save question of every command that replaces the project; false keeps it.
    bool MayReplaceProject();
    bool RefusedWhileBusy(const QString &path) const;
    bool OpenChecked(const QString &path, const QString &logText);
    // Replaces the project by the file's and loads its media; false when that was cancelled (and said).
    bool LoadChecked(const QString &path, const QString &logText);
    void ResetStatusCount();
    bool SaveGuarded(const std::function<void()> &save);
    // Runs the command; a failure is logged and shown in an error box, and gives false.
    bool FailureShown(const std::function<bool()> &command);
    void StoreProjectFolder(const QString &projectFile);
    // Where the project's own files lie while it is edited.
    TImportFolders ResourceFolders() const;

    TControllerContext FContext;
    IProjectDialogs &FDialogs;
    std::function<void()> FSendProjectToEditor;
};
