#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TAudioStream;

// Paces a thread that decodes ahead of what is heard or seen. The thread sleeps on a condition variable until what
// it waits for has come: the owner's stop, pause, resume and wake, and the mixer taking sound from a watched
// stream, wake it at once.
class TDecodePump
{
public:
    using Clock = std::chrono::steady_clock;
    // Tested under the pump's lock after every wake; it may read the pump's state and sound streams.
    using TCondition = std::function<bool()>;

    TDecodePump();
    ~TDecodePump(); // stops a thread started here and waits for it
    TDecodePump(const TDecodePump &) = delete;
    TDecodePump &operator=(const TDecodePump &) = delete;

    // Runs `body` on a thread of the pump's own, once an earlier one has been stopped.
    void Start(std::function<void()> body);
    // Asks the thread to stop and wakes it; Stop also waits for the end of a thread started here.
    void RequestStop();
    void Stop();
    void SetPaused(bool paused);
    // Something a waiting thread's condition reads has changed.
    void Wake();
    // Wakes the waiting thread whenever the mixer takes sound from `stream`.
    void Watch(TAudioStream &stream);

    bool StopRequested() const { return FState->Stop; }
    bool IsPaused() const { return FState->Paused; }

    // On the decoding thread: waits until `ready` holds, or until `due`; false once a stop was asked for.
    bool WaitUntil(const TCondition &ready);
    bool WaitUntil(Clock::time_point due, const TCondition &ready);
    // Waits while `stream` holds more than `aheadMs` of sound; false once a stop was asked for.
    bool WaitForRoom(const TAudioStream &stream, int aheadMs);

private:
    // Shared with the watched streams, which may outlive the pump.
    struct TState
    {
        std::mutex Lock;
        std::condition_variable Changed;
        std::atomic<bool> Stop{false};
        std::atomic<bool> Paused{false};
        // Changes the flags under the lock, so a thread between testing its condition and sleeping still wakes.
        void Notify(const std::function<void()> &change = {});
    };

    std::shared_ptr<TState> FState;
    std::thread FThread;
};
