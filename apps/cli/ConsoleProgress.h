#pragma once

#include <QString>

// A one-line progress bar on stderr, redrawn in place on a terminal and printed in steps otherwise.
class TConsoleProgress
{
public:
    explicit TConsoleProgress(QString label);
    ~TConsoleProgress();

    void Update(int percent, const QString &detail = {});
    void Finish();

private:
    QString FLabel;
    int FLastPercent = -1;
    bool FIsTerminal;
    bool FFinished = false;
};
