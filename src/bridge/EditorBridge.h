#pragma once

#include "CallArg.h"
#include "EditorChannel.h"
#include "FlashParamHandler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <deque>
#include <functional>
#include <span>

class IErrorReporter;

// One row of the table of editor requests: its name and whether it marks the project modified.
struct TEditorCallRow
{
    const char *Name;
    bool Modified;
};

// Host side of the editor bridge. Editor requests are queued and dispatched one by one in a later
// turn of the event loop, so a handler may open modal dialogs and call back into the screen freely.
// The main window fills the handler table; a failure ends its call and goes to the error reporter.
class TEditorBridge : public QObject, public IEditorHost
{
    Q_OBJECT
public:
    using THandler = std::function<void(const TFlashParamParser &call)>;
    using TNotificationHandler = std::function<void(const QString &argument)>;

    explicit TEditorBridge(QObject *parent = nullptr);

    // The editor requests in the order they are matched.
    static std::span<const TEditorCallRow> CallTable();

    void SetScreen(IEditorCallEntry *screen) { FScreen = screen; }
    void SetErrorReporter(IErrorReporter *reporter) { FErrorReporter = reporter; }
    // Runs before the action of every request that changes the project.
    void SetModifiedHook(std::function<void()> hook) { FModifiedHook = std::move(hook); }
    // `name` must be a row of the call table.
    void SetHandler(const QString &name, THandler handler);
    // `command` must be one of the screen's notification commands.
    void SetNotificationHandler(const QString &command, TNotificationHandler handler);

    // Sends a request to the editor screen and returns once the screen has handled it.
    void Call(const QString &name, const QList<TCallArg> &arguments = {});

    void FlashCall(const QString &request) override;
    void FSCommand(const QString &command, const QString &argument) override;

private:
    void DispatchNext();
    void Dispatch(const QString &request);
    const TEditorCallRow &MatchRow(const QString &name) const;
    void ReportFailure(const QString &message) const;

    IEditorCallEntry *FScreen = nullptr;
    IErrorReporter *FErrorReporter = nullptr;
    std::function<void()> FModifiedHook;
    QHash<QString, THandler> FHandlers;
    QHash<QString, TNotificationHandler> FNotificationHandlers;
    std::deque<QString> FPending;
};
