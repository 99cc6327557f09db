// Tests of worker threads and critical sections with real threads: start and
// stop of cooperative bodies, the wake event, a body that ignores Stop and is
// abandoned (also outliving its owner), and the section and scope lock rules.
#include "base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/critical.h"
#include "base/trace_sink.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Far below the wait that a missed wake would cost (60 s) or that abandoning costs (11 s).
constexpr auto kPrompt = std::chrono::seconds(5);

// Polls until done() or a generous deadline; returns done()'s last answer.
template <typename Done>
bool WaitUntil(Done done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

// Sets the length of Stop's wait steps for one test.
class ScopedStopStep {
public:
    explicit ScopedStopStep(uint32_t stepMs) { CQThread::SetStopWaitStepForTests(stepMs); }
    ~ScopedStopStep() { CQThread::SetStopWaitStepForTests(0); }
};

// The body every worker of the system follows: sleep on the wake event, one pass per wake.
class Looper final : public CQThreadStandard {
public:
    ~Looper() { Stop(true); }
    uint32_t Run() override {
        m_runs.fetch_add(1);
        if (IsStopRequested()) return 0;
        do {
            WaitForWake(60000);
            if (IsStopRequested()) break;
            m_passes.fetch_add(1);
        } while (!IsStopRequested());
        return 0;
    }
    std::atomic<int> m_runs{0};
    std::atomic<int> m_passes{0};
};

TEST(Thread, StartWaitsForTheBodyAndASecondStartStartsNothing) {
    Looper looper;
    EXPECT_EQ(looper.Start(true), 1);
    EXPECT_TRUE(looper.IsRunning());
    EXPECT_FALSE(looper.IsStopRequested());
    EXPECT_EQ(looper.Start(true), 1);
    EXPECT_EQ(looper.Stop(true), 1);
    EXPECT_EQ(looper.m_runs.load(), 1);
    EXPECT_FALSE(looper.IsRunning());
    EXPECT_FALSE(looper.IsStopRequested());
    // Idle again: a new start runs the body a second time.
    EXPECT_EQ(looper.Start(true), 1);
    EXPECT_TRUE(looper.IsRunning());
    EXPECT_EQ(looper.Stop(true), 1);
    EXPECT_EQ(looper.m_runs.load(), 2);
}

TEST(Thread, StopWakesABodyInALongWait) {
    // Long steps, so that only the signal Stop gives before its first wait can end the body in time.
    ScopedStopStep longSteps(30000);
    Looper looper;
    ASSERT_EQ(looper.Start(true), 1);
    EXPECT_TRUE(looper.Wake());
    ASSERT_TRUE(WaitUntil([&] { return looper.m_passes.load() == 1; }));
    const auto before = Clock::now();
    EXPECT_EQ(looper.Stop(true), 1);
    EXPECT_LT(Clock::now() - before, kPrompt);
    EXPECT_FALSE(looper.IsRunning());
    EXPECT_EQ(looper.m_passes.load(), 1);
}

// Sees the stop request, then holds on until the test lets it return.
class Lingerer final : public CQThreadStandard {
public:
    ~Lingerer() { Stop(true); }
    uint32_t Run() override {
        m_runs.fetch_add(1);
        while (!IsStopRequested()) WaitForWake(60000);
        m_sawStop = true;
        m_release.wait();
        return 0;
    }
    std::atomic<int> m_runs{0};
    std::atomic<bool> m_sawStop{false};
    std::promise<void> m_letGo;
    std::shared_future<void> m_release = m_letGo.get_future().share();
};

TEST(Thread, StopWithoutWaitLeavesTheStopRequestedUntilTheBodyEnds) {
    Lingerer lingerer;
    ASSERT_EQ(lingerer.Start(true), 1);
    EXPECT_EQ(lingerer.Stop(false), 1);
    EXPECT_TRUE(lingerer.IsStopRequested());
    ASSERT_TRUE(WaitUntil([&] { return lingerer.m_sawStop.load(); }));
    // Until the body has returned, a start finds it running and does nothing.
    EXPECT_EQ(lingerer.Start(true), 1);
    EXPECT_TRUE(lingerer.IsRunning());
    EXPECT_TRUE(lingerer.IsStopRequested());
    lingerer.m_letGo.set_value();
    ASSERT_TRUE(WaitUntil([&] { return !lingerer.IsRunning(); }));
    EXPECT_FALSE(lingerer.IsStopRequested());
    EXPECT_EQ(lingerer.m_runs.load(), 1);
}

class Quick final : public CQThreadStandard {
public:
    uint32_t Run() override {
        m_runs.fetch_add(1);
        return 7;
    }
    std::atomic<int> m_runs{0};
};

TEST(Thread, ABodyThatReturnsAtOnceLeavesTheObjectIdle) {
    Quick quick;
    ASSERT_EQ(quick.Start(true), 1);
    ASSERT_TRUE(WaitUntil([&] { return !quick.IsRunning(); }));
    EXPECT_FALSE(quick.IsStopRequested());
    EXPECT_EQ(quick.Stop(true), 1);
    // Stop found nothing running, so it did not set the stop flag.
    EXPECT_FALSE(quick.IsStopRequested());
    EXPECT_EQ(quick.m_runs.load(), 1);
}

TEST(Thread, StopOnAnIdleObjectDoesNothing) {
    CQThread thread;
    EXPECT_EQ(thread.Stop(false), 1);
    EXPECT_EQ(thread.Stop(true), 1);
    EXPECT_FALSE(thread.IsStopRequested());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, WithoutAConnectionPointTheRunningFlagIsNeverSet) {
    CQThread thread;
    EXPECT_EQ(thread.Start(true), 1);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.Start(true), 1);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.Stop(true), 1);
}

