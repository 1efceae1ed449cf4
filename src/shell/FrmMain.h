#pragma once

#include "UserFolders.h"
#include "Workspace.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class IPrompt;
class QAction;
class QLabel;
class QMenu;
class TKPProject;
class TEditorSession;
class TKPMessage;
class TMiniTemplate;
class TSkinBand;
class TSkinButton;

// The main window: title strip with the command and window buttons, the editor screen in the
// centre, the status strip. It owns the current project and the working folder.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    // Runs the creation steps: working folder, fresh project saved as "Temp.kp", configuration.
    TMainForm(const TAppPaths &paths, const TUserFolders &userFolders, IPrompt &prompt, QWidget *parent = nullptr);
    // Deletes the working folder and frees the configuration, the project and the FFmpeg log hook.
    ~TMainForm() override;

    // Working-folder operations shared with the editor requests and the project commands.
    void PrepareWorkingFolders();
    void ExtractPlayerMovies();
    void InstallEditorPlayer();
    void ApplyProjectDefaults();
    void WritePreloaderXml();
    void ResetWorkspace();

    TKPProject &Project() const { return *FProject; }
    // Replaces the current project as a whole (New, Open, hand-over).
    void ReplaceProject(std::unique_ptr<TKPProject> project);
    const TWorkspace &Workspace() const { return FWorkspace; }
    const TMiniTemplate *MiniTemplate() const { return FMiniTemplate.get(); }
    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }
    int CurrentGalleryIndex() const { return FCurrentGalleryIndex; }
    void SetCurrentGalleryIndex(int index) { FCurrentGalleryIndex = index; }

    // The status strip: the project's file name, or "Untitled" for none.
    void ShowProjectName(const QString &fileName);
    // The item count of the file tab; hidden until the tab is entered.
    void ShowPhotoInfo(int itemCount);
    void HidePhotoInfo();
    // The status count's text; its visibility stays as it is.
    void SetPhotoInfoText(const QString &text);

    // The editor screen fills the centre panel.
    void SetEditorScreen(QWidget *screen);
    // The editor screen with its bridge and controllers; released before the project.
    void SetEditorSession(std::unique_ptr<TEditorSession> session);
    TEditorSession *EditorSession() const { return FEditorSession.get(); }

    // Window messages from workers and dialogs go to the handler of their id; a failing handler's
    // message is logged and shown in an error box.
    using TMessageHandler = std::function<void(const TKPMessage &message)>;
    void SetMessageHandler(int id, TMessageHandler handler);

    // Commands that other parts of the program supply; until then their controls stay disabled.
    void SetPresetCommand(std::function<void()> command);
    void SetSettingCommand(std::function<void()> command);
    // Run when the close question is answered with Yes.
    void SetSaveCommand(std::function<void()> command) { FSaveCommand = std::move(command); }
    // Run when the window closes, with the project's file name.
    void SetRecentProjectHook(std::function<void(const QString &)> hook) { FRecentProjectHook = std::move(hook); }
    // The silent update check at first show, run when the configuration asks for it.
    void SetStartupUpdateCheck(std::function<void()> check) { FStartupUpdateCheck = std::move(check); }

    QMenu *FileMenu() const { return FFileMenu; }
    QMenu *HelpMenu() const { return FHelpMenu; }
    TSkinBand *TitleStrip() const { return FTitleStrip; }

    // First show: user folders, template variants, player movies, title and geometry.
    void FormShow();
    // False keeps the window open.
    bool FormCloseQuery();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void FormResize();
    void BuildTitleStrip();
    void BuildCenter();
    void BuildStatusStrip();
    void BuildMenus();
    void PlaceTitleButtons();
    void ShowWindowButtonsForState();
    TSkinButton *AddTitleButton(const QString &name);
    void PopupUnder(QMenu *menu, QWidget *button);
    void btnMaxClick();
    void btnRestoreClick();
    void ImgTopMDblClick();
    void miHelpDocumentClick();
    void miAboutClick();

    TAppPaths FPaths;
    TUserFolders FUserFolders;
    IPrompt &FPrompt;
    TWorkspace FWorkspace;
    std::unique_ptr<TKPProject> FProject;
    std::unique_ptr<TMiniTemplate> FMiniTemplate;
    std::unique_ptr<TEditorSession> FEditorSession;
    QHash<int, TMessageHandler> FMessageHandlers;
    bool FModified = false;
    bool FShown = false;
    int FCurrentGalleryIndex = 0;

    std::function<void()> FSaveCommand;
    std::function<void(const QString &)> FRecentProjectHook;
    std::function<void()> FStartupUpdateCheck;
    std::function<void()> FPresetCommand;
    std::function<void()> FSettingCommand;

    TSkinBand *FTitleStrip = nullptr;
    TSkinBand *FStatusStrip = nullptr;
    QWidget *FCenter = nullptr;
    QLabel *FIcon = nullptr;
    QLabel *FAppTitle = nullptr;
    QLabel *FProjectInfo = nullptr;
    QLabel *FPhotoInfo = nullptr;
    TSkinButton *FClose = nullptr;
    TSkinButton *FRestore = nullptr;
    TSkinButton *FMax = nullptr;
    TSkinButton *FMin = nullptr;
    TSkinButton *FPreset = nullptr;
    TSkinButton *FSetting = nullptr;
    TSkinButton *FFile = nullptr;
    TSkinButton *FHelp = nullptr;
    QMenu *FFileMenu = nullptr;
    QMenu *FHelpMenu = nullptr;
};

// "%d files added" as the status strip shows the item count.
QString PhotoInfoText(int itemCount);
