// Counting the running instances of the program that share a name, across processes: each
// instance holds a locked file in a per-name folder (mode 0700) under the runtime folder, and a
// local socket beside it through which a later instance asks it to come to the front.
// A crashed instance's lock goes with its process. Not here: what "the front" means (the caller's
// handler raises its own window).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/string.h"

namespace platform {

class InstanceLock {
public:
    // Registrations live in a folder per name below base; an empty base is the default one
    // (GetInstanceBaseFolder()).
    explicit InstanceLock(std::string baseFolder = {});
    // Withdraws the registration (if any) and stops listening.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Registers this instance under the name and returns how many registered instances of that
    // name run now, this one counted (registrations of ended processes are removed first).
    // 0 when the folder or the lock cannot be made, or when this object is already registered.
    int Register(const String& name);
    bool IsRegistered() const;

    // Asks the earliest registered other instance of the name to come to the front. False when
    // this object is not registered, there is no other instance or it cannot be reached.
    bool AskFirstOtherToFront();

    // The handler run when another instance asks this one to come to the front (null removes
    // it). With a GUI application object the requests are taken in its event loop as they come;
    // without one only PollFrontRequests takes them.
    void SetFrontRequestHandler(std::function<void()> handler);
    // Takes the requests waiting now, running the handler once for each; the number taken
    // (0 when not registered or none waits).
    int PollFrontRequests();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// $XDG_RUNTIME_DIR/trellane-browser/instances when the runtime folder is set and absolute, else
// "instances" in the program's cache folder; empty when neither has a location. Not created here.
std::string GetInstanceBaseFolder();

}  // namespace platform
