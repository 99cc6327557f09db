// The project clock: the codes of one pass by interval and animation class, and the real clock
// thread ticking a running project through the project window on the UI thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "browser/project/project_wnd.h"
#include "objects/bind_tag_server.h"
#include "pb_test_support.h"
#include "platform/ui_call_target.h"
#include "platform/window.h"

namespace {

using browser::ClockPass;
using browser::PlanClockPass;

std::vector<uint32_t> Codes(const ClockPass& pass) { return {pass.codes, pass.codes + pass.codeCount}; }

struct PassCase {
    const char* name;
    uint32_t counter;
    int32_t a0, a1, a2;
    int32_t refreshMs;
    std::vector<uint32_t> codes;
    uint32_t sleepMs;
    bool advance;
};

TEST(PbClockPass, CodesByIntervalAndAnimation) {
    const PassCase cases[] = {
        {"refresh 100 at pass 0: refresh then fast", 0, 0, 0, 0, 100, {1, 0}, 10, true},
        {"refresh 100 at pass 2: fast only", 2, 0, 0, 0, 100, {0}, 10, true},
        {"refresh 100 at pass 5: nothing", 5, 0, 0, 0, 100, {}, 10, true},
        {"refresh 100 at pass 10", 10, 0, 0, 0, 100, {1, 0}, 10, true},
        {"refresh 10 (rate 5) every pass", 1, 0, 0, 0, 10, {1}, 10, true},
        {"refresh 250 at pass 25", 25, 0, 0, 0, 250, {1}, 10, true},
        {"refresh 250 at pass 24", 24, 0, 0, 0, 250, {0}, 10, true},
        {"class 0: only the animation step, 1 ms, counter stands", 0, 1, 1, 1, 100, {6}, 1, false},
        {"class 1 and 2: class 1 wins", 0, 0, 1, 1, 100, {6, 1, 0}, 10, true},
        {"class 1 off the intervals", 3, 0, 2, 0, 100, {6}, 10, true},
        {"class 2: step with the fast tick", 0, 0, 0, 1, 100, {1, 6, 0}, 10, true},
        {"class 2 off the fast tick", 1, 0, 0, 3, 100, {}, 10, true},
        {"negative counters count as none", 2, -1, -1, -1, 100, {0}, 10, true},
        {"low 16 bits wrap to 0", 65536, 0, 0, 0, 250, {1, 0}, 10, true},
        {"65535 is odd and no multiple of 25", 65535, 0, 0, 0, 250, {}, 10, true},
    };
    for (const PassCase& c : cases) {
        const ClockPass pass = PlanClockPass(c.counter, c.a0, c.a1, c.a2, c.refreshMs, 20);
        EXPECT_EQ(Codes(pass), c.codes) << c.name;
        EXPECT_EQ(pass.sleepMs, c.sleepMs) << c.name;
        EXPECT_EQ(pass.advance, c.advance) << c.name;
    }
}

TEST(PbClockPass, RefreshTicksOverManyPasses) {
    struct Case {
        int32_t refreshMs;
        int expected;  // refresh ticks in passes 0..99
    } cases[] = {{100, 10}, {10, 100}, {250, 4}, {20, 50}};
    for (const Case& c : cases) {
        int refreshes = 0;
        for (uint32_t i = 0; i < 100; ++i)
            for (uint32_t code : Codes(PlanClockPass(i, 0, 0, 0, c.refreshMs, 20))) refreshes += code == 1;
        EXPECT_EQ(refreshes, c.expected) << c.refreshMs;
    }
}

// Counts the refresh tick's dispatch of tag changes.
class CountingSuite : public objects::TagServerInterface {
public:
    void DispatchChanges() override { m_dispatches.fetch_add(1); }
    std::atomic<int> m_dispatches{0};
};

TEST(PbClockThread, TicksReachTheRunningProjectOnTheUiThread) {
    platform::WidgetSession session;
    pbtest::TestProjectBrowser browser;
    ASSERT_TRUE(browser.GetProjectWnd().IsWindow());
    CountingSuite suite;
    browser.SetTagServerSuite(&suite);
    browser.SetPendingMainFrameCommand(9, platform::String(u"image.png"));
    // Nothing is sent before the project runs.
    EXPECT_FALSE(platform::ProcessUiCalls([&] { return !browser.m_mainFramePosts.empty(); }, 100));
    browser.StartProject();
    EXPECT_TRUE(
        platform::ProcessUiCalls([&] { return !browser.m_mainFramePosts.empty() && suite.m_dispatches > 0; }, 20000));
    ASSERT_FALSE(browser.m_mainFramePosts.empty());
    EXPECT_EQ(browser.m_mainFramePosts.front().first, 9);
    EXPECT_EQ(browser.GetPendingMainFrameCommand(), 0);
    browser.SetTagServerSuite(nullptr);
    browser.CloseProject();
}

TEST(PbClockThread, WithoutAWindowTheClockCountsAndSendsNothing) {
    // Made off the UI thread, the project window cannot exist.
    std::atomic<bool> sawPasses{false};
    std::atomic<bool> hadWindow{true};
    std::thread worker([&] {
        pbtest::TestProjectBrowser browser;
        hadWindow = browser.GetProjectWnd().IsWindow();
        browser.SetPendingMainFrameCommand(9, platform::String());
        browser.StartProject();
        for (int i = 0; i < 2000 && browser.GetProjectWnd().GetPassCount() < 3; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sawPasses = browser.GetProjectWnd().GetPassCount() >= 3;
        EXPECT_TRUE(browser.m_mainFramePosts.empty());
        EXPECT_EQ(browser.GetPendingMainFrameCommand(), 9);
        browser.CloseProject();
    });
    worker.join();
    EXPECT_FALSE(hadWindow);
    EXPECT_TRUE(sawPasses);
}

}  // namespace
