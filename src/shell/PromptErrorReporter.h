#pragma once

#include "bridge/ErrorReporter.h"
#include "platform/Prompt.h"

// Shows the failure of an editor request in an "Error" box; the program goes on.
class TPromptErrorReporter : public IErrorReporter
{
public:
    explicit TPromptErrorReporter(IPrompt &prompt) : FPrompt(prompt) {}
    void ReportError(const QString &message) override { FPrompt.Error(message); }

private:
    IPrompt &FPrompt;
};
