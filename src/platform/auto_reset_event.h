// AutoResetEvent: the wake signal of worker threads. One Set releases one
// Wait; a Set while nobody waits is kept (once, not counted) for the next Wait.
// It is unnamed and process-local; it is not a semaphore and not a manual-reset
// event.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

// Results of AutoResetEvent::Wait, the same numbers the callers test for.
struct EventWaitResult {
    static constexpr uint32_t Signalled = 0;
    static constexpr uint32_t TimedOut = 258;
};

// A time-out that never ends.
inline constexpr uint32_t kWaitForever = 0xFFFFFFFF;

class AutoResetEvent {
public:
    // Created unsignalled.
    AutoResetEvent();
    ~AutoResetEvent();
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    // Releases one waiting thread, or the next Wait when none waits. Always returns true.
    bool Set();
    // Takes the signal: EventWaitResult::Signalled, or EventWaitResult::TimedOut when timeoutMs passed
    // without one (at once for 0 on an unsignalled event). kWaitForever waits without end.
    uint32_t Wait(uint32_t timeoutMs);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled = false;  // guarded by m_mutex
};

}  // namespace platform
