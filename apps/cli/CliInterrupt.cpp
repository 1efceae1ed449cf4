/*
 * Tracks stop signals for CLI commands. A scope installs one handler for SIGINT, SIGTERM and
 * SIGHUP that records the first signal in an atomic, and restores the previous handlers when it
 * ends. The query functions read that value, and TCliInterruptWatch reads it from a timer.
 */
#include "CliInterrupt.h"

#include <array>
#include <atomic>
#include <csignal>
#include <signal.h>

namespace {
constexpr std::array StopSignals{SIGINT, SIGTERM, SIGHUP};
std::atomic<int> Received{0};
std::array<struct sigaction, StopSignals.size()> Previous{};
} // namespace

TCliInterruptScope::TCliInterruptScope()
{
    Received = 0;
    struct sigaction request
    {
    };
    request.sa_handler = [](int signal) {
        int none = 0;
        // Only the first signal is kept, because the exchange succeeds only while Received is
        // still 0.
        Received.compare_exchange_strong(none, signal);
    };
    // SA_RESETHAND restores the default action after one delivery, so a second signal of the same
    // kind ends the process.
    request.sa_flags = SA_RESETHAND;
    sigemptyset(&request.sa_mask);
    for (std::size_t i = 0; i < StopSignals.size(); ++i)
        sigaction(StopSignals[i], &request, &Previous[i]);
}

TCliInterruptScope::~TCliInterruptScope()
{
    for (std::size_t i = 0; i < StopSignals.size(); ++i)
        sigaction(StopSignals[i], &Previous[i], nullptr);
}

bool CliInterrupted()
{
    return Received != 0;
}

int CliInterruptSignal()
{
    return Received;
}

void CheckCliInterrupt()
{
    if (CliInterrupted())
        throw ECliCancelled();
}

TCliInterruptWatch::TCliInterruptWatch(std::function<void()> stop)
{
    QObject::connect(&FPoll, &QTimer::timeout, [this, stop = std::move(stop)] {
        if (!CliInterrupted())
            return;
        FPoll.stop();
        stop();
    });
    // Polls every 50 ms, so it fires only while the event loop runs.
    FPoll.start(50);
}
