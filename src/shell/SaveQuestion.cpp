/*
 * Asks whether to save a modified project and maps the answer to leaving it; an unset save
 * callback counts as a failed save.
 */
#include "SaveQuestion.h"

#include "platform/Prompt.h"

bool MayLeaveProject(IPrompt &prompt, bool modified, const std::function<bool()> &save)
{
    if (!modified)
        return true;
    switch (prompt.Question(QStringLiteral("Do you want to save the project?"))) {
    case TPromptAnswer::Yes:
        return save && save();
    case TPromptAnswer::No:
        return true;
    default:
        return false;
    }
}
