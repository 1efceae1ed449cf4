#pragma once

#include "platform/Prompt.h"

class QWidget;

// Shows prompts as message boxes on the GUI thread; a call from a worker thread waits there
// until the user has answered. Without a parent a box belongs to the modal dialog or window in use.
class TMessageBoxPrompt : public IPrompt
{
public:
    explicit TMessageBoxPrompt(QWidget *parent = nullptr) : FParent(parent) {}

    TPromptAnswer Show(const TPromptRequest &request) override;

private:
    TPromptAnswer ShowOnGuiThread(const TPromptRequest &request);
    QWidget *Owner() const;

    QWidget *FParent;
};
