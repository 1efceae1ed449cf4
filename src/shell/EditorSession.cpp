#include "EditorSession.h"

#include "FrmMain.h"
#include "ProjectHandOver.h"
#include "bridge/FuncNameConst.h"
#include "desktop/DesktopShell.h"
#include "editor/EditorScreen.h"
#include "model/KPProject.h"
#include "session/ProjectSession.h"

TEditorSession::TEditorSession(TMainForm &form, IPrompt &prompt, TGalleryPlayerFactory players)
    : FErrorReporter(prompt), FDialogs(form.Session().Paths(), prompt, &form),
      FScreen(new TEditorScreen(std::move(players)))
{
    form.SetEditorScreen(FScreen);
    FBridge.SetScreen(FScreen);
    FScreen->SetHost(&FBridge);
    TProjectSession &session = form.Session();
    const TControllerContext context{session, form, FBridge, prompt, FDialogs, DesktopShell(), session.Config()};
    ConnectBridgeToSession(context, FErrorReporter);
    FControllers = CreateControllers(context);
    form.HandOver().SetProjectSender(
        [this, &session] { FBridge.Call(QLatin1String(FuncName::d2f_LoadProject), {session.Project().GetXMLText()}); });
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
