#include "CliInterrupt.h"

#include <atomic>
#include <csignal>
#include <signal.h>

namespace {
std::atomic<bool> Interrupted{false};
struct sigaction Previous
{
};
} // namespace

TCliInterruptScope::TCliInterruptScope()
{
    Interrupted = false;
    struct sigaction request
    {
    };
    request.sa_handler = [](int) { Interrupted = true; };
    request.sa_flags = SA_RESETHAND;
    sigemptyset(&request.sa_mask);
    sigaction(SIGINT, &request, &Previous);
}

TCliInterruptScope::~TCliInterruptScope()
{
    sigaction(SIGINT, &Previous, nullptr);
}

bool CliInterrupted()
{
    return Interrupted;
}

void CheckCliInterrupt()
{
    if (Interrupted)
        throw ECliCancelled();
}

TCliInterruptWatch::TCliInterruptWatch(std::function<void()> stop)
{
    QObject::connect(&FPoll, &QTimer::timeout, [this, stop = std::move(stop)] {
        if (!Interrupted)
            return;
        FPoll.stop();
        stop();
    });
    FPoll.start(50);
}
