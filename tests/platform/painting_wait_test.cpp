// The painting wait: while a blocking call runs, the window still paints, but timers, queued
// calls, posted commands, a termination signal's notice and a close request wait and then come
// in the order they came, and a focus change is told after the wait; a second wait cannot start
// inside the first; away from the GUI thread the call simply runs where it is called.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/device_context.h"
#include "platform/interval_timer.h"
#include "platform/main_window.h"
#include "platform/painting_wait.h"
#include "platform/termination_signals.h"
#include "platform/ui_call_target.h"
#include "platform/window.h"
#include "platform/window_test_input.h"

namespace {

using namespace std::chrono_literals;

// Waits on the calling (worker) thread until done answers true or the time is up.
bool WaitOnWorker(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class CountingClient : public platform::Window {
public:
    ~CountingClient() override { Destroy(); }
    std::atomic<int> paints{0};
    std::function<void()> onPaint;

protected:
    void OnPaint(platform::DeviceContext& dc) override {
        dc.FillRect(GetClientRect(), 0x00336699);
        if (onPaint) onPaint();
        paints.fetch_add(1);
    }
};

class LoggingFrame : public platform::MainWindow {
public:
    ~LoggingFrame() override { Destroy(); }
    std::vector<std::string> log;

protected:
    void OnCloseRequest() override { log.push_back("close"); }
    void OnCommand(uint32_t id) override { log.push_back("command " + std::to_string(id)); }
};

// SIGTERM ignored while the test runs, so that no default disposition ends it.
struct IgnoredTermination {
    IgnoredTermination() {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGTERM, &ignore, &saved);
    }
    ~IgnoredTermination() { sigaction(SIGTERM, &saved, nullptr); }
    struct sigaction saved = {};
};

class PaintingWait : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.Create(platform::String(u"wait")));
        ASSERT_TRUE(client.Create(nullptr, platform::Rect{0, 0, 200, 120}, platform::ws::kVisible));
        ASSERT_TRUE(frame.SetClientWindow(client));
        frame.Show(platform::ShowState::Normal);
        ASSERT_TRUE(platform::ProcessUiCalls([&] { return client.paints.load() > 0; }, 5000));
    }

    platform::WidgetSession session;
    LoggingFrame frame;
    CountingClient client;
};

