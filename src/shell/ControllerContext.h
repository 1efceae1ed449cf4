#pragma once

class IMainDialogs;
class IMainView;
class IPrompt;
class IShell;
class TConfig;
class TEditorBridge;
class TProjectSession;

// What a controller behind the editor screen works with. All of it outlives the controllers.
struct TControllerContext
{
    TProjectSession &Session;
    IMainView &View;
    TEditorBridge &Bridge;
    IPrompt &Prompt;
    IMainDialogs &Dialogs;
    IShell &Shell;
    TConfig &Config;
};
