#pragma once

#include "CrashReport.h"
#include "MainView.h"

#include <QWidget>
#include <functional>
#include <memory>

class IPrompt;
class IShell;
class QAction;
class QLabel;
class QMenu;
class TAppPaths;
class TEditorSession;
class TProjectHandOver;
class TProjectSession;
class TSkinBand;
class TSkinButton;

// The main window: title strip with the command and window buttons, the editor screen in the
// centre, the status strip. The project session it is handed lives as long as the window.
class TMainForm : public QWidget, public IMainView
{
    Q_OBJECT
public:
    TMainForm(std::unique_ptr<TProjectSession> session, IPrompt &prompt, QWidget *parent = nullptr);
    // Releases the editor session, then the project session.
    ~TMainForm() override;

    TProjectSession &Session() const { return *FSession; }

    void ShowProjectName(const QString &fileName) override;
    void ShowRecentProjects(const QStringList &paths) override;
    void SetFileCommands(TFileCommands commands) override;
    void ShowPhotoInfo(int itemCount) override;
    void HidePhotoInfo() override;
    void SetPhotoInfoText(const QString &text) override;
    QWidget *Window() override { return this; }

    // The editor screen fills the centre panel.
    void SetEditorScreen(QWidget *screen);
    // The editor screen with its bridge and controllers; released before the project session.
    void SetEditorSession(std::unique_ptr<TEditorSession> session);
    TEditorSession *EditorSession() const { return FEditorSession.get(); }

    // Hand-overs from a second start and the cold start's project.
    TProjectHandOver &HandOver() const { return *FHandOver; }
    void SetStartProject(const QString &path) { FStartProject = path; }
    // A recovery copy to open as an untitled project when the editor screen is ready, before the start project.
    void SetRecoveredProject(const QString &copy) { FRecoveredProject = copy; }
    bool OpenStartProject() override;
    // The crash report; its contact form is by default the real form, modal.
    TCrashReport &CrashReport() { return FCrashReport; }
    void SetContactFormOpener(TCrashReport::TContactFormOpener opener);
    // The browser and helper programs of the Help menu; by default the desktop's.
    void SetShell(IShell &shell) { FShell = &shell; }
    void ReportEditorFailure(const QString &message) override;

    // Commands that other parts of the program supply; until then their controls stay disabled.
    void SetPresetCommand(std::function<void()> command);
    void SetSettingCommand(std::function<void()> command) override;
    // Run when the close question is answered with Yes; false (not saved) keeps the window open.
    void SetSaveCommand(std::function<bool()> command) { FSaveCommand = std::move(command); }
    // Run when the window closes, with the project's file name.
    void SetRecentProjectHook(std::function<void(const QString &)> hook) { FRecentProjectHook = std::move(hook); }
    // The silent update check at first show, run when the configuration asks for it.
    void SetStartupUpdateCheck(std::function<void()> check) { FStartupUpdateCheck = std::move(check); }

    // Replaces the project by the one in the file, as Open does but without its file dialog; true when it was
    // opened. False at once while the project commands are not there or a project dialog is open.
    bool OpenProjectChecked(const QString &path);

    QMenu *FileMenu() const { return FFileMenu; }
    QMenu *HelpMenu() const { return FHelpMenu; }
    TSkinBand *TitleStrip() const { return FTitleStrip; }

    // First show: user folders, template variants, player movies, title and geometry.
    void FormShow();
    // False keeps the window open.
    bool FormCloseQuery();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    const TAppPaths &Paths() const;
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
    void miUpdateClick();
    void miContactUsClick();
    void btnMaxClick();
    void btnRestoreClick();
    void ImgTopMDblClick();
    void miHelpDocumentClick();
    void miAboutClick();
    void ShowTitle();
    QAction *FileEntry(const char *name) const;
    void RunFileCommand(const std::function<void()> &command);

    std::unique_ptr<TProjectSession> FSession;
    IPrompt &FPrompt;
    std::unique_ptr<TEditorSession> FEditorSession;
    IShell *FShell;
    bool FShown = false;

    std::function<bool()> FSaveCommand;
    TFileCommands FFileCommands;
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

    TProjectHandOver *FHandOver;
    QString FStartProject;
    QString FRecoveredProject;
    TCrashReport FCrashReport;
};
