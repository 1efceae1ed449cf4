#include "LoadMessages.h"

#include "platform/Prompt.h"
#include "support/KPMsg.h"

TLoadEvents LoadMessages(QObject *dialog, IPrompt &prompt)
{
    TLoadEvents events;
    events.Status = [dialog](int id, int wParam, int, const QString &text) { PostKPMessage(dialog, id, text, wParam); };
    events.Progress = [dialog](int percent) { PostKPMessage(dialog, KPMsg::LoadProgress, percent); };
    events.Information = [&prompt](const QString &text) { prompt.Information(text); };
    events.Finished = [dialog](TLoadEnd end, const QString &error) {
        if (end == TLoadEnd::Finished || end == TLoadEnd::LostFile)
            PostKPMessage(dialog, KPMsg::LoadFinished, end == TLoadEnd::Finished ? 0 : 1);
        else if (end == TLoadEnd::Failed)
            PostKPMessage(dialog, KPMsg::LoadFailed, error);
    };
    return events;
}
