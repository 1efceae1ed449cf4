#pragma once

#include "UserFolders.h"
#include "Workspace.h"
#include "support/JobSynchronizer.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

class IPrompt;
class TConfig;
class TKPMessage;
class TKPProject;
class TMiniTemplate;

// The open project and everything that lives as long as it is being edited: the working folder,
// the modified flag, the current gallery, the template variants, the configuration and the FFmpeg
// log hook. Workers and dialogs send their window messages to it.
class TProjectSession : public QObject
{
    Q_OBJECT
public:
    // Runs the creation steps: working folder, fresh project saved as "Temp.kp", defaults,
    // configuration, FFmpeg log hook.
    TProjectSession(const TAppPaths &paths, const TUserFolders &userFolders, IPrompt &prompt,
                    QObject *parent = nullptr);
    // Deletes the working folder and frees the configuration, the project and the FFmpeg log hook.
    ~TProjectSession() override;

    const TAppPaths &Paths() const { return FWorkspace.Paths(); }
    const TWorkspace &Workspace() const { return FWorkspace; }
    TConfig &Config() const { return *FConfig; }

    TKPProject &Project() const { return *FProject; }
    // Replaces the current project as a whole (New, Open, hand-over); it starts unmodified on its
    // first gallery. Galleries whose names cannot serve as their folders are renamed first, with a
    // message saying so, and the project then counts as modified. Template and preloader movies of another
    // installation are taken from this one.
    void ReplaceProject(std::unique_ptr<TKPProject> project);
    bool Modified() const { return FModified; }
    void SetModified(bool modified);
    int CurrentGalleryIndex() const { return FCurrentGalleryIndex; }
    void SetCurrentGalleryIndex(int index) { FCurrentGalleryIndex = index; }
    // Empty until the window is first shown.
    const TMiniTemplate *MiniTemplate() const { return FMiniTemplate.get(); }

    // At the window's first show: user folders, template variants, player movies.
    void PrepareForEditing();

    // Working-folder operations shared with the editor requests and the project commands.
    void PrepareWorkingFolders();
    void ExtractPlayerMovies();
    void InstallEditorPlayer();
    void ApplyProjectDefaults();
    void WritePreloaderXml();
    void ResetWorkspace();

    // Window messages go to the handler of their id; a failing handler's message is logged and
    // shown in an error box.
    using TMessageHandler = std::function<void(const TKPMessage &message)>;
    void SetMessageHandler(int id, TMessageHandler handler);

    // True while a dialog or worker uses the project (a TSessionBusyScope lives); replacing the project
    // then would pull it from under them, so an open waits for BusyEnded.
    bool IsBusy() const { return FBusyCount > 0; }

    // Jobs let go before their end (a cancelled load, music encoding or publish); they are waited for before the
    // working folder is reset or removed.
    TJobSynchronizer &Jobs() { return FJobs; }

signals:
    // The last TSessionBusyScope ended.
    void BusyEnded();
    // The modified flag changed.
    void ModifiedChanged(bool modified);

protected:
    bool event(QEvent *event) override;

private:
    TUserFolders FUserFolders;
    IPrompt &FPrompt;
    TWorkspace FWorkspace;
    std::unique_ptr<TKPProject> FProject;
    TConfig *FConfig = nullptr;
    std::unique_ptr<TMiniTemplate> FMiniTemplate;
    QHash<int, TMessageHandler> FMessageHandlers;
    bool FModified = false;
    int FCurrentGalleryIndex = 0;
    int FBusyCount = 0;
    TJobSynchronizer FJobs;

    friend class TSessionBusyScope;
    friend class TProjectSetAside;
};

// Marks the session busy for as long as it lives; scopes nest.
class TSessionBusyScope
{
public:
    explicit TSessionBusyScope(TProjectSession &session);
    ~TSessionBusyScope();
    TSessionBusyScope(const TSessionBusyScope &) = delete;
    TSessionBusyScope &operator=(const TSessionBusyScope &) = delete;

private:
    TProjectSession &FSession;
};
