/*
 * Carries out the File menu's project commands against the shared session. Every command that
 * replaces the project first asks the save question and refuses while the session is busy. Opening
 * runs OpenChecked then LoadChecked: it takes a lock on the file, or lets the user pick read-only
 * or open anyway; it loads with the previous project set aside until loading succeeds; then it
 * tracks the file's lock, read-only flag and file state. Saving runs through SaveGuarded, which
 * clears the modified flag only after the write. FailureShown turns an exception into a log line
 * and an error box.
 */
#include "ProjectCommands.h"

#include "MainView.h"
#include "ProjectDialogs.h"
#include "SaveQuestion.h"
#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "platform/Prompt.h"
#include "session/CopiesInUse.h"
#include "session/ProjectCompanion.h"
#include "session/ProjectLock.h"
#include "session/ProjectResources.h"
#include "session/ProjectSession.h"
#include "session/ProjectSetAside.h"
#include "session/RecentProjects.h"
#include "support/AppConfig.h"
#include "support/ErrorText.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Said after a load that ended without opening the project, whether through a dialog cancelled or
// a load refused.
const QString CancelledText = QStringLiteral("Operation was cancelled.");

QString FileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Names the holder when the lock can tell who it is.
QString HolderText(const TProjectLock &lock)
{
    const std::optional<TLockHolder> holder = lock.Holder();
    return holder ? LockHolderText(*holder) : QStringLiteral("another program");
}

// What Replace does to the folder of copies beside the project it replaces.
QString ReplaceDetails(const QString &path)
{
    // An empty result leaves the replace question without extra detail, as when the companion
    // folder does not exist.
    const QString folder = CompanionFolder(path);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return QStringLiteral("The copies Pictavo keeps for it in the folder \"%1\" are replaced as well; any other "
                          "files in that folder are kept.")
        .arg(FileNameOf(folder));
}

// Makes two spellings of one file compare equal, for example "a/../b/p.kp" and "b/p.kp" from the
// same working folder.
QString CleanPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

// The lambdas capture this, so the view must not call them after this object is gone. The Reopen
// menu is filled from the saved list once the commands are in place.
TProjectCommands::TProjectCommands(const TControllerContext &context, IProjectDialogs &dialogs,
                                   std::function<void()> sendProjectToEditor)
    : FContext(context), FDialogs(dialogs), FSendProjectToEditor(std::move(sendProjectToEditor))
{
    TFileCommands commands;
    commands.New = [this] { New(); };
    commands.Open = [this] { Open(); };
    commands.Reopen = [this](const QString &path) { Reopen(path); };
    commands.Save = [this] { return Save(); };
    commands.SaveAs = [this] { return SaveAs(); };
    commands.ProjectLeft = [this](const QString &fileName) { AddToRecentProjects(fileName); };
    commands.OpenProjectChecked = [this](const QString &path) { return OpenProjectChecked(path); };
    commands.OpenRecovered = [this](const QString &copy) { return OpenRecovered(copy); };
    FContext.View.SetFileCommands(std::move(commands));
    RebuildReopenMenu();
}

TProjectCommands::~TProjectCommands() = default;

bool TProjectCommands::IsUntitled() const
{
    const QString &fileName = FContext.Session.Project().ProjectFileName;
    // A blank or whitespace-only name, or the workspace's own "Temp.kp", both count as untitled.
    return fileName.trimmed().isEmpty() || fileName == FContext.Session.Workspace().File(QStringLiteral("Temp.kp"));
}

void TProjectCommands::ResetStatusCount()
{
    FContext.View.HidePhotoInfo();
    FContext.View.SetPhotoInfoText(PhotoInfoText(0));
}

bool TProjectCommands::MayReplaceProject()
{
    // Hands the shared save question the modified flag and Save as its way to write the project.
    return MayLeaveProject(FContext.Prompt, FContext.Session.Modified(), [this] { return Save(); });
}

bool TProjectCommands::RefusedWhileBusy(const QString &path) const
{
    // A dialog or worker holding a TSessionBusyScope makes every open and load refuse, with only a
    // log line.
    if (!FContext.Session.IsBusy())
        return false;
    LogError(QStringLiteral("%1 Not opened while the project is in use: %2").arg(LogTag, path));
    return true;
}

void TProjectCommands::New()
{
    // Order matters: the project being left goes on the recent list before ForgetProjectFile drops
    // its lock and state. Only then is the empty project put in, given defaults and sent to the
    // editor.
    if (!MayReplaceProject())
        return;
    TProjectSession &session = FContext.Session;
    session.SetModified(false);
    session.ResetWorkspace();
    AddToRecentProjects(session.Project().ProjectFileName);
    ForgetProjectFile();
    ResetStatusCount();
    session.ReplaceProject(std::make_unique<TKPProject>());
    session.ApplyProjectDefaults();
    FSendProjectToEditor();
    FContext.View.ShowProjectName(QString());
}

