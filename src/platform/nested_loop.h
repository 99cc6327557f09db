// An event loop run inside a handler on the GUI thread until someone quits it: what a stopped
// script waits in while the debugger window stays usable. Not here: what runs or is refused
// meanwhile (the script engine refuses its events while a stop is shown).
#pragma once

#include <memory>

namespace platform {

class NestedLoop {
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

    // Handles events until Quit; returns at once when Quit came first, without a GUI
    // application object or off the GUI thread.
    void Run();
    // Ends Run (or makes the next Run return at once); may be called from a handler inside Run.
    void Quit();

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace platform
