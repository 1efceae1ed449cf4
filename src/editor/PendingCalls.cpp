/*
 * Keeps a queue of work, each entry tagged with the part it waits for and a readiness test.
 * RunWhenReady runs the work at once only when no older entry for that part waits and the part is
 * ready; otherwise it queues the work and starts the timer, whose ticks call Retry. Retry runs
 * ready entries in order and reports thrown errors through failed.
 */
#include "PendingCalls.h"

#include "support/Exceptions.h"

#include <QStringList>
#include <algorithm>

namespace {
constexpr int RetryInterval = 100;
}

TPendingCalls::TPendingCalls(QObject *parent) : QObject(parent)
{
    FTimer.setInterval(RetryInterval);
    connect(&FTimer, &QTimer::timeout, this, &TPendingCalls::Retry);
}

void TPendingCalls::RunWhenReady(const QString &part, TReady ready, TWork work)
{
    // Lets older waiters run first, so a new call cannot overtake queued work for the same part.
    Retry();
    const bool partWaits =
        std::any_of(FWaiting.begin(), FWaiting.end(), [&](const TWaiting &waiting) { return waiting.Part == part; });
    // Work run directly here is not guarded: its exceptions reach the caller instead of the failed
    // signal.
    if (!partWaits && ready())
        return work();
    FWaiting.push_back({part, std::move(ready), std::move(work)});
    FTimer.start();
}

void TPendingCalls::Drop(const QString &part)
{
    std::erase_if(FWaiting, [&](const TWaiting &waiting) { return waiting.Part == part; });
    if (FWaiting.empty())
        FTimer.stop();
}

void TPendingCalls::Retry()
{
    // Work may call RunWhenReady, which calls Retry again; this flag stops that nested pass.
    if (FRetrying)
        return;
    FRetrying = true;
    QStringList blocked;
    for (std::size_t i = 0; i < FWaiting.size();) {
        TWaiting &waiting = FWaiting[i];
        // Once one entry of a part is not ready, every later entry of that part is skipped in this
        // pass, so a part's work never runs out of arrival order.
        if (blocked.contains(waiting.Part) || !waiting.Ready()) {
            blocked << waiting.Part;
            ++i;
            continue;
        }
        // The work is moved out before erasing the entry, because the work may add entries and the
        // reference would no longer be valid; i stays put since the next entry moves into slot i.
        const TWork work = std::move(waiting.Work);
        FWaiting.erase(FWaiting.begin() + i);
        RunGuarded(work);
    }
    FRetrying = false;
    if (FWaiting.empty())
        FTimer.stop();
}

void TPendingCalls::RunGuarded(const TWork &work)
{
    try {
        work();
    } catch (const Exception &error) {
        emit failed(error.Message());
    } catch (const std::exception &error) {
        emit failed(QString::fromLocal8Bit(error.what()));
    }
}