TEST_F(PaintingWait, TheWindowPaintsWhileEverythingElseWaitsAndComesAfterInOrder) {
    const IgnoredTermination ignored;
    std::vector<std::string>& log = frame.log;
    int ticks = 0;
    platform::IntervalTimer timer;
    ASSERT_TRUE(timer.Start(5, [&ticks] { ++ticks; }));
    platform::UiCallTarget target;
    ASSERT_TRUE(target.Open());
    const platform::TerminationSignalWatch watch([&log] { log.push_back("signal"); });
    ASSERT_TRUE(watch.IsWatching());

    // All of it is due before the call starts; only the repaint may come during it.
    ASSERT_TRUE(target.Post([&log] { log.push_back("call"); }));
    ASSERT_TRUE(frame.PostCommand(7));
    ASSERT_TRUE(platform::test::QueueCloseRequest(client));
    ASSERT_EQ(raise(SIGTERM), 0);
    std::vector<std::string> seenWhilePainting;
    int ticksWhilePainting = -1;
    client.onPaint = [&] {
        seenWhilePainting = log;
        ticksWhilePainting = ticks;
    };
    const int paintsBefore = client.paints.load();
    client.Invalidate();

    bool paintedDuringTheCall = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(platform::RunWhilePainting([&] {
        paintedDuringTheCall = WaitOnWorker([&] { return client.paints.load() > paintsBefore; }, 5s);
        // Long enough for dozens of timer ticks.
        std::this_thread::sleep_for(150ms);
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
    EXPECT_TRUE(paintedDuringTheCall);
    EXPECT_TRUE(seenWhilePainting.empty());
    EXPECT_EQ(ticksWhilePainting, 0);
    EXPECT_TRUE(log.empty()) << "nothing runs inside the statement's caller";
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(platform::IsPaintingWaitActive());

    ASSERT_TRUE(platform::ProcessUiCalls([&] { return log.size() >= 4 && ticks > 0; }, 5000)) << log.size();
    // The queued ones in the order they came; the signal's notice whenever its notifier fires.
    std::vector<std::string> queued;
    for (const std::string& entry : log)
        if (entry != "signal") queued.push_back(entry);
    EXPECT_EQ(queued, (std::vector<std::string>{"call", "command 7", "close"}));
    EXPECT_EQ(log.size(), 4u);
    client.onPaint = nullptr;
    target.Close();
}

TEST_F(PaintingWait, ASecondWaitCannotStartWhileOneWaitsButCanAfterwards) {
    int refused = 0, ran = 0;
    bool activeInPaint = false;
    client.onPaint = [&] {
        activeInPaint = platform::IsPaintingWaitActive();
        if (!platform::RunWhilePainting([&ran] { ++ran; })) ++refused;
    };
    const int paintsBefore = client.paints.load();
    client.Invalidate();
    EXPECT_TRUE(
        platform::RunWhilePainting([&] { WaitOnWorker([&] { return client.paints.load() > paintsBefore; }, 5s); }));
    client.onPaint = nullptr;
    EXPECT_TRUE(activeInPaint);
    EXPECT_GE(refused, 1);
    EXPECT_EQ(ran, 0);

    std::thread::id ranOn;
    EXPECT_TRUE(platform::RunWhilePainting([&ranOn] { ranOn = std::this_thread::get_id(); }));
    EXPECT_NE(ranOn, std::this_thread::get_id()) << "the call runs on a worker";
}

// A child that notes its focus changes.
class FocusChild : public platform::Window {
public:
    ~FocusChild() override { Destroy(); }
    std::vector<std::string> log;

protected:
    void OnSetFocus() override { log.push_back("in"); }
    void OnKillFocus() override { log.push_back("out"); }
};

TEST_F(PaintingWait, AFocusChangeDuringTheWaitIsToldAfterIt) {
    FocusChild first, second;
    ASSERT_TRUE(first.Create(&client, platform::Rect{0, 0, 50, 50}, platform::ws::kVisible | platform::ws::kChild));
    ASSERT_TRUE(second.Create(&client, platform::Rect{60, 0, 50, 50}, platform::ws::kVisible | platform::ws::kChild));
    first.SetFocus();
    platform::ProcessUiCalls([&] { return first.HasFocus(); }, 2000);
    if (!first.HasFocus()) GTEST_SKIP() << "the windowing system gives our window no focus";
    first.log.clear();
    // A handler that paints moves the focus in the middle of the wait.
    client.onPaint = [&] {
        if (platform::IsPaintingWaitActive() && !second.HasFocus()) second.SetFocus();
    };
    const int paintsBefore = client.paints.load();
    client.Invalidate();
    EXPECT_TRUE(
        platform::RunWhilePainting([&] { WaitOnWorker([&] { return client.paints.load() > paintsBefore; }, 5s); }));
    client.onPaint = nullptr;
    EXPECT_TRUE(second.HasFocus());
    EXPECT_TRUE(first.log.empty());
    EXPECT_TRUE(second.log.empty());
    EXPECT_TRUE(platform::ProcessUiCalls([&] { return !second.log.empty(); }, 2000));
    EXPECT_EQ(first.log, (std::vector<std::string>{"out"}));
    EXPECT_EQ(second.log, (std::vector<std::string>{"in"}));
}

TEST_F(PaintingWait, AFailureOfTheCallReachesTheCaller) {
    EXPECT_THROW(platform::RunWhilePainting([] { throw std::runtime_error("driver gone"); }), std::runtime_error);
    EXPECT_FALSE(platform::IsPaintingWaitActive());
}

TEST(PaintingWaitElsewhere, OffTheGuiThreadTheCallRunsWhereItIsCalled) {
    const platform::WidgetSession session;
    std::thread::id caller, ranOn;
    std::thread other([&] {
        caller = std::this_thread::get_id();
        EXPECT_TRUE(platform::RunWhilePainting([&ranOn] { ranOn = std::this_thread::get_id(); }));
    });
    other.join();
    EXPECT_EQ(ranOn, caller);
}

}  // namespace
