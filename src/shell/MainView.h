#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The File menu's project commands. Save and SaveAs tell whether the project was written.
struct TFileCommands
{
    std::function<void()> New;
    std::function<void()> Open;
    std::function<void(const QString &path)> Reopen;
    std::function<bool()> Save;
    std::function<bool()> SaveAs;
    // Opens a project file (hand-over, command line), after the save question; true when it was opened.
    std::function<bool(const QString &path)> OpenProjectChecked;
    // Opens the recovery copy a program left as an untitled, modified project; true when it was opened.
    std::function<bool(const QString &copy)> OpenRecovered;
    // The window closes while this project file is open.
    std::function<void(const QString &fileName)> ProjectLeft;
};

// What the controllers change on the main window: the status strip's count and the title strip's
// commands. The window implements it; tests may record it.
class IMainView
{
public:
    virtual ~IMainView() = default;

    // The item count of the file tab; hidden until the tab is entered.
    virtual void ShowPhotoInfo(int itemCount) = 0;
    virtual void HidePhotoInfo() = 0;
    // The status count's text; its visibility stays as it is.
    virtual void SetPhotoInfoText(const QString &text) = 0;
    // The title strip's gallery settings button; it stays disabled without a command.
    virtual void SetSettingCommand(std::function<void()> command) = 0;
    // The File menu entries run these; they stay disabled without them.
    virtual void SetFileCommands(TFileCommands commands) = 0;
    // The status strip: the project's file name, or "Untitled" for none.
    virtual void ShowProjectName(const QString &fileName) = 0;
    // The Reopen entries, one per path in this order; disabled when there are none.
    virtual void ShowRecentProjects(const QStringList &paths) = 0;
    // The window that owns the dialogs a controller opens.
    virtual QWidget *Window() = 0;
    // The project named on the command line of a cold start, opened when the editor screen is ready;
    // false when it failed and the screen keeps its empty state.
    virtual bool OpenStartProject() = 0;
    // A failure the editor screen reports: offered as a bug report with a copy of the project.
    virtual void ReportEditorFailure(const QString &message) = 0;
};

// The item count as the status strip shows it ("1 file added", "3 files added").
QString PhotoInfoText(int itemCount);
