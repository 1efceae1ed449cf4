/*
 * Owns the open project for as long as it is edited, and sets up and tears down what it depends
 * on. The constructor builds the working folder before the fresh project is saved into it and its
 * defaults applied; the destructor waits for let-go jobs before removing that folder. Window
 * messages arrive as Qt events and are dispatched by type to handlers registered with
 * SetMessageHandler. TSessionBusyScope counts users of the project and signals when the last one
 * leaves.
 */
#include "ProjectSession.h"

#include "GalleryNameRepair.h"
#include "ProjectStartValues.h"
#include "model/KPProject.h"
#include "platform/InstallationFiles.h"
#include "platform/Prompt.h"
#include "publish/MiniTemplate.h"
#include "support/AppConfig.h"
#include "support/ErrorText.h"
#include "support/FFmpegLogHook.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"

TProjectSession::TProjectSession(const TAppPaths &paths, const TUserFolders &userFolders, IPrompt &prompt,
                                 QObject *parent)
    : QObject(parent), FUserFolders(userFolders), FPrompt(prompt), FWorkspace(paths)
{
    // The folder must exist before the untitled project is saved into it.
    FWorkspace.CreateFolder();
    PrepareWorkingFolders();
    FProject = std::make_unique<TKPProject>();
    FProject->SaveToFile(FWorkspace.UntitledProjectFile());
    // Needs the fresh project; it resets the current gallery, installs the default preloader and
    // writes its XML.
    ApplyProjectDefaults();
    // Held by pointer; the destructor releases it through TConfig::Free.
    FConfig = &TConfig::Load(paths.ConfigFile(), DefaultConfigValues(paths, userFolders));
    // Attached only when a log exists; the destructor detaches it either way.
    if (TZelLog *log = TZelLog::Instance())
        AttachFFmpegLogHook(log);
}

TProjectSession::~TProjectSession()
{
    // Jobs still running may use the working folder, so they end before it is removed. A failed
    // removal is only logged.
    FJobs.WaitForAll();
    if (!FWorkspace.Remove())
        LogError(LogTag + QStringLiteral(": Cannot delete the working folder \"%1\"").arg(FWorkspace.Folder()));
    TConfig::Free();
    FMiniTemplate.reset();
    FProject.reset();
    DetachFFmpegLogHook();
}

void TProjectSession::PrepareForEditing()
{
    CreateUserFolders(FUserFolders);
    FMiniTemplate = std::make_unique<TMiniTemplate>(Paths().Install(InstallationFiles::MiniList));
    ExtractPlayerMovies();
}

void TProjectSession::ReplaceProject(std::unique_ptr<TKPProject> project)
{
    // Names are repaired before the incoming project takes the place of the current one. When
    // nothing was renamed, SetModified(false) makes it start unmodified.
    const std::vector<TGalleryRenaming> renamings = RepairGalleryNames(*project);
    FProject = std::move(project);
    // The renamed galleries differ from the file until it is saved.
    SetModified(!renamings.empty());
    if (!renamings.empty())
        FPrompt.Information(GalleryRenamingMessage(renamings));
    // The old project's gallery choice means nothing in the new one.
    FCurrentGalleryIndex = 0;
}

void TProjectSession::SetModified(bool modified)
{
    // ModifiedChanged is emitted only on a real change.
    if (modified == FModified)
        return;
    FModified = modified;
    emit ModifiedChanged(modified);
}

void TProjectSession::PrepareWorkingFolders()
{
    FWorkspace.PrepareWorkingFolders();
}

void TProjectSession::ExtractPlayerMovies()
{
    FWorkspace.ExtractPlayerMovies();
}

void TProjectSession::InstallEditorPlayer()
{
    FWorkspace.InstallEditorPlayer();
}

void TProjectSession::ApplyProjectDefaults()
{
    FCurrentGalleryIndex = 0;
    SetStartValues(*FProject, Paths());
    FWorkspace.InstallDefaultPreloader();
    WritePreloaderXml();
}

void TProjectSession::WritePreloaderXml()
{
    FWorkspace.WritePreloaderXml(*FProject->Preloader);
}

void TProjectSession::ResetWorkspace()
{
    // Same order as the destructor: jobs first, then the folder.
    FJobs.WaitForAll();
    FWorkspace.Reset();
}

void TProjectSession::SetMessageHandler(int id, TMessageHandler handler)
{
    FMessageHandlers.insert(id, std::move(handler));
}

bool TProjectSession::event(QEvent *event)
{
    // The event type is the message id. An event with no handler, or one that is not a TKPMessage,
    // goes to QObject as usual.
    const auto handler = FMessageHandlers.constFind(int(event->type()));
    auto *message = dynamic_cast<TKPMessage *>(event);
    if (handler == FMessageHandlers.constEnd() || !message)
        return QObject::event(event);
    QString failure;
    // Only std::exception and its subclasses are caught. The text comes from CurrentErrorText, and
    // a failure with empty text is neither logged nor shown.
    try {
        (*handler)(*message);
    } catch (const std::exception &) {
        failure = CurrentErrorText();
    }
    if (!failure.isEmpty()) {
        LogError(QStringLiteral("%1 %2").arg(LogTag, failure));
        FPrompt.Error(failure);
    }
    // A message with a handler counts as handled even when the handler failed.
    return true;
}

TSessionBusyScope::TSessionBusyScope(TProjectSession &session) : FSession(session)
{
    ++FSession.FBusyCount;
}

TSessionBusyScope::~TSessionBusyScope()
{
    // With nested scopes BusyEnded is emitted once, when the count returns to zero.
    if (--FSession.FBusyCount == 0)
        emit FSession.BusyEnded();
}
