// UiCallTarget: a receiver of calls on the GUI thread, standing in for a hidden message window.
// Another thread either queues a call (post) or hands it over and waits until the GUI thread has
// run it (send), so a slow GUI thread slows the sender instead of queueing work. Not a general
// thread pool, and no call is ever run on the sender's thread unless that is the GUI thread.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class UiCallTarget {
public:
    UiCallTarget();
    // Close().
    ~UiCallTarget();
    UiCallTarget(const UiCallTarget&) = delete;
    UiCallTarget& operator=(const UiCallTarget&) = delete;

    // Binds the target to the calling thread, which must be the GUI application's thread. False
    // when it is open already, without an application object, or off the application's thread.
    bool Open();
    // Drops the queued calls (unrun) and ends every waiting Send with false. Call it on the
    // thread that opened the target; nothing when it is not open.
    void Close();
    // True between a successful Open and Close; may be asked from any thread.
    bool IsOpen() const;

    // Runs call on the target's thread and waits until it has returned; on that thread itself it
    // runs at once. False, call not run, when the target is closed (also while waiting), or when
    // giveUp (asked about every 10 ms while the call still waits in the queue) answers true.
    bool Send(std::function<void()> call, const std::function<bool()>& giveUp = nullptr);
    // Queues call for the target's thread and returns at once. False, call dropped, when the
    // target is closed.
    bool Post(std::function<void()> call);

    struct Core;

private:
    std::shared_ptr<Core> m_core;
};

// For code that waits on the GUI thread without an event loop of its own (tests): runs the
// thread's queued calls and events until done answers true or maxMs milliseconds passed. True
// when done answered true; false at once without an application object or off its thread.
bool ProcessUiCalls(const std::function<bool()>& done, int maxMs);

}  // namespace platform
