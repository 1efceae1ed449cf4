/*
 * Routes the editor screen's requests and notifications to host handlers, and sends host requests
 * to the screen. FlashCall only queues the request text and schedules DispatchNext on a
 * one-millisecond single-shot timer. DispatchNext takes the oldest queued request, parses it,
 * matches its name against the call table, runs the modified hook for rows that change the
 * project, and then runs the registered handler. FSCommand runs notification handlers at once. On
 * both paths a thrown exception is logged and passed to the error reporter, so a failing request
 * does not stop the ones queued behind it.
 */
#include "EditorBridge.h"

#include "ErrorReporter.h"
#include "FuncNameConst.h"
#include "support/ZelLog.h"

#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>

using namespace FuncName;

namespace {
// Order matters: MatchRow takes the first row whose name matches exactly, and the last row doubles
// as the fallback for unknown names. Moving another row to the end would change which handler
// unknown requests reach. The second field decides whether the modified hook runs.
constexpr std::array<TEditorCallRow, 33> EditorCalls{{
    {f2d_MainInitComplete, false},
    {f2d_btnAddGalleryClick, true},
    {f2d_btnDeleteGalleryClick, true},
    {f2d_BtnAddFileClick, true},
    {f2d_MainBtnClick, false},
    {f2d_cbbTemplateChange, false},
    {f2d_selectedTemplate, true},
    {f2d_enterTemplateTab, false},
    {f2d_pcStyleChange, true},
    {f2d_btnGalleryMusicClick, true},
    {f2d_btnSWFMusicClick, true},
    {f2d_PhotoDClick, true},
    {f2d_ReplaceItemFile, true},
    {f2d_loadKPFrameComplete, false},
    {f2d_Export, false},
    {f2d_btnGalleryBackgroundClick, true},
    {f2d_btnSWFBackgroundClick, true},
    {f2d_btnGalleryPropClick, true},
    {btnSetAsGalleryThumbClick, true},
    {f2d_btnTemplateSettingClick, true},
    {f2d_emptyGallery, false},
    {f2d_addContentMsg, false},
    {f2d_selectTemplateFirst, false},
    {f2d_itemAddURLClick, true},
    {f2d_preview, false},
    {f2d_reqLoadPreloaderResource, false},
    {f2d_selectedPreloader, true},
    {f2d_reqBrowseLogoFile, true},
    {f2d_logoChange, true},
    {f2d_loadDefaultTemplate, false},
    {f2d_enterMainTab, false},
    {f2d_exitMainTab, false},
    {f2d_reqLoadTemplateCategory, false},
}};

// Requests outside the table are answered with the template categories.
const TEditorCallRow &FallbackRow()
{
    // An unknown request such as "f2d_foo" gets this row, so it runs no modified hook. It reaches
    // the template-category handler with a call whose Name() is still "f2d_foo".
    return EditorCalls.back();
}

// SetNotificationHandler and FSCommand accept only these five commands, compared exactly and with
// letter case.
constexpr std::array<const char *, 5> NotificationCommands{cmd_log, cmd_error, cmd_galleryIndexChange, cmd_pvItemChange,
                                                           cmd_pvGalleryItemChange};

bool IsNotificationCommand(const QString &command)
{
    return std::any_of(NotificationCommands.begin(), NotificationCommands.end(),
                       [&](const char *known) { return command == QLatin1String(known); });
}

constexpr std::chrono::milliseconds DispatchDelay{1};

void LogNotAvailable(const QString &name)
{
    LogInfo(QStringLiteral("%1 %2: this action is not available yet.").arg(LogTag, name));
}
} // namespace

TEditorBridge::TEditorBridge(QObject *parent) : QObject(parent)
{
}

std::span<const TEditorCallRow> TEditorBridge::CallTable()
{
    return EditorCalls;
}

