#include "EditorControllers.h"

#include "MainController.h"
#include "PreviewController.h"
#include "bridge/EditorBridge.h"
#include "session/ProjectSession.h"

TControllers CreateControllers(const TControllerContext &context)
{
    TControllers controllers;
    controllers.Add<TMainController>(context);
    controllers.Add<TPreviewController>(context);
    return controllers;
}

void ConnectBridgeToSession(const TControllerContext &context, IErrorReporter &reporter)
{
    TProjectSession &session = context.Session;
    context.Bridge.SetErrorReporter(&reporter);
    context.Bridge.SetModifiedHook([&session] { session.SetModified(true); });
}