TEST(Thread, WaitForWakeReturnsAtOnceOnceAStopIsRequested) {
    CQThread thread;
    // A running flag set by hand lets Stop(false) request a stop with no thread at all.
    thread.SetRunning(1);
    EXPECT_EQ(thread.Stop(false), 1);
    EXPECT_TRUE(thread.IsStopRequested());
    // Stop signalled the event once; without the stop check the second wait would block.
    const auto before = Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(thread.WaitForWake(60000), 0u);
    EXPECT_LT(Clock::now() - before, kPrompt);
    // Waiting has no thread to wait on: Stop(true) gives up at once.
    EXPECT_EQ(thread.Stop(true), 1);
    EXPECT_EQ(thread.SetRunning(0), 0);
}

TEST(Thread, AStartBeginsWithoutAStopRequestLeftOnTheIdleObject) {
    Looper looper;
    // A stop requested while the running flag was set and nothing ran leaves the request on an
    // idle object, as a stop that met a body ending by itself once did.
    looper.SetRunning(1);
    ASSERT_EQ(looper.Stop(false), 1);
    ASSERT_EQ(looper.SetRunning(0), 0);
    ASSERT_EQ(looper.Start(true), 1);
    EXPECT_FALSE(looper.IsStopRequested());
    EXPECT_TRUE(looper.Wake());
    EXPECT_TRUE(WaitUntil([&] { return looper.m_passes.load() == 1; }, std::chrono::seconds(5)));
    EXPECT_TRUE(looper.IsRunning());
    EXPECT_EQ(looper.Stop(true), 1);
    EXPECT_FALSE(looper.IsRunning());
}

TEST(Thread, AWakeBeforeTheWaitIsKeptOnce) {
    CQThread thread;
    EXPECT_EQ(thread.WaitForWake(0), 258u);
    EXPECT_TRUE(thread.Wake());
    EXPECT_TRUE(thread.Wake());
    EXPECT_EQ(thread.WaitForWake(60000), 0u);
    EXPECT_EQ(thread.WaitForWake(20), 258u);
}

class Thrower final : public CQThreadStandard {
public:
    uint32_t Run() override { throw std::runtime_error("body failed"); }
};

TEST(Thread, AnExceptionFromTheBodyEndsItLikeAReturn) {
    Thrower thrower;
    ASSERT_EQ(thrower.Start(true), 1);
    ASSERT_TRUE(WaitUntil([&] { return !thrower.IsRunning(); }));
    EXPECT_FALSE(thrower.IsStopRequested());
}

