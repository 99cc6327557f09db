// IntervalTimer: a repeating timer without a window that calls back on the user-interface
// thread's event loop (local repeats such as a grid's drag scrolling). Not here: the project
// clock, object timers ("OnTimer") or any cross-thread timing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class IntervalTimer {
public:
    using Callback = std::function<void()>;

    // Stopped.
    IntervalTimer();
    // Stops the timer; no callback runs afterwards.
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    // (Re)starts the timer: callback every interval milliseconds until Stop. False (stopped)
    // without an application object, off the user-interface thread, for 0 ms or no callback.
    bool Start(uint32_t intervalMs, Callback callback);
    // Nothing when it does not run.
    void Stop();
    bool IsRunning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
