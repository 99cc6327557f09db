// A method's hold on its object taken only once script is about to run: a set of a place runs
// none unless the rectangle's change raises an event, and a hold is two atomic changes of the
// object's count. The method keeps a PendingHold on its stack around the work; the hand-over of an
// event to the engine (TakeAll) first holds the object of every pending method of the thread that
// is not held yet, and each method's end lets its own hold go.
#pragma once

#include "base/ref_count.h"
#include "core/pending_holds.h"

namespace objects {

class PendingHold {
public:
    explicit PendingHold(CQRefCnt* object) : m_object(object), m_outer(t_innermost) { t_innermost = this; }
    PendingHold(const PendingHold&) = delete;
    PendingHold& operator=(const PendingHold&) = delete;
    ~PendingHold() {
        t_innermost = m_outer;
        if (m_held) m_object->Release();
    }

    // Holds every pending object not held yet, the innermost first, then the core's pending holds;
    // nothing when none is pending.
    static void TakeAll() {
        for (PendingHold* pending = t_innermost; pending && !pending->m_held; pending = pending->m_outer) {
            pending->m_object->AddRef();
            pending->m_held = true;
        }
        core::PendingHolds::TakeAll();
    }

private:
    CQRefCnt* m_object;
    PendingHold* m_outer;
    bool m_held = false;
    static inline thread_local PendingHold* t_innermost = nullptr;
};

}  // namespace objects
