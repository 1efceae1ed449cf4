#pragma once

#include <QString>
#include <functional>

class QWidget;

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
    // The window that owns the dialogs a controller opens.
    virtual QWidget *Window() = 0;
    // The project named on the command line of a cold start, opened when the editor screen is ready;
    // false when it failed and the screen keeps its empty state.
    virtual bool OpenStartProject() = 0;
    // A failure the editor screen reports: offered as a bug report with a copy of the project.
    virtual void ReportEditorFailure(const QString &message) = 0;
};

// "%d files added" as the status strip shows the item count.
QString PhotoInfoText(int itemCount);
