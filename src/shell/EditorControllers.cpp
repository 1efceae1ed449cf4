#include "EditorControllers.h"

#include "FrmMain.h"
#include "MainController.h"
#include "PreviewController.h"
#include "bridge/EditorBridge.h"

TControllers CreateControllers(const TControllerContext &context)
{
    TControllers controllers;
    controllers.Add<TMainController>(context);
    controllers.Add<TPreviewController>(context.Form, context.Bridge, context.Prompt);
    return controllers;
}

void ConnectBridgeToMainForm(const TControllerContext &context, IErrorReporter &reporter)
{
    TMainForm &form = context.Form;
    context.Bridge.SetErrorReporter(&reporter);
    context.Bridge.SetModifiedHook([&form] { form.SetModified(true); });
}
