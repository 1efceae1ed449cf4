/*
 * Binds the editor's requests, the editor's notifications and the session's window messages to
 * member functions through three tables, then offers the lookups the handlers share: project,
 * working folder, galleries, the current gallery and its item count. Gallery and CurrentGallery
 * throw for an index outside the list, while HasCurrentGallery and CurrentItemCount answer without
 * throwing, so a handler can test before it looks up. Transfer files are written into the working
 * folder, which is created first when it is absent.
 */
#include "MainController.h"

#include "MainView.h"
#include "bridge/EditorBridge.h"
#include "bridge/FuncNameConst.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "session/GalleryCreation.h"
#include "session/ProjectSession.h"
#include "support/Exceptions.h"
#include "support/KPMsg.h"

#include <QDir>

using namespace FuncName;

// FContext is held by value; registration runs here, so every handler is bound once the object
// exists, and each captures this and calls into this object for as long as it is kept.
TMainController::TMainController(const TControllerContext &context) : FContext(context)
{
    RegisterRequests();
    RegisterNotifications();
    RegisterMessages();
}

void TMainController::RegisterRequests()
{
    using TRequest = void (TMainController::*)(const TFlashParamParser &);
    // Each row pairs a bridge name with the member that answers it; a new request needs only a row
    // here and a member.
    const std::pair<const char *, TRequest> requests[] = {
        {f2d_MainInitComplete, &TMainController::MainInitComplete},
        {f2d_btnAddGalleryClick, &TMainController::AddGallery},
        {f2d_btnDeleteGalleryClick, &TMainController::DeleteGallery},
        {f2d_btnGalleryPropClick, &TMainController::EditGalleryProperties},
        {btnSetAsGalleryThumbClick, &TMainController::SetAsGalleryThumb},
        {f2d_BtnAddFileClick, &TMainController::AddFiles},
        {f2d_itemAddURLClick, &TMainController::AddURLs},
        {f2d_PhotoDClick, &TMainController::EditItem},
        {f2d_ReplaceItemFile, &TMainController::ReplaceItemFile},
        {f2d_MainBtnClick, &TMainController::MainBtnClick},
        {f2d_addContentMsg, &TMainController::AddContentMessage},
        {f2d_enterMainTab, &TMainController::EnterMainTab},
        {f2d_exitMainTab, &TMainController::ExitMainTab},
    };
    // The init-capture `request = request` copies the member pointer into the lambda, because a
    // structured binding cannot be captured directly before C++20.
    for (const auto &[name, request] : requests)
        FContext.Bridge.SetHandler(
            QLatin1String(name), [this, request = request](const TFlashParamParser &call) { (this->*request)(call); });
}

void TMainController::RegisterNotifications()
{
    using TNotification = void (TMainController::*)(const QString &);
    const std::pair<const char *, TNotification> notifications[] = {
        {cmd_galleryIndexChange, &TMainController::GalleryIndexChanged},
        {cmd_pvItemChange, &TMainController::ItemListChanged},
        {cmd_pvGalleryItemChange, &TMainController::GalleryListChanged},
        {cmd_log, &TMainController::EditorLog},
        {cmd_error, &TMainController::EditorError},
    };
    for (const auto &[command, notification] : notifications)
        FContext.Bridge.SetNotificationHandler(
            QLatin1String(command),
            [this, notification = notification](const QString &argument) { (this->*notification)(argument); });
}

void TMainController::RegisterMessages()
{
    using TMessage = void (TMainController::*)(const TKPMessage &);
    // Keys are the integer message ids of KPMsg; the same init-capture pattern binds each handler
    // below.
    const std::pair<int, TMessage> messages[] = {
        {KPMsg::GalleryBackgroundChanged, &TMainController::GalleryBackgroundChanged},
        {KPMsg::MovieBackgroundChanged, &TMainController::MovieBackgroundChanged},
        {KPMsg::ItemThumbChanged, &TMainController::ItemThumbChanged},
        {KPMsg::StatusText, &TMainController::StatusText},
        {KPMsg::ItemsAdded, &TMainController::ItemsAdded},
        {KPMsg::GalleryThumbChanged, &TMainController::GalleryThumbChanged},
        {KPMsg::PublishFinished, &TMainController::PublishFinished},
        {KPMsg::PublishFailed, &TMainController::PublishFailed},
        {KPMsg::PublishProgress, &TMainController::PublishProgress},
    };
    for (const auto &[id, handler] : messages)
        FContext.Session.SetMessageHandler(
            id, [this, handler = handler](const TKPMessage &message) { (this->*handler)(message); });
}

void TMainController::MainInitComplete(const TFlashParamParser &)
{
    // When the start project fails to open, the screen keeps its empty state: no project is sent,
    // there is no first display and no player is installed.
    if (!FContext.View.OpenStartProject())
        return;
    // The project goes to the editor before the first-display call, so the screen has data when it
    // first shows.
    SendProjectToEditor();
    FContext.Bridge.Call(QLatin1String(d2f_firstDisplayFlash));
    FContext.Session.InstallEditorPlayer();
}

void TMainController::SendProjectToEditor()
{
    // The whole project travels as one XML text argument.
    FContext.Bridge.Call(QLatin1String(d2f_LoadProject), {Project().GetXMLText()});
}

TKPProject &TMainController::Project() const
{
    return FContext.Session.Project();
}

QString TMainController::WorkingFolder() const
{
    return FContext.Session.Workspace().Folder();
}

TGalleryProj &TMainController::Gallery(int index) const
{
    const int count = Project().Galleries->Count();
    // With 3 galleries, indexes 0 to 2 pass; 3 or -1 throws "There is no gallery 3: the project
    // has 3 galleries."
    if (index < 0 || index >= count)
        throw Exception(QStringLiteral("There is no gallery %1: the project has %2 galleries.").arg(index).arg(count));
    return *Project().Galleries->Items(index);
}

TGalleryProj &TMainController::CurrentGallery() const
{
    // Throws through Gallery when the session's index is outside the list, for example -1.
    return Gallery(FContext.Session.CurrentGalleryIndex());
}

bool TMainController::HasCurrentGallery() const
{
    const int index = FContext.Session.CurrentGalleryIndex();
    // The same range test as Gallery, without the exception.
    return index >= 0 && index < Project().Galleries->Count();
}

int TMainController::CurrentItemCount() const
{
    // 0 when there is no current gallery, so the count can be shown at any time.
    return HasCurrentGallery() ? CurrentGallery().Contents->Count() : 0;
}

void TMainController::RefreshItemCount()
{
    // The text comes from PhotoInfoText, for example "3 files added"; the count's visibility is
    // left unchanged.
    FContext.View.SetPhotoInfoText(PhotoInfoText(CurrentItemCount()));
}

QString TMainController::WriteTransferFile(const QString &name, const QString &text) const
{
    // QDir::mkpath also returns true when the folder already exists, so only a real failure to
    // create it throws.
    if (!QDir().mkpath(WorkingFolder()))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(WorkingFolder()));
    // The target depends only on the name, so every call with the same name writes to the same
    // path in the workspace.
    const QString file = FContext.Session.Workspace().Target(name);
    SaveUnicodeText(text, file);
    return file;
}
