// Holds on objects taken only once script is about to run: work that may run script only through
// an event keeps a PendingHolds record on its stack around it, and the hand-over of an event to
// the engine (TakeAll) first takes the holds of every record of the thread not taken yet, the
// innermost first. A hold is two atomic changes of an object's count, and most such work raises
// no event. The objects' own pending holds of a method's object take these after theirs.
#pragma once

namespace core {

class PendingHolds {
public:
    // take: what the record holds, called once, at the first hand-over while it is on the stack.
    PendingHolds(void (*take)(void* context), void* context) : m_take(take), m_context(context), m_outer(t_innermost) {
        t_innermost = this;
    }
    PendingHolds(const PendingHolds&) = delete;
    PendingHolds& operator=(const PendingHolds&) = delete;
    ~PendingHolds() { t_innermost = m_outer; }

    // Whether a hand-over took the record's holds; its owner lets them go.
    bool Taken() const { return m_taken; }

    // Takes every record's holds not taken yet, the innermost first: a record taken has every
    // outer one taken too. Nothing when none is pending.
    static void TakeAll() {
        for (PendingHolds* pending = t_innermost; pending && !pending->m_taken; pending = pending->m_outer) {
            pending->m_taken = true;
            pending->m_take(pending->m_context);
        }
    }

private:
    void (*m_take)(void*);
    void* m_context;
    PendingHolds* m_outer;
    bool m_taken = false;
    static inline thread_local PendingHolds* t_innermost = nullptr;
};

}  // namespace core
