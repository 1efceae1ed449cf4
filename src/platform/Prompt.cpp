/*
 * Shortcuts that each build one request with a fixed kind, caption and buttons and hand it to the
 * implementation's Show.
 */
#include "Prompt.h"

void IPrompt::Message(const QString &text)
{
    Show({TPromptKind::Plain, QString(), text, TPromptButtons::Ok});
}

void IPrompt::Information(const QString &text)
{
    Show({TPromptKind::Information, InformationCaption, text, TPromptButtons::Ok});
}

void IPrompt::Error(const QString &text)
{
    Show({TPromptKind::Error, ErrorCaption, text, TPromptButtons::Ok});
}

TPromptAnswer IPrompt::Question(const QString &text, TPromptButtons buttons)
{
    // Questions use the Information caption.
    return Show({TPromptKind::Question, InformationCaption, text, buttons});
}