void TProjectCommands::Open()
{
    TProjectSession &session = FContext.Session;
    // The current file joins the recent list even when the dialog is then cancelled.
    AddToRecentProjects(session.Project().ProjectFileName);
    const QString path = FDialogs.ChooseProjectToOpen(FContext.Config.ProjectPath);
    // An empty path means the dialog was cancelled. Choosing the open file again, in any letter
    // case, does nothing, unlike Reopen.
    if (path.isEmpty() || path.compare(session.Project().ProjectFileName, Qt::CaseInsensitive) == 0)
        return;
    if (!MayReplaceProject())
        return;
    ResetStatusCount();
    OpenChecked(path, QStringLiteral("Open project:"));
}

// No same-file check: reopening the open project loads it again.
void TProjectCommands::Reopen(const QString &path)
{
    if (RefusedWhileBusy(path) || !MayReplaceProject())
        return;
    OpenChecked(path, QStringLiteral("Reopen project:"));
}

bool TProjectCommands::OpenProjectChecked(const QString &path)
{
    // Exceptions from loading become an error box and false, not an escape to the caller.
    return FailureShown([&] {
        if (RefusedWhileBusy(path))
            return false;
        if (!MayReplaceProject()) {
            LogInfo(QStringLiteral("%1 The open project was kept: %2 was not opened.").arg(LogTag, path));
            return false;
        }
        return OpenChecked(path, QStringLiteral("Open project:"));
    });
}

bool TProjectCommands::OpenRecovered(const QString &copy)
{
    const bool loaded = FailureShown([&] {
        // The copy is loaded without a lock or tracking, since it becomes untitled below.
        return !RefusedWhileBusy(copy) && MayReplaceProject() &&
               LoadChecked(copy, QStringLiteral("Recovered project:"));
    });
    if (!loaded)
        return false;
    TProjectSession &session = FContext.Session;
    // Untitled, so Save asks for a name; modified, so nothing of it is dropped without the question.
    session.Project().ProjectFileName.clear();
    // Drops the lock and file state of the project just replaced.
    ForgetProjectFile();
    session.SetModified(true);
    FSendProjectToEditor();
    FContext.View.ShowProjectName(QString());
    return true;
}

bool TProjectCommands::OpenChecked(const QString &path, const QString &logText)
{
    std::unique_ptr<TProjectLock> lock;
    TOpenMode mode = TOpenMode::Edit;
    // When this program already holds the lock, as when the open file is reopened, no second lock
    // is taken.
    if (!HoldsLockOn(path)) {
        lock = std::make_unique<TProjectLock>(path);
        if (!lock->TryTake()) {
            mode = AskLockedProject(path, *lock);
            if (mode == TOpenMode::Cancel)
                return false;
            // Both read-only and open anyway drop the untaken lock, so no lock is held on that
            // file.
            lock.reset();
        }
    }
    // On failure the local lock is released here, and FLock still belongs to the project that
    // stayed.
    if (!LoadChecked(path, logText))
        return false;
    TrackProjectFile(path, std::move(lock), mode == TOpenMode::ReadOnly);
    StoreProjectFolder(path);
    FSendProjectToEditor();
    const QString &fileName = FContext.Session.Project().ProjectFileName;
    // For example, a read-only "x.kp" shows as "x.kp (read-only)".
    FContext.View.ShowProjectName(FReadOnly ? fileName + QStringLiteral(" (read-only)") : fileName);
    return true;
}

bool TProjectCommands::LoadChecked(const QString &path, const QString &logText)
{
    TProjectSession &session = FContext.Session;
    if (RefusedWhileBusy(path))
        return false;
    bool opened = false;
    {
        // The busy scope and the set-aside end at the closing brace. The cancelled message
        // therefore comes with the previous project back and the session free.
        const TSessionBusyScope busy(session);
        // Put back unless the load ends well, before anything is said.
        TProjectSetAside previous(session);
        // The loaded project starts as a copy of the session's project with defaults applied, and
        // the file is read over it.
        session.ApplyProjectDefaults();
        auto loaded = std::make_unique<TKPProject>();
        loaded->Assign(session.Project());
        LoadProjectFile(*loaded, path, session.Paths().InstallDir());
        // Renamed galleries leave it modified.
        session.ReplaceProject(std::move(loaded));
        LogInfo(QStringLiteral("%1 %2%3").arg(LogTag, logText, path));
        TKPProject &project = session.Project();
        // Lost files are offered only when there are some. Declining them skips LoadProject and
        // leaves opened false.
        opened = (!HasLostFiles(project) || FDialogs.ResolveLostFiles(project, {})) && FDialogs.LoadProject(project);
        // Web pictures that could not be read and have no copy are listed once the rest is loaded.
        if (opened) {
            const QSet<QString> unreadable = MissingWebAddresses(project, session.Workspace().Folder());
            opened = unreadable.isEmpty() || FDialogs.ResolveLostFiles(project, unreadable);
        }
        if (opened)
            previous.Keep();
    }
    if (!opened) {
        FContext.Prompt.Information(CancelledText);
        return false;
    }
    SayCopiesInUse(path);
    return true;
}

