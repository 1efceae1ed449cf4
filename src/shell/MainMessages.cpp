// The window messages that workers and dialogs send to the project session.
#include "MainController.h"
#include "MainView.h"
#include "bridge/EditorBridge.h"
#include "bridge/FuncNameConst.h"
#include "desktop/ShellOperations.h"
#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "platform/Prompt.h"
#include "publish/ExportThread.h"
#include "publish/OutputFolder.h"
#include "session/ProjectSession.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"

#include <QHash>

using namespace FuncName;

namespace {
// Export type codes of the publish messages.
enum TExportCode { ExportSWF = 0, ExportEXE = 1, ExportZIP = 2, ExportHTML = 3, ExportEMAIL = 4, ExportSCR = 5 };

// Replaces the part after the last dot or appends the extension: "out/movie.swf" with ".zip" gives
// "out/movie.zip", while "out.d/movie" has its dot at 3, before the slash at 5, so it gives
// "out.d/movie.zip".
QString WithExtension(const QString &file, const QString &extension)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // With no slash, lastIndexOf returns -1, so any dot counts as an extension; with no dot both
    // sides are -1 and the test is false.
    const bool hasExtension = dot > file.lastIndexOf(QLatin1Char('/'));
    return (hasExtension ? file.left(dot) : file) + extension;
}
} // namespace

void TMainController::GalleryBackgroundChanged(const TKPMessage &message)
{
    // WParam carries the gallery index; Gallery throws when it is outside the list.
    const int index = int(message.WParam);
    FContext.Bridge.Call(QLatin1String(d2f_galleryBackgroundChange), {index, Gallery(index).Background->GetXMLText()});
}

void TMainController::MovieBackgroundChanged(const TKPMessage &)
{
    FContext.Bridge.Call(QLatin1String(d2f_swfBackgroundChange), {Project().Background->GetXMLText()});
}

void TMainController::ItemThumbChanged(const TKPMessage &message)
{
    // Both message parameters go to the editor unchanged, narrowed to int.
    FContext.Bridge.Call(QLatin1String(d2f_ItemThumbChange), {int(message.WParam), int(message.LParam)});
}

void TMainController::StatusText(const TKPMessage &message)
{
    FContext.View.SetPhotoInfoText(message.Text);
}

void TMainController::ItemsAdded(const TKPMessage &)
{
    // The editor receives the whole project again with the current gallery index, then the status
    // count is refreshed.
    FContext.Bridge.Call(QLatin1String(d2f_BtnAddFileClick),
                         {Project().GetXMLText(), FContext.Session.CurrentGalleryIndex()});
    RefreshItemCount();
}

void TMainController::GalleryThumbChanged(const TKPMessage &message)
{
    FContext.Bridge.Call(QLatin1String(d2f_setAsGalleryThumb), {FContext.Session.CurrentGalleryIndex(), message.Text});
}

void TMainController::SetPublishProgress(QObject *dialog, std::function<void(int)> setProgress)
{
    // A QPointer turns null when the dialog is destroyed, which is how the publish handlers below
    // tell a closed dialog from a running one.
    FPublishDialog = dialog;
    FSetPublishProgress = std::move(setProgress);
}

// The end of a run whose progress dialog has closed (a cancel) is ignored.
void TMainController::PublishFinished(const TKPMessage &message)
{
    if (!FPublishDialog)
        return;
    // The dialog hears of the end first, before any prompt is shown.
    PostKPMessage(FPublishDialog, KPMsg::PublishFinished, 0, 0);
    LogInfo(LogTag + QStringLiteral("Export Finish."));
    LogInfo(QString());
    // A nonzero WParam takes the preview path: the editor gets the export file and the workspace's
    // gallery.xml, and there is no left-out notice and no shown result.
    if (message.WParam != 0) {
        FContext.Bridge.Call(QLatin1String(d2f_PreviewPublishEnd),
                             {Project().ExportFile, FContext.Session.Workspace().File(QStringLiteral("gallery.xml"))});
        return;
    }
    // The publish left out the items it could not read; the user learns which before the result.
    const QList<TLeftOutItem> leftOut = MissingItems(Project(), FContext.Session.Workspace().Folder());
    if (!leftOut.isEmpty())
        FContext.Prompt.Information(LeftOutItemsText(leftOut, ItemCount(Project())));
    // LParam carries the export type code.
    ShowPublishedFile(int(message.LParam));
}

void TMainController::ShowPublishedFile(int exportType)
{
    const QString exportFile = Project().ExportFile;
    switch (exportType) {
    case ExportSWF:
        // Without an action set through SetPublishedSWFAction, a movie publish ends with nothing
        // shown.
        if (FPublishedSWF)
            FPublishedSWF();
        return;
    case ExportEMAIL: {
        // The mail carries the archive made beside the movie and is about the project.
        const QString project = ProjectName(Project().ProjectFileName);
        // An untitled project, whose name is empty, gets DefaultMailSubject as the subject.
        SendMailWithAttachments(project.isEmpty() ? DefaultMailSubject : project,
                                {WithExtension(exportFile, QStringLiteral(".zip"))}, FContext.Shell, FContext.Prompt);
        return;
    }
    default:
        break;
    }
    // SWF and EMAIL have already returned; this table covers the remaining codes, and any other
    // code, for example 7, is only logged.
    static const QHash<int, QString> extensions{{ExportEXE, QStringLiteral(".exe")},
                                                {ExportZIP, QStringLiteral(".zip")},
                                                {ExportHTML, QStringLiteral(".html")},
                                                {ExportSCR, QStringLiteral(".scr")}};
    if (!extensions.contains(exportType))
        return LogError(QStringLiteral("%1 Unknown export type %2").arg(LogTag).arg(exportType));
    const TPromptAnswer answer = FContext.Prompt.Show(
        {TPromptKind::Information, InformationCaption,
         QStringLiteral("Published successfully, Click \"OK\" to open the folder of the generated file."),
         TPromptButtons::OkCancel});
    // On Cancel the folder is not opened.
    if (answer == TPromptAnswer::Ok)
        OpenFolderSelecting(WithExtension(exportFile, extensions.value(exportType)), FContext.Shell);
}

// A failure closes the progress dialog like a cancel, then tells why; a cancel needs no telling.
void TMainController::PublishFailed(const TKPMessage &message)
{
    if (!FPublishDialog)
        return;
    PostKPMessage(FPublishDialog, KPMsg::PublishFailed, 0, 0);
    // No box appears when the failure carries no text or carries exactly CancelledFailureText.
    if (message.HasText && message.Text != CancelledFailureText)
        FContext.Prompt.Show({TPromptKind::Error, ErrorCaption, message.Text, TPromptButtons::Ok});
}

void TMainController::PublishProgress(const TKPMessage &message)
{
    // Progress is forwarded only while the dialog lives and a setter was given; LParam holds the
    // percent.
    if (FPublishDialog && FSetPublishProgress)
        FSetPublishProgress(int(message.LParam));
}
