#include "EditorSession.h"

#include "FrmMain.h"
#include "editor/EditorScreen.h"
#include "desktop/DesktopShell.h"

TEditorSession::TEditorSession(TMainForm &form, IPrompt &prompt, TGalleryPlayerFactory players)
    : FErrorReporter(prompt), FDialogs(form.Workspace().Paths(), prompt, &form),
      FScreen(new TEditorScreen(std::move(players)))
{
    form.SetEditorScreen(FScreen);
    FBridge.SetScreen(FScreen);
    FScreen->SetHost(&FBridge);
    const TControllerContext context{form, FBridge, prompt, FDialogs, DesktopShell()};
    ConnectBridgeToMainForm(context, FErrorReporter);
    FControllers = CreateControllers(context);
}

TEditorSession::~TEditorSession()
{
    FScreen->SetHost(nullptr);
    FBridge.SetScreen(nullptr);
}

void TEditorSession::Start()
{
    FScreen->Start();
}