void TProjectCommands::SayCopiesInUse(const QString &path)
{
    const TProjectSession &session = FContext.Session;
    // What has been said for each project is kept in a file in the state folder.
    const QStringList lines = TCopiesInUse(session.Paths().StateDir() + QStringLiteral("Copies in use.txt"))
                                  .TakeUnsaid(path, CopiedFileLines(session.Project()));
    if (!lines.isEmpty())
        FContext.Prompt.Information(
            QStringLiteral("These files are gone; the project is using the project's copy of each:\n%1")
                .arg(lines.join(QLatin1Char('\n'))));
}

TProjectCommands::TOpenMode TProjectCommands::AskLockedProject(const QString &path, const TProjectLock &lock)
{
    const TPromptAnswer answer = FContext.Prompt.Show(
        {TPromptKind::Warning,
         InformationCaption,
         QStringLiteral("%1 is open in another program: %2.").arg(FileNameOf(path), HolderText(lock)),
         TPromptButtons::YesNoCancel,
         QStringLiteral("Open Read-Only opens it as a copy to save under another name. Open Anyway lets both "
                        "programs change it: whichever saves last replaces the other's saved changes."),
         {QStringLiteral("Open Read-Only"), QStringLiteral("Open Anyway"), QStringLiteral("Cancel")}});
    // Yes maps to read-only and No to open anyway. Cancel, or closing the box, gives Cancel.
    if (answer == TPromptAnswer::Yes)
        return TOpenMode::ReadOnly;
    return answer == TPromptAnswer::No ? TOpenMode::Edit : TOpenMode::Cancel;
}

bool TProjectCommands::Save()
{
    // An untitled or read-only project always goes to Save As.
    if (IsUntitled() || FReadOnly)
        return SaveAs();
    const QString file = FContext.Session.Project().ProjectFileName;
    // The check runs only when a file state was recorded at open or the last save.
    if (FFileState && ChangedOnDisk(file, FFileState)) {
        const TPromptAnswer answer = FContext.Prompt.Show(
            {TPromptKind::Warning,
             InformationCaption,
             QStringLiteral("%1 was changed by another program or user since Pictavo opened or saved it.")
                 .arg(FileNameOf(file)),
             TPromptButtons::YesNoCancel,
             QStringLiteral("Overwrite replaces those changes with this project. Save As… keeps them and saves "
                            "this project under another name."),
             {QStringLiteral("Overwrite"), QStringLiteral("Save As…"), QStringLiteral("Cancel")}});
        // No is the "Save As…" button; any answer but Yes or No writes nothing.
        if (answer == TPromptAnswer::No)
            return SaveAs();
        if (answer != TPromptAnswer::Yes)
            return false;
    }
    return SaveGuarded([this] {
        TKPProject &project = FContext.Session.Project();
        const auto copies = WriteProjectFile(project, project.ProjectFileName, ResourceFolders());
        CopyProjectCompanionFiles(project);
        CopyProjectResources(project.ProjectFileName, copies);
        // Re-reading the state after the write keeps this save from counting as another program's
        // change next time.
        FFileState = ReadProjectFileState(project.ProjectFileName);
    });
}

