// AutoResetEvent over a mutex, a condition variable and one signalled flag.
// Time-outs run on the steady clock, so a change of the wall clock does not
// shorten or stretch a wait.
#include "platform/auto_reset_event.h"

#include <chrono>

namespace platform {

AutoResetEvent::AutoResetEvent() = default;
AutoResetEvent::~AutoResetEvent() = default;

bool AutoResetEvent::Set() {
    // Notify while holding the mutex: a released waiter may destroy the event as soon as
    // it can take the mutex, so nothing may touch the event after the unlock.
    std::lock_guard lock(m_mutex);
    m_signalled = true;
    m_changed.notify_one();
    return true;
}

uint32_t AutoResetEvent::Wait(uint32_t timeoutMs) {
    std::unique_lock lock(m_mutex);
    const auto signalled = [this] { return m_signalled; };
    if (timeoutMs == kWaitForever) {
        m_changed.wait(lock, signalled);
    } else {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        if (!m_changed.wait_until(lock, deadline, signalled)) return EventWaitResult::TimedOut;
    }
    // Taking the flag under the mutex is what makes one Set release one Wait only.
    m_signalled = false;
    return EventWaitResult::Signalled;
}

}  // namespace platform