// Bodies kept apart from their CQThread, so that the owner can go while they run.
class Stubborn final : public CQThreadConnectionPoint {
public:
    uint32_t Run() override {
        m_release.wait();
        m_returned.set_value();
        return 0;
    }
    std::promise<void> m_letGo;
    std::shared_future<void> m_release = m_letGo.get_future().share();
    std::promise<void> m_returned;
};

std::mutex g_traceMutex;
std::vector<std::string> g_traceLines;

void CaptureTrace(const platform::String& text) {
    std::lock_guard lock(g_traceMutex);
    g_traceLines.push_back(text.ToUtf8());
}

class Abandon : public ::testing::Test {
protected:
    static constexpr uint32_t kStepMs = 20;

    void SetUp() override {
        base::SetTraceSink(&CaptureTrace);
        std::lock_guard lock(g_traceMutex);
        g_traceLines.clear();
    }
    void TearDown() override { base::SetTraceSink(nullptr); }
    static size_t TraceCount() {
        std::lock_guard lock(g_traceMutex);
        return g_traceLines.size();
    }
    // Stops a thread whose body ignores the request; checks the wait and the abandonment.
    static void StopAndExpectAbandoned(CQThread& thread) {
        const auto before = Clock::now();
        EXPECT_EQ(thread.Stop(true), 1);
        EXPECT_GE(Clock::now() - before, milliseconds(CQThread::kStopWaitCount * kStepMs));
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_FALSE(thread.IsStopRequested());
        EXPECT_EQ(TraceCount(), 1u);
    }

    ScopedStopStep m_shortSteps{kStepMs};
};

