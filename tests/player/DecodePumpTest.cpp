#include "player/DecodePump.h"
#include "player/AudioMixer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;

namespace {
// Far beyond the wait for the result below, so only a wake ends the thread's wait in time.
constexpr auto Deadline = 30s;
constexpr auto Patience = 10s;

// A pump watching a stream that holds 1.5 s of sound.
struct TScene
{
    TScene()
    {
        Stream.Push(std::vector<int16_t>(size_t(TAudioStream::SampleRate) * TAudioStream::Channels * 3 / 2, 100));
        Pump.Watch(Stream);
    }
    TAudioStream Stream;
    TDecodePump Pump;
    std::atomic<bool> Flag{false};
};

struct TWaitResult
{
    bool NotStopped = false;
    bool Ready = false;
};
} // namespace

// The decoding thread sleeps until what it waits for happens, and each of these wakes it at once, not at a
// deadline or the next look.
TEST(DecodePump, StopResumeWakeAndTheMixerTakingSoundEndAWait)
{
    struct TCase
    {
        const char *Name;
        bool Paused;
        std::function<bool(TScene &)> Ready;
        std::function<void(TScene &)> Wake;
        TWaitResult Expected;
    };
    const TCase cases[] = {
        {"stop",
         false,
         [](TScene &) { return false; },
         [](TScene &scene) { scene.Pump.RequestStop(); },
         {false, false}},
        {"resume",
         true,
         [](TScene &scene) { return !scene.Pump.IsPaused(); },
         [](TScene &scene) { scene.Pump.SetPaused(false); },
         {true, true}},
        {"wake",
         false,
         [](TScene &scene) { return scene.Flag.load(); },
         [](TScene &scene) {
             scene.Flag = true;
             scene.Pump.Wake();
         },
         {true, true}},
        {"mixer takes sound",
         false,
         [](TScene &scene) { return scene.Stream.QueuedMs() <= 500; },
         [](TScene &scene) {
             std::vector<int32_t> sum(size_t(TAudioStream::SampleRate) * TAudioStream::Channels);
             scene.Stream.MixInto(sum.data(), int(sum.size()));
         },
         {true, true}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        std::promise<void> waiting;
        std::promise<TWaitResult> result;
        TScene scene; // ends its thread before the promises go
        scene.Pump.SetPaused(test.Paused);
        scene.Pump.Start([&] {
            TWaitResult outcome;
            waiting.set_value();
            outcome.NotStopped = scene.Pump.WaitUntil(TDecodePump::Clock::now() + Deadline, [&] {
                outcome.Ready = test.Ready(scene);
                return outcome.Ready;
            });
            result.set_value(outcome);
        });
        waiting.get_future().wait();
        test.Wake(scene);
        std::future<TWaitResult> woken = result.get_future();
        ASSERT_EQ(woken.wait_for(Patience), std::future_status::ready);
        const TWaitResult outcome = woken.get();
        EXPECT_EQ(outcome.NotStopped, test.Expected.NotStopped);
        EXPECT_EQ(outcome.Ready, test.Expected.Ready);
        scene.Pump.Stop();
    }
}

// A wait for room lasts while the stream is paused and the device takes nothing; a stop ends it.
TEST(DecodePump, AWaitForRoomHoldsWhileTheSoundIsPausedAndEndsOnStop)
{
    std::promise<bool> result;
    TScene scene;
    scene.Stream.SetPaused(true);
    scene.Pump.Start([&] { result.set_value(scene.Pump.WaitForRoom(scene.Stream, 0)); });
    std::future<bool> room = result.get_future();
    std::vector<int32_t> sum(4096);
    scene.Stream.MixInto(sum.data(), int(sum.size())); // paused: takes nothing, wakes nobody
    EXPECT_EQ(room.wait_for(200ms), std::future_status::timeout);
    scene.Pump.Stop();
    ASSERT_EQ(room.wait_for(Patience), std::future_status::ready);
    EXPECT_FALSE(room.get());
}
