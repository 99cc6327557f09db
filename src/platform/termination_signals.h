// Ending the program in order when the system asks it to (SIGTERM, SIGINT): the signal only
// writes a byte to a pipe, and the user-interface thread reads it in its event loop and runs
// the handler there, so the handler may close windows and files as the close box does. Made
// after the widget application; one watch at a time.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class TerminationSignalWatch {
public:
    // From now on SIGTERM and SIGINT call onSignal in the user-interface thread, once; a second
    // signal after that ends the program as the signal's default does (a stuck shutdown can
    // still be ended). Without the widget application nothing is watched.
    explicit TerminationSignalWatch(std::function<void()> onSignal);
    // The signals' earlier dispositions come back.
    ~TerminationSignalWatch();
    TerminationSignalWatch(const TerminationSignalWatch&) = delete;
    TerminationSignalWatch& operator=(const TerminationSignalWatch&) = delete;

    bool IsWatching() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