TEST_F(Abandon, TheOwnerCanGoWhileTheAbandonedBodyRuns) {
    Stubborn body;
    auto returned = body.m_returned.get_future();
    auto thread = std::make_unique<CQThread>();
    thread->SetConnectionPoint(&body);
    ASSERT_EQ(thread->Start(true), 1);
    ASSERT_TRUE(thread->IsRunning());
    StopAndExpectAbandoned(*thread);
    thread.reset();
    // The body ends after its owner: the thread's last writes must land in live memory.
    body.m_letGo.set_value();
    ASSERT_EQ(returned.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    std::this_thread::sleep_for(milliseconds(200));
}

// A looping body held up in one long call while Stop gives up on it.
class SlowLooper final : public CQThreadConnectionPoint {
public:
    explicit SlowLooper(CQThread& thread) : m_thread(thread) {}
    uint32_t Run() override {
        const CQThread::Signals signals = m_thread.GetSignals();
        while (!signals.IsStopRequested()) {
            if (m_passes.load() == 0) m_entered.set_value();
            m_release.wait();  // the long call
            m_passes.fetch_add(1);
        }
        m_returned.set_value();
        return 0;
    }
    std::promise<void> m_letGo;
    std::shared_future<void> m_release = m_letGo.get_future().share();
    std::promise<void> m_entered;
    std::promise<void> m_returned;
    std::atomic<int> m_passes{0};

private:
    CQThread& m_thread;
};

TEST_F(Abandon, ALoopingBodyBackFromItsLongCallStillStops) {
    auto thread = std::make_unique<CQThread>();
    SlowLooper body(*thread);
    auto entered = body.m_entered.get_future();
    auto returned = body.m_returned.get_future();
    thread->SetConnectionPoint(&body);
    ASSERT_EQ(thread->Start(true), 1);
    // Stop only once the body is inside its long call: on a loaded machine a stop asked before
    // the body's first look would end it at once instead of abandoning it.
    ASSERT_EQ(entered.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    StopAndExpectAbandoned(*thread);
    // A new start of the same object is not stopped by the abandoned body's request.
    Stubborn next;
    thread->SetConnectionPoint(&next);
    ASSERT_EQ(thread->Start(true), 1);
    EXPECT_TRUE(thread->IsRunning());
    EXPECT_FALSE(thread->IsStopRequested());

    body.m_letGo.set_value();
    ASSERT_EQ(returned.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(body.m_passes.load(), 1);
    std::this_thread::sleep_for(milliseconds(200));
    next.m_letGo.set_value();
    EXPECT_EQ(thread->Stop(true), 1);
    EXPECT_FALSE(thread->IsRunning());
}

// A body that is held up before it first reads its stop, until after Stop has given up on it.
class LateReader final : public CQThreadConnectionPoint {
public:
    explicit LateReader(CQThread& thread) : m_thread(thread) {}
    uint32_t Run() override {
        m_gate.wait();
        const CQThread::Signals signals = m_thread.GetSignals();
        m_sawStop = signals.IsStopRequested() && m_thread.IsStopRequested() && m_thread.WaitForWake(60000) == 0;
        m_returned.set_value();
        return 0;
    }
    std::promise<void> m_letGo;
    std::shared_future<void> m_gate = m_letGo.get_future().share();
    std::promise<void> m_returned;
    std::atomic<bool> m_sawStop{false};

private:
    CQThread& m_thread;
};

TEST_F(Abandon, ABodyThatFirstReadsItsStopAfterBeingAbandonedStillSeesIt) {
    CQThread thread;
    LateReader body(thread);
    auto returned = body.m_returned.get_future();
    thread.SetConnectionPoint(&body);
    ASSERT_EQ(thread.Start(true), 1);
    StopAndExpectAbandoned(thread);
    body.m_letGo.set_value();
    ASSERT_EQ(returned.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(body.m_sawStop.load());
    // Elsewhere the object is idle, its flags clear.
    EXPECT_FALSE(thread.IsStopRequested());
    std::this_thread::sleep_for(milliseconds(200));
}

// Stands for a body of the next start, sharing nothing with the abandoned one.
class Cooperative final : public CQThreadConnectionPoint {
public:
    explicit Cooperative(CQThread& thread) : m_thread(thread) {}
    uint32_t Run() override {
        while (!m_thread.IsStopRequested()) m_thread.WaitForWake(60000);
        return 0;
    }

private:
    CQThread& m_thread;
};

TEST_F(Abandon, TheAbandonedBodysEndDoesNotTouchTheNextRun) {
    Stubborn stubborn;
    auto returned = stubborn.m_returned.get_future();
    CQThread thread;
    Cooperative cooperative(thread);
    thread.SetConnectionPoint(&stubborn);
    ASSERT_EQ(thread.Start(true), 1);
    StopAndExpectAbandoned(thread);

    thread.SetConnectionPoint(&cooperative);
    ASSERT_EQ(thread.Start(true), 1);
    stubborn.m_letGo.set_value();
    ASSERT_EQ(returned.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.IsStopRequested());

    const auto before = Clock::now();
    EXPECT_EQ(thread.Stop(true), 1);
    EXPECT_LT(Clock::now() - before, kPrompt);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(TraceCount(), 1u);
}

// Whether another thread can take the section at this moment.
bool FreeForOtherThreads(CQCriticalHandle& handle) {
    bool taken = false;
    std::thread([&] {
        taken = handle.TryEnter();
        if (taken) handle.Leave();
    }).join();
    return taken;
}

TEST(Critical, TheSameThreadEntersTwiceAndLeavesTwice) {
    CQCriticalHandle handle;
    handle.Enter();
    handle.Enter();
    EXPECT_FALSE(FreeForOtherThreads(handle));
    handle.Leave();
    EXPECT_FALSE(FreeForOtherThreads(handle));
    handle.Leave();
    EXPECT_TRUE(FreeForOtherThreads(handle));
}

TEST(Critical, ScopeLockHoldsTheSectionForItsScope) {
    CQCriticalHandle handle;
    {
        CQCriticalLock lock(handle);
        EXPECT_FALSE(FreeForOtherThreads(handle));
    }
    EXPECT_TRUE(FreeForOtherThreads(handle));
}

TEST(Critical, ScopeLockLeavesWhenAnExceptionPasses) {
    CQCriticalHandle handle;
    try {
        CQCriticalLock lock(handle);
        throw std::runtime_error("inside");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(FreeForOtherThreads(handle));
}

}  // namespace
