/*
 * Builds the editor screen's controllers in a fixed order and wires their cross-links. It also
 * routes the bridge's failures to a reporter and the bridge's modified hook to the session.
 */
#include "EditorControllers.h"

#include "MainController.h"
#include "MainView.h"
#include "PreviewController.h"
#include "ProjectCommands.h"
#include "ProjectDialogs.h"
#include "PublishController.h"
#include "bridge/EditorBridge.h"
#include "session/ProjectSession.h"

TControllers CreateControllers(const TControllerContext &context)
{
    TControllers controllers;
    // Add keeps each controller behind a shared pointer, so the references captured below stay
    // valid after the list is moved out by return.
    auto &main = controllers.Add<TMainController>(context);
    auto &projectDialogs = controllers.Add<TProjectDialogs>(context.Session.Paths(), context.Prompt,
                                                            context.Session.Jobs(), context.View.Window());
    controllers.Add<TProjectCommands>(context, projectDialogs, [&main] { main.SendProjectToEditor(); });
    auto &preview = controllers.Add<TPreviewController>(context);
    // The main controller triggers the preview refresh through this callback, since it is created
    // before the preview.
    main.SetLivePreviewRefresh([&preview] { preview.RefreshData(); });
    controllers.Add<TPublishController>(context, main);
    return controllers;
}

void ConnectBridgeToSession(const TControllerContext &context, IErrorReporter &reporter)
{
    TProjectSession &session = context.Session;
    context.Bridge.SetErrorReporter(&reporter);
    context.Bridge.SetModifiedHook([&session] { session.SetModified(true); });
}
