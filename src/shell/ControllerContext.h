#pragma once

class IMainDialogs;
class IPrompt;
class IShell;
class TEditorBridge;
class TMainForm;

// What a controller behind the editor screen works with. All of it outlives the controllers.
struct TControllerContext
{
    TMainForm &Form;
    TEditorBridge &Bridge;
    IPrompt &Prompt;
    IMainDialogs &Dialogs;
    IShell &Shell;
};