// A second registration for the same name replaces the first, because QHash::insert overwrites.
void TEditorBridge::SetHandler(const QString &name, THandler handler)
{
    const bool known = std::any_of(EditorCalls.begin(), EditorCalls.end(),
                                   [&](const TEditorCallRow &row) { return name == QLatin1String(row.Name); });
    // An unknown name throws here rather than leaving a handler that no request could reach.
    if (!known)
        throw EFlashParamError(QStringLiteral("%1 is not an editor request.").arg(name));
    FHandlers.insert(name, std::move(handler));
}

void TEditorBridge::SetNotificationHandler(const QString &command, TNotificationHandler handler)
{
    if (!IsNotificationCommand(command))
        throw EFlashParamError(QStringLiteral("%1 is not an editor notification.").arg(command));
    FNotificationHandlers.insert(command, std::move(handler));
}

void TEditorBridge::Call(const QString &name, const QList<TCallArg> &arguments)
{
    const QString request = BuildRequest(name, arguments);
    // Unlike dispatched requests, failures here are not caught and reported; they go to the
    // caller.
    if (!FScreen)
        throw Exception(QStringLiteral("The editor screen is not available for %1.").arg(name));
    FScreen->CallFunction(request);
}

void TEditorBridge::FlashCall(const QString &request)
{
    // Each FlashCall adds its own timer, so three queued requests schedule three DispatchNext
    // runs, each taking one request in arrival order.
    FPending.push_back(request);
    QTimer::singleShot(DispatchDelay, this, &TEditorBridge::DispatchNext);
}

void TEditorBridge::DispatchNext()
{
    // An empty queue returns quietly.
    if (FPending.empty())
        return;
    // The request is copied and removed before its handler runs. A handler that causes another
    // FlashCall appends behind it, and a handler that throws does not leave its request queued.
    const QString request = FPending.front();
    FPending.pop_front();
    try {
        Dispatch(request);
    } catch (const Exception &error) {
        ReportFailure(error.Message());
    } catch (const std::exception &error) {
        ReportFailure(QString::fromLocal8Bit(error.what()));
    }
}

void TEditorBridge::Dispatch(const QString &request)
{
    const TFlashParamParser call(request);
    const TEditorCallRow &row = MatchRow(call.Name());
    // The hook runs before the handler lookup, so it also runs when no handler is registered or
    // when the handler later throws.
    if (row.Modified && FModifiedHook)
        FModifiedHook();
    // The lookup uses the row's name, not the request's, which is how unknown requests reach the
    // fallback handler.
    const auto handler = FHandlers.constFind(QLatin1String(row.Name));
    if (handler == FHandlers.constEnd())
        return LogNotAvailable(QLatin1String(row.Name));
    (*handler)(call);
}

const TEditorCallRow &TEditorBridge::MatchRow(const QString &name) const
{
    const auto row = std::find_if(EditorCalls.begin(), EditorCalls.end(),
                                  [&](const TEditorCallRow &row) { return name == QLatin1String(row.Name); });
    return row != EditorCalls.end() ? *row : FallbackRow();
}

void TEditorBridge::FSCommand(const QString &command, const QString &argument)
{
    // Unknown notifications are only logged, never sent to the error reporter.
    if (!IsNotificationCommand(command))
        return LogInfo(QStringLiteral("%1 Unknown editor notification: %2").arg(LogTag, command));
    const auto handler = FNotificationHandlers.constFind(command);
    if (handler == FNotificationHandlers.constEnd())
        return LogNotAvailable(command);
    // Unlike requests, notifications are handled synchronously inside the screen's call.
    try {
        (*handler)(argument);
    } catch (const Exception &error) {
        ReportFailure(error.Message());
    } catch (const std::exception &error) {
        ReportFailure(QString::fromLocal8Bit(error.what()));
    }
}

void TEditorBridge::ReportFailure(const QString &message) const
{
    LogError(QStringLiteral("%1 %2").arg(LogTag, message));
    // Without a reporter, failures go only to the log.
    if (FErrorReporter)
        FErrorReporter->ReportError(message);
}
