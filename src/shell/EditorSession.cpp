/*
 * Creates the editor screen and links it both ways with the bridge. It then builds the controllers
 * on a context of session, form, bridge, prompt and dialogs, and gives the form its preset
 * command.
 */
#include "EditorSession.h"

#include "FrmMain.h"
#include "desktop/DesktopShell.h"
#include "editor/EditorScreen.h"
#include "session/ProjectSession.h"
#include "templates/FrmPreset.h"

TEditorSession::TEditorSession(TMainForm &form, IPrompt &prompt, TGalleryPlayerFactory players)
    : FErrorReporter(prompt), FDialogs(form.Session().Paths(), prompt, &form),
      FScreen(new TEditorScreen(std::move(players)))
{
    form.SetEditorScreen(FScreen);
    FBridge.SetScreen(FScreen);
    FScreen->SetHost(&FBridge);
    FScreen->SetPrompt(&prompt);
    TProjectSession &session = form.Session();
    const TControllerContext context{session, form, FBridge, prompt, FDialogs, DesktopShell(), session.Config()};
    ConnectBridgeToSession(context, FErrorReporter);
    FControllers = CreateControllers(context);
    form.SetPresetCommand([&form] {
        TProjectSession &session = form.Session();
        const TSessionBusyScope busy(session);
        TPresetForm(session.Paths(), session.Project(), &form).exec();
    });
}

TEditorSession::~TEditorSession()
{
    // Both links are cut before the members go. The screen is not deleted here, because
    // SetEditorScreen placed it in the form's centre layout, whose widget owns it.
    FScreen->SetHost(nullptr);
    FBridge.SetScreen(nullptr);
}

void TEditorSession::Start()
{
    FScreen->Start();
}
