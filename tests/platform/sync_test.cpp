// Tests of the auto-reset event with real threads: one signal for one wait,
// a signal kept for a later wait, time-outs and waiting without end. The
// recursive lock is tested through the base library's critical sections.
#include "platform/auto_reset_event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(AutoResetEvent, OneSignalReleasesExactlyOneOfTwoWaiters) {
    platform::AutoResetEvent event;
    uint32_t results[2] = {1, 1};
    std::vector<std::thread> waiters;
    for (uint32_t& result : results) waiters.emplace_back([&] { result = event.Wait(2000); });
    // Give both a chance to be waiting; a signal given earlier is kept, so the outcome is the same.
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_TRUE(event.Set());
    for (auto& waiter : waiters) waiter.join();
    EXPECT_EQ(results[0] + results[1], platform::EventWaitResult::Signalled + platform::EventWaitResult::TimedOut);
    EXPECT_TRUE(results[0] == platform::EventWaitResult::Signalled ||
                results[1] == platform::EventWaitResult::Signalled);
}

TEST(AutoResetEvent, ASignalWithNoWaiterIsKeptOnceForTheNextWait) {
    platform::AutoResetEvent event;
    event.Set();
    event.Set();
    const auto before = Clock::now();
    EXPECT_EQ(event.Wait(60000), platform::EventWaitResult::Signalled);
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5));
    EXPECT_EQ(event.Wait(0), platform::EventWaitResult::TimedOut);
}

TEST(AutoResetEvent, WaitTimesOutWithoutASignal) {
    platform::AutoResetEvent event;
    EXPECT_EQ(event.Wait(0), platform::EventWaitResult::TimedOut);
    const auto before = Clock::now();
    EXPECT_EQ(event.Wait(50), platform::EventWaitResult::TimedOut);
    EXPECT_GE(Clock::now() - before, milliseconds(50));
}

TEST(AutoResetEvent, WaitForeverEndsOnASignalFromAnotherThread) {
    platform::AutoResetEvent event;
    std::thread signaller([&] {
        std::this_thread::sleep_for(milliseconds(50));
        event.Set();
    });
    EXPECT_EQ(event.Wait(platform::kWaitForever), platform::EventWaitResult::Signalled);
    signaller.join();
}

TEST(AutoResetEvent, AReleasedWaiterMayDestroyTheEventAtOnce) {
    // The waiter owns the event and ends it as soon as it is released, while Set may still be
    // returning on the other thread; ASan reports any touch after that.
    for (int round = 0; round < 200; ++round) {
        auto* event = new platform::AutoResetEvent;
        std::thread signaller([event] { event->Set(); });
        EXPECT_EQ(event->Wait(platform::kWaitForever), platform::EventWaitResult::Signalled);
        delete event;
        signaller.join();
    }
}

}  // namespace
