/*
 * Paces a decoding thread through one state block shared with the sound streams. Every flag change
 * and every wake goes through Notify, and WaitUntil then tests its condition again under the same
 * lock.
 */
#include "DecodePump.h"

#include "AudioMixer.h"

void TDecodePump::TState::Notify(const std::function<void()> &change)
{
    {
        std::lock_guard lock(Lock);
        if (change)
            change();
    }
    // Waiters are woken after the lock is released, so they can take it at once.
    Changed.notify_all();
}

TDecodePump::TDecodePump() : FState(std::make_shared<TState>())
{
}

TDecodePump::~TDecodePump()
{
    Stop();
}

void TDecodePump::Start(std::function<void()> body)
{
    Stop();
    // The old thread is joined first, and the flag is cleared before the new body runs; a leftover
    // stop would end it at once.
    FState->Notify([this] { FState->Stop = false; });
    FThread = std::thread(std::move(body));
}

void TDecodePump::RequestStop()
{
    FState->Notify([this] { FState->Stop = true; });
}

void TDecodePump::Stop()
{
    RequestStop();
    if (FThread.joinable())
        FThread.join();
}

void TDecodePump::SetPaused(bool paused)
{
    FState->Notify([this, paused] { FState->Paused = paused; });
}

void TDecodePump::Wake()
{
    FState->Notify();
}

void TDecodePump::Watch(TAudioStream &stream)
{
    // This captures the shared state rather than the pump, so the callback stays usable after the
    // pump is gone.
    stream.SetOnTaken([state = FState] { state->Notify(); });
}

bool TDecodePump::WaitUntil(const TCondition &ready)
{
    std::unique_lock lock(FState->Lock);
    FState->Changed.wait(lock, [&] { return FState->Stop || ready(); });
    // A stop wins even when `ready` holds as well.
    return !FState->Stop;
}

bool TDecodePump::WaitUntil(Clock::time_point due, const TCondition &ready)
{
    std::unique_lock lock(FState->Lock);
    // After a timeout the result is true while no stop is asked, whether or not `ready` holds.
    FState->Changed.wait_until(lock, due, [&] { return FState->Stop || ready(); });
    return !FState->Stop;
}

bool TDecodePump::WaitForRoom(const TAudioStream &stream, int aheadMs)
{
    return WaitUntil([&] { return stream.QueuedMs() <= aheadMs; });
}
