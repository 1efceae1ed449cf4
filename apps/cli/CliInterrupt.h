#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Ctrl+C for a command whose jobs can stop: while a scope lives, the first Ctrl+C only marks the request,
// which the command's jobs take at their next step; a second one ends the program at once.
class TCliInterruptScope
{
public:
    TCliInterruptScope();
    ~TCliInterruptScope();
    TCliInterruptScope(const TCliInterruptScope &) = delete;
    TCliInterruptScope &operator=(const TCliInterruptScope &) = delete;
};

// True once Ctrl+C was pressed inside a scope.
bool CliInterrupted();
// Raises ECliCancelled when Ctrl+C was pressed.
void CheckCliInterrupt();

// Calls `stop` once, as soon as Ctrl+C is seen, while the caller serves events.
class TCliInterruptWatch
{
public:
    explicit TCliInterruptWatch(std::function<void()> stop);

private:
    QTimer FPoll;
};

// The end of a command that the user cancelled: main says "Operation was cancelled." and exits with 130.
class ECliCancelled : public std::exception
{
};
