/*
 * Handles the publish page's editor requests. Preview and export each go through Run, which starts
 * an export thread and shows the progress dialog modally until the run ends or is cancelled. While
 * FRunning is set, both requests log and return. During the run the main controller holds the
 * progress dialog and its bar setter. A cancelled run that is still working is abandoned and
 * adopted by the session's job synchronizer, and the next run waits for every adopted job first.
 */
#include "PublishController.h"

#include "MainController.h"
#include "MainView.h"
#include "PublishDialogs.h"
#include "bridge/EditorBridge.h"
#include "bridge/FuncNameConst.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "platform/Prompt.h"
#include "publish/EmptyGalleries.h"
#include "publish/ExportThread.h"
#include "publish/ExportTypeSteps.h"
#include "session/PreviewFiles.h"
#include "session/ProjectSession.h"
#include "support/ZelLog.h"

#include <QScopeGuard>

using namespace FuncName;

TPublishController::TPublishController(const TControllerContext &context, TMainController &main,
                                       IPublishDialogs &dialogs)
    : FContext(context), FMain(main), FDialogs(dialogs)
{
    Register();
}

// FOwnDialogs is declared before FDialogs, so it is built first and FDialogs can bind to it.
TPublishController::TPublishController(const TControllerContext &context, TMainController &main)
    : FOwnDialogs(std::make_unique<TPublishDialogs>(context.Session.Paths(), context.Prompt, context.Shell,
                                                    context.Config, context.Session.Jobs(), context.View.Window())),
      FContext(context), FMain(main), FDialogs(*FOwnDialogs)
{
    Register();
}

// A run still held here is waited for: the program is ending.
TPublishController::~TPublishController() = default;

void TPublishController::Register()
{
    TEditorBridge &bridge = FContext.Bridge;
    bridge.SetHandler(f2d_preview, [this](const TFlashParamParser &) { preview(); });
    bridge.SetHandler(f2d_Export, [this](const TFlashParamParser &call) { Export(call); });
    bridge.SetHandler(f2d_emptyGallery, [this](const TFlashParamParser &call) { emptyGallery(call); });
    bridge.SetHandler(f2d_selectTemplateFirst, [this](const TFlashParamParser &) { selectTemplateFirst(); });
    // Only a change to the address, folder, user or key file marks the project modified; opening
    // the dialog and closing it unchanged leaves the modified flag as it was.
    FMain.SetPublishedSWFAction([this] {
        // The upload target the dialog may change belongs to the project, so a change asks for a save.
        TKPProject &project = FContext.Session.Project();
        const auto target = [&project] {
            return QStringList{project.UploadAddress, project.UploadFolder, project.UploadUser, project.UploadKeyFile};
        };
        const QStringList before = target();
        FDialogs.PublishedAsSWF(project);
        if (target() != before)
            FContext.Session.SetModified(true);
    });
}

void TPublishController::preview()
{
    if (FRunning)
        return LogInfo(LogTag + QStringLiteral("A publish is running; the preview waits for its end."));
    PreparePreviewFiles(FContext.Session.Workspace(), FContext.Session.Project(), FContext.Prompt);
    LogInfo(QString());
    LogInfo(LogTag + QStringLiteral("start preview gallery"));
    Run({ExportTypeSWF, true});
}

void TPublishController::Export(const TFlashParamParser &call)
{
    if (FRunning)
        return LogInfo(LogTag + QStringLiteral("A publish is running; the export waits for its end."));
    LogInfo(QString());
    LogInfo(LogTag + QStringLiteral("start Export File"));
    const QString type = call.Text(0);
    // An unknown type throws before any dialog or run, so the project is left untouched.
    if (ExportTypeIndex(type) < 0)
        throw Exception(QStringLiteral("\"%1\" is not an export type.").arg(type));
    TKPProject &project = FContext.Session.Project();
    // A cancelled output dialog ends the request with the project's version unchanged.
    if (!FDialogs.Output(type, project))
        return;
    project.Version = ProgramVersionText(true);
    Run({type, false});
}

void TPublishController::Run(const TExportFlag &flag)
{
    const TSessionBusyScope busy(FContext.Session);
    FRunning = true;
    // The guard clears the progress target and FRunning on every exit, including an exception
    // thrown while the thread is built or started.
    const auto ended = qScopeGuard([this] {
        FMain.SetPublishProgress(nullptr, {});
        FRunning = false;
    });
    const TWorkspace &workspace = FContext.Session.Workspace();
    TJobSynchronizer &jobs = FContext.Session.Jobs();
    // A cancelled run may still be finishing its step in the same folders.
    jobs.WaitForAll();
    FExport = std::make_unique<TExportThread>(
        FContext.Session.Project(),
        TPublishFolders{workspace.Paths().InstallDir(), workspace.Folder(), workspace.Paths().StateDir()}, flag,
        &FContext.Session, ExportHooks());
    FExport->Start();
    const bool finished = FDialogs.Progress([this](QObject *dialog, std::function<void(int)> setProgress) {
        FMain.SetPublishProgress(dialog, std::move(setProgress));
    });
    FMain.SetPublishProgress(nullptr, {});
    // The run is taken out of FExport here. A finished run is released when this method returns; a
    // cancelled one that is still running is kept by the job synchronizer until its abandoned
    // future ends.
    std::unique_ptr<TExportThread> run = std::move(FExport);
    if (!finished && run->Running()) {
        LogInfo(LogTag + QStringLiteral("Publish cancelled by the user."));
        QFuture<void> done = run->Abandon();
        jobs.Adopt(std::move(done), std::move(run));
    }
}

void TPublishController::emptyGallery(const TFlashParamParser &call)
{
    const TGalleriesProj &galleries = *FContext.Session.Project().Galleries;
    const int index = call.Int(0);
    // An index outside the gallery list is shown as its one-based number, for example index 4 with
    // three galleries shows "5".
    const QString name =
        index >= 0 && index < galleries.Count() ? galleries.Items(index)->Name : QString::number(index + 1);
    FContext.Prompt.Information(EmptyGalleriesText({name}) + QStringLiteral(", please add file first."));
}

void TPublishController::selectTemplateFirst()
{
    FContext.Prompt.Information(QStringLiteral("Please select a template for your gallery."));
}
