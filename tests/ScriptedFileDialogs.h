#pragma once

#include "desktop/FileDialogs.h"

#include <QList>
#include <QStringList>
#include <deque>

// Answers each open-file dialog from a queue (cancel when empty) and keeps the requests.
struct TScriptedFileDialogs : IFileDialogs
{
    QList<TOpenFileRequest> Requests;
    std::deque<QStringList> Answers;
    QStringList OpenFiles(const TOpenFileRequest &request) override
    {
        Requests << request;
        if (Answers.empty())
            return {};
        const QStringList answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};
