/*
 * Builds the load's event handlers for a dialog: each one turns a report from the load into a
 * message posted to the dialog or a call queued on it, so the dialog handles them in its own event
 * loop.
 */
#include "LoadMessages.h"

#include "platform/Prompt.h"
#include "support/KPMsg.h"

#include <QObject>

TLoadEvents LoadMessages(QObject *dialog, IPrompt &prompt)
{
    TLoadEvents events;
    events.Status = [dialog](int id, int wParam, int, const QString &text) { PostKPMessage(dialog, id, text, wParam); };
    events.Progress = [dialog](int percent) { PostKPMessage(dialog, KPMsg::LoadProgress, percent); };
    // Shown from the dialog's own loop, after the handler that reported it.
    events.Information = [dialog, &prompt](const QString &text) {
        // The prompt is held by reference, so it must outlive every call still queued on the
        // dialog.
        QMetaObject::invokeMethod(
            dialog, [&prompt, text] { prompt.Information(text); }, Qt::QueuedConnection);
    };
    events.Finished = [dialog](TLoadEnd end, const QString &error) {
        // A lost file still counts as finished, with 1 as the message's parameter where a full
        // finish sends 0; any other end posts nothing.
        if (end == TLoadEnd::Finished || end == TLoadEnd::LostFile)
            PostKPMessage(dialog, KPMsg::LoadFinished, end == TLoadEnd::Finished ? 0 : 1);
        else if (end == TLoadEnd::Failed)
            PostKPMessage(dialog, KPMsg::LoadFailed, error);
    };
    return events;
}
