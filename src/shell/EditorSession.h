#pragma once

#include "EditorControllers.h"
#include "MainDialogs.h"
#include "PromptErrorReporter.h"
#include "bridge/EditorBridge.h"
#include "editor/IGalleryPlayer.h"

class TEditorScreen;
class TMainForm;

// Everything behind the main window's centre: the editor screen, the bridge between it and the
// host, the dialogs and the controllers answering the screen. Lives as long as the main window.
class TEditorSession
{
public:
    TEditorSession(TMainForm &form, IPrompt &prompt, TGalleryPlayerFactory players);
    ~TEditorSession();

    // The screen reports that it is ready; the project is then sent. Call once the window is shown.
    void Start();

    TEditorScreen &Screen() const { return *FScreen; }
    TEditorBridge &Bridge() { return FBridge; }

private:
    TEditorBridge FBridge;
    TPromptErrorReporter FErrorReporter;
    TMainDialogs FDialogs;
    TEditorScreen *FScreen;
    TControllers FControllers;
};
