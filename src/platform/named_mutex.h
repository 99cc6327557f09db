// A named mutex that other processes of the user can take too: a lock file named after the
// escaped mutex name in the program's state folder, held with flock while some thread of this
// process owns it. Ownership is per thread and recursive; a process that dies while owning it
// leaves it abandoned, and the next owner is told so once. Not here: waiting on anything else.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/string.h"

namespace platform {

// The outcomes of a wait, with the numbers scripts see.
enum class MutexWait : uint32_t {
    Owned = 0,
    Abandoned = 128,  // owned now; the previous owner's process ended while owning it
    TimedOut = 258,
    Failed = 0xFFFFFFFF,
};

class NamedMutex {
public:
    // A handle of the mutex of that name, made when it does not exist yet; null for an empty
    // name, a name too long for a file name, or when the state folder or the lock file cannot
    // be made. Handles of one name share one mutex, in this process and across processes.
    static std::unique_ptr<NamedMutex> Open(const String& name);
    // Closing a handle does not release an ownership; the mutex is released for good when the
    // last handle of the process goes.
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Waits until the calling thread owns the mutex (again, when it owns it already) or
    // timeoutMs passes; a negative time-out waits without end. A stop check, when given, is
    // asked between short slices of the wait and ends it as TimedOut when it answers true.
    MutexWait Wait(int64_t timeoutMs, const std::function<bool()>& stopRequested = {});
    // One ownership of the calling thread less; false when the thread does not own it.
    bool Release();

    // The lock file of a name inside folder ("mutex-<escaped>.lock"): letters, digits, '-', '_'
    // and '.' as they are, every other UTF-8 byte as "%XX". Empty for an empty name or one whose
    // file name would be longer than a file name may be.
    static std::string LockFileName(const String& name);
    // The folder of the lock files below the state folder; empty when it has no location.
    static std::string LockFolder();

    // What the handles of one name share in this process (named_mutex.cpp).
    struct Shared;

private:
    explicit NamedMutex(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    std::shared_ptr<Shared> m_shared;
};

}  // namespace platform
