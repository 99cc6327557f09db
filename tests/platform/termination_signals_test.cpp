// The termination signal watch: a signal reaches the handler in the event loop once, a later
// signal of either kind takes its default course again, and the end of the watch gives the
// signals back their earlier dispositions.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "platform/termination_signals.h"
#include "platform/window.h"
#include "platform/window_test_input.h"

namespace {

using platform::TerminationSignalWatch;

void (*HandlerOf(int signal))(int) {
    struct sigaction now = {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// Both signals ignored while the test runs, so that a default disposition never ends it.
struct IgnoredSignals {
    IgnoredSignals() {
        for (int s : {SIGTERM, SIGINT}) {
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            sigaction(s, &ignore, &saved[s == SIGTERM ? 0 : 1]);
        }
    }
    ~IgnoredSignals() {
        sigaction(SIGTERM, &saved[0], nullptr);
        sigaction(SIGINT, &saved[1], nullptr);
    }
    struct sigaction saved[2] = {};
};

TEST(TerminationSignalWatch, EachSignalReachesTheHandlerInTheLoopOnce) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const IgnoredSignals ignored;
        platform::WidgetSession session;
        int calls = 0;
        {
            const TerminationSignalWatch watch([&calls] { ++calls; });
            ASSERT_TRUE(watch.IsWatching());
            ASSERT_EQ(raise(signal), 0);
            EXPECT_EQ(calls, 0) << "the handler runs in the loop, not in the signal";
            for (int i = 0; i < 1000 && calls == 0; ++i) {
                platform::test::ProcessEvents();
                if (calls == 0) usleep(1000);
            }
            EXPECT_EQ(calls, 1);
            // After the first signal both take their default course: a stuck exit can be ended.
            EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
            EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
        }
        EXPECT_EQ(HandlerOf(SIGTERM), SIG_IGN);
        EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
    }
}

TEST(TerminationSignalWatch, WithoutTheApplicationNothingIsWatched) {
    const IgnoredSignals ignored;
    const TerminationSignalWatch watch([] {});
    EXPECT_FALSE(watch.IsWatching());
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_IGN);
}

}  // namespace
