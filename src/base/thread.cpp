// CQThread over std::thread. The flags and the wake event live in a block
// shared by the object and its threads: a worker abandoned by Stop may return
// long after its owner is gone, and then touches only that block.
#include "base/thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "base/trace_sink.h"
#include "platform/auto_reset_event.h"

struct CQThread::State {
    std::atomic<bool> started{false};
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    platform::AutoResetEvent wake;
    // Guards Run::done and Run::abandoned, so that a body's end and Stop's giving up on it
    // cannot both clear the flags, and the end is announced on `ended`.
    std::mutex mutex;
    std::condition_variable ended;
};

// One start: what Stop waits on in place of the thread handle.
struct CQThread::Run {
    bool done = false;       // the thread has finished its entry function
    bool abandoned = false;  // Stop gave up on it; its end must not touch the flags
};

namespace {

std::atomic<uint32_t> g_stopWaitStepMs{CQThread::kStopWaitStepMs};

// The start this worker thread runs: its body's calls on the object read that start's block, never
// the fresh one that a Stop giving up on it puts in the object (also when the body begins late).
struct WorkerStart {
    const CQThread* owner = nullptr;
    std::shared_ptr<void> block;
};
thread_local WorkerStart t_workerStart;

}  // namespace

CQThread::CQThread() : m_state(std::make_shared<State>()) {}

CQThread::~CQThread() {
    Stop(true);
    ReleaseThread();
}

void CQThread::SetConnectionPoint(CQThreadConnectionPoint* connectionPoint) { m_connectionPoint = connectionPoint; }

int32_t CQThread::Start(bool wait) {
    State& state = *m_state;
    if (state.running) return 1;
    ReleaseThread();
    state.started = false;
    // A stop request left on the idle object (set by hand with the running flag) is not this
    // start's: the new body would end before its first pass, and the wake that request gave
    // would make it run a pass nobody asked for.
    if (state.stop.exchange(false)) state.wake.Wait(0);
    auto run = std::make_shared<Run>();
    try {
        m_thread = std::thread([owner = this, state = m_state, run, connectionPoint = m_connectionPoint] {
            t_workerStart = {owner, state};
            ThreadEntry(connectionPoint, *state, *run);
            t_workerStart = {};
        });
    } catch (const std::system_error&) {
        m_run.reset();
        return 0;
    }
    m_run = std::move(run);
    while (wait && !state.started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

uint32_t CQThread::ThreadEntry(CQThreadConnectionPoint* connectionPoint, State& state, Run& run) {
    if (!connectionPoint) {
        std::lock_guard lock(state.mutex);
        state.started = true;
        run.done = true;
        return 0;
    }
    // Running before started, so that a waiting Start returns with IsRunning() already true.
    state.running = true;
    state.started = true;
    uint32_t exitCode = 0;
    // No exception may leave the thread (it would end the process): one thrown by the body
    // counts as Run returning 0.
    try {
        exitCode = connectionPoint->Run();
    } catch (...) {
        exitCode = 0;
    }
    {
        std::lock_guard lock(state.mutex);
        if (!run.abandoned) {
            state.stop = false;
            state.running = false;
        }
        run.done = true;
    }
    state.ended.notify_all();
    return exitCode;
}

int32_t CQThread::Stop(bool wait) {
    // Held here: abandoning the worker gives the object a new block.
    const std::shared_ptr<State> held = m_state;
    State& state = *held;
    {
        // Under the lock the body's end clears the flags with: a body that ends by itself
        // meanwhile clears them after this request, never before it, so that no request
        // outlives the body and ends the next start's body at once.
        std::lock_guard lock(state.mutex);
        if (!state.running) return 1;
        state.stop = true;
    }
    state.wake.Set();
    if (!wait) return 1;
    const auto step = std::chrono::milliseconds(g_stopWaitStepMs.load());
    for (int timeouts = 0; state.running; ++timeouts) {
        {
            std::unique_lock lock(state.mutex);
            // No run to wait on (the flag was set by hand) counts as a failed wait: stop waiting.
            if (!m_run || state.ended.wait_for(lock, step, [this] { return m_run->done; })) break;
        }
        state.wake.Set();
        if (timeouts == kStopWaitCount - 1) {
            Abandon();
            break;
        }
    }
    ReleaseThread();
    return 1;
}

// A thread cannot be killed safely here, so a worker that ignores the stop request is left to run
// on its own, detached. Its block keeps the stop request (a looping body that comes back from a
// long call still ends); the object takes a fresh block, idle with clear flags, for its next start.
void CQThread::Abandon() {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_run->done) return;  // it ended after all; it cleared the flags itself
        m_run->abandoned = true;
    }
    if (m_thread.joinable()) m_thread.detach();
    m_state = std::make_shared<State>();
    m_run.reset();
    base::Trace(u"CQThread::Stop: the worker did not end after 11 waits and was abandoned");
}

// Joins the last thread when it has ended. One that has not (started without waiting and not yet
// running) is let go, as a later Start replaces it; it holds the shared block itself.
void CQThread::ReleaseThread() {
    if (!m_thread.joinable()) return;
    bool done;
    {
        std::lock_guard lock(m_state->mutex);
        done = m_run && m_run->done;
    }
    if (done)
        m_thread.join();
    else
        m_thread.detach();
}

bool CQThread::IsRunning() const { return m_state->running; }

int32_t CQThread::SetRunning(int32_t value) {
    m_state->running = value != 0;
    return value;
}

CQThread::State& CQThread::CallersBlock() const {
    if (t_workerStart.owner == this) return *static_cast<State*>(t_workerStart.block.get());
    return *m_state;
}

CQThread::Signals CQThread::GetSignals() const {
    if (t_workerStart.owner == this) return Signals(std::static_pointer_cast<State>(t_workerStart.block));
    return Signals(m_state);
}

bool CQThread::IsStopRequested() const { return CallersBlock().stop; }

uint32_t CQThread::WaitForWake(uint32_t timeoutMs) {
    State& state = CallersBlock();
    if (state.stop) return 0;
    return state.wake.Wait(timeoutMs);
}

bool CQThread::Wake() { return CallersBlock().wake.Set(); }

bool CQThread::Signals::IsStopRequested() const { return m_state->stop; }

uint32_t CQThread::Signals::WaitForWake(uint32_t timeoutMs) const {
    if (m_state->stop) return 0;
    return m_state->wake.Wait(timeoutMs);
}

void CQThread::SetStopWaitStepForTests(uint32_t stepMs) { g_stopWaitStepMs = stepMs ? stepMs : kStopWaitStepMs; }

CQThreadStandard::CQThreadStandard() { SetConnectionPoint(this); }
