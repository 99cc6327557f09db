// Critical sections of shared objects: CQCriticalHandle gives an object one
// recursive lock of its own (derive from it), CQCriticalLock holds one for a
// scope. There is no global lock.
#pragma once

#include "platform/critical_section.h"

class CQCriticalHandle {
public:
    CQCriticalHandle();
    ~CQCriticalHandle();
    // A lock belongs to one object; copying it would share or duplicate a held section.
    CQCriticalHandle(const CQCriticalHandle&) = delete;
    CQCriticalHandle& operator=(const CQCriticalHandle&) = delete;

    // Blocks until this thread holds the section; re-entry by the holding thread returns at once.
    void Enter();
    // Gives up one Enter; the calling thread must hold the section.
    void Leave();
    // Returns false at once, holding nothing, when another thread holds the section.
    bool TryEnter();

private:
    platform::RecursiveLock m_section;
};

// Holds a section for its scope, so that an exception leaves it too.
class CQCriticalLock {
public:
    // Enters the handle's section and leaves it at the end of the scope.
    explicit CQCriticalLock(CQCriticalHandle& handle);
    ~CQCriticalLock();
    CQCriticalLock(const CQCriticalLock&) = delete;
    CQCriticalLock& operator=(const CQCriticalLock&) = delete;

private:
    CQCriticalHandle& m_handle;
};
