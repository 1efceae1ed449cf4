#pragma once

#include "ControllerContext.h"

#include "session/ProjectFileState.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class IProjectDialogs;
class TProjectLock;
struct TImportFolders;

// The File menu's project commands: New, Open, Reopen, Save and Save As, the untitled state, the companion
// folder and the recent list with the Reopen entries. Registers them on the main window when created.
// The open project's file is locked while it is open here (see TProjectLock): an open of a file another program
// holds asks whether to open it read-only, anyway or not. Save asks before it replaces a file that another
// program or user changed since it was read or written here.
class TProjectCommands
{
public:
    TProjectCommands(const TControllerContext &context, IProjectDialogs &dialogs,
                     std::function<void()> sendProjectToEditor);
    ~TProjectCommands();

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
    // Opened read-only beside another program's lock: Save asks for another name.
    bool IsReadOnly() const { return FReadOnly; }

private:
    // Names once per project the files gone whose copies it uses instead.
    void SayCopiesInUse(const QString &path);
    enum class TOpenMode { Edit, ReadOnly, Cancel };
    // The question for a file another running program holds.
    TOpenMode AskLockedProject(const QString &path, const TProjectLock &lock);
    // A lock on the file the project is saved to; empty when another program holds it (said in an error box).
    // The lock of the open project serves its own file.
    std::unique_ptr<TProjectLock> LockForSave(const QString &path);
    // The project is now the file's, as just read or written.
    void TrackProjectFile(const QString &path, std::unique_ptr<TProjectLock> lock, bool readOnly);
    void ForgetProjectFile();
    bool HoldsLockOn(const QString &path) const;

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
    std::unique_ptr<TProjectLock> FLock;
    std::optional<TProjectFileState> FFileState;
    bool FReadOnly = false;
};
