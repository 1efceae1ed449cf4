#pragma once

#include "platform/Prompt.h"

#include <QList>
#include <QStringList>
#include <deque>

// Keeps every message it is asked to show and answers from a queue (Ok / the first button when empty).
// Stands in for the message boxes in tests and headless runs.
class TRecordingPrompt : public IPrompt
{
public:
    TPromptAnswer Show(const TPromptRequest &request) override
    {
        FRequests.append(request);
        if (!FAnswers.empty()) {
            const TPromptAnswer answer = FAnswers.front();
            FAnswers.pop_front();
            return answer;
        }
        return request.Buttons == TPromptButtons::YesNo || request.Buttons == TPromptButtons::YesNoCancel
                   ? TPromptAnswer::Yes
                   : TPromptAnswer::Ok;
    }

    void QueueAnswer(TPromptAnswer answer) { FAnswers.push_back(answer); }
    const QList<TPromptRequest> &Requests() const { return FRequests; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto &request : FRequests)
            texts << request.Text;
        return texts;
    }

private:
    QList<TPromptRequest> FRequests;
    std::deque<TPromptAnswer> FAnswers;
};