bool TProjectCommands::SaveAs()
{
    TProjectSession &session = FContext.Session;
    // Busy for the whole command, so no open can replace the project while the name is chosen or
    // the file is written.
    const TSessionBusyScope busy(session);
    const QString path = FDialogs.ChooseProjectToSave(FContext.Config.ProjectPath);
    if (path.isEmpty())
        return false;
    // The open project's own companion folder holds the copies its items refer to: it is refreshed, not removed.
    const QString previous = session.Project().ProjectFileName;
    const bool ownFile = path == previous;
    std::unique_ptr<TProjectLock> lock;
    // A file opened anyway beside another's lock is saved over as Save does; read-only, it waits for that lock.
    if (!HoldsLockOn(path) && !(ownFile && !FReadOnly)) {
        lock = std::make_unique<TProjectLock>(path);
        // When the lock is refused, nothing is written and the user must pick another name.
        if (!lock->TryTake()) {
            FContext.Prompt.Error(QStringLiteral("%1 is open in another program: %2. Please save the project "
                                                 "under another name.")
                                      .arg(FileNameOf(path), HolderText(*lock)));
            return false;
        }
    }
    const bool replacing = QFileInfo::exists(path);
    // Declining the replace question writes nothing.
    if (replacing && FContext.Prompt.Show({TPromptKind::Question, InformationCaption,
                                           QStringLiteral("%1 already exists. Replace it?").arg(FileNameOf(path)),
                                           TPromptButtons::YesNo, ReplaceDetails(path)}) != TPromptAnswer::Yes)
        return false;
    const bool saved = SaveGuarded([&] {
        if (!ownFile)
            CheckCompanionFolderFree(path);
        StoreProjectFolder(path);
        const auto copies = WriteProjectFile(session.Project(), path, ResourceFolders());
        // Only once the new file is written, so a failed save keeps the old project whole.
        if (replacing && !ownFile)
            RemoveCompanionCopies(path);
        FContext.View.ShowProjectName(path);
        CopyProjectCompanionFiles(session.Project());
        CopyProjectResources(path, copies);
    });
    // The Reopen list offers the new file at once, and the one it replaced.
    if (saved) {
        // A null lock here, as for saving over the open file, keeps FLock only if it already holds
        // this path.
        TrackProjectFile(path, std::move(lock), false);
        if (!ownFile)
            AddToRecentProjects(previous);
        AddToRecentProjects(path);
    }
    return saved;
}

void TProjectCommands::TrackProjectFile(const QString &path, std::unique_ptr<TProjectLock> lock, bool readOnly)
{
    // A held new lock replaces the old one. Without one, the old lock is kept only when it is on
    // this very file; otherwise it is released.
    if (lock && lock->IsHeld())
        FLock = std::move(lock);
    else if (!HoldsLockOn(path))
        FLock.reset();
    FReadOnly = readOnly;
    FFileState = ReadProjectFileState(path);
}

void TProjectCommands::ForgetProjectFile()
{
    FLock.reset();
    FFileState.reset();
    FReadOnly = false;
}

bool TProjectCommands::HoldsLockOn(const QString &path) const
{
    // Held and on the same file after cleaning both paths.
    return FLock && FLock->IsHeld() && CleanPath(FLock->ProjectFile()) == CleanPath(path);
}

TImportFolders TProjectCommands::ResourceFolders() const
{
    const TProjectSession &session = FContext.Session;
    // The install folder and the workspace folder, where the project's own files are found when it
    // is written.
    return {session.Paths().InstallDir(), session.Workspace().Folder()};
}

bool TProjectCommands::SaveGuarded(const std::function<void()> &save)
{
    // The modified flag is cleared only when save returns without throwing.
    return FailureShown([&] {
        save();
        FContext.Session.SetModified(false);
        return true;
    });
}

bool TProjectCommands::FailureShown(const std::function<bool()> &command)
{
    // Only std::exception is caught; the text from CurrentErrorText is both logged and shown.
    try {
        return command();
    } catch (const std::exception &) {
        const QString failure = CurrentErrorText();
        LogError(QStringLiteral("%1 %2").arg(LogTag, failure));
        FContext.Prompt.Error(failure);
        return false;
    }
}

void TProjectCommands::StoreProjectFolder(const QString &projectFile)
{
    // Records the project file's folder under the ProjectPath setting.
    FContext.Config.Set(QStringLiteral("ProjectPath"), QFileInfo(projectFile).absolutePath());
}

void TProjectCommands::AddToRecentProjects(const QString &fileName)
{
    const TProjectSession &session = FContext.Session;
    const TRecentProjects recent(session.Paths().RecentProjectsFile(),
                                 session.Workspace().File(QStringLiteral("Temp.kp")));
    // The list is a convenience: a folder that cannot be written must not stop the command.
    try {
        // ProjectLeft returns the list, which the view shows as the Reopen entries.
        FContext.View.ShowRecentProjects(recent.ProjectLeft(fileName));
    } catch (const std::exception &) {
        LogError(QStringLiteral("%1 %2").arg(LogTag, CurrentErrorText()));
    }
}

void TProjectCommands::RebuildReopenMenu()
{
    const TProjectSession &session = FContext.Session;
    const TRecentProjects recent(session.Paths().RecentProjectsFile(),
                                 session.Workspace().File(QStringLiteral("Temp.kp")));
    // When Read gives no list, the Reopen menu is left as it is.
    if (const std::optional<QStringList> paths = recent.Read())
        FContext.View.ShowRecentProjects(*paths);
}
