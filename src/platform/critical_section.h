// RecursiveLock: the lock behind every critical section of the system. The
// owning thread may enter it again (each Enter needs its own Leave), because
// code that holds an object's section calls into methods that enter it too.
// It is not a reader/writer lock and it has no time-outs.
#pragma once

#include <mutex>

namespace platform {

class RecursiveLock {
public:
    RecursiveLock();
    ~RecursiveLock();
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    // Blocks until the calling thread holds the lock; returns at once when it holds it already.
    void Enter();
    // Gives up one Enter of the calling thread, which must hold the lock.
    void Leave();
    // Returns false at once, holding nothing, when another thread holds the lock.
    bool TryEnter();

private:
    std::recursive_mutex m_mutex;
};

}  // namespace platform
