#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Ctrl+C, SIGTERM and SIGHUP for a command whose jobs can stop: while a scope lives, the first of them only marks
// the request, which the command's jobs take at their next step, so the run removes what it made on the way out; a
// second one of the same kind ends the program at once.
class TCliInterruptScope
{
public:
    TCliInterruptScope();
    ~TCliInterruptScope();
    TCliInterruptScope(const TCliInterruptScope &) = delete;
    TCliInterruptScope &operator=(const TCliInterruptScope &) = delete;
};

// True once a stop signal arrived inside a scope.
bool CliInterrupted();
// The signal that asked for the stop; 0 before one did.
int CliInterruptSignal();
// Raises ECliCancelled when a stop signal arrived.
void CheckCliInterrupt();

// Calls `stop` once, as soon as a stop signal is seen, while the caller serves events.
class TCliInterruptWatch
{
public:
    explicit TCliInterruptWatch(std::function<void()> stop);

private:
    QTimer FPoll;
};

// The end of a command that the user cancelled: main says "Operation was cancelled." and exits with 128 plus the
// signal's number (130 for Ctrl+C).
class ECliCancelled : public std::exception
{
};
