// The array of sweep slot states (where detail::g_sweepSlotStates points) and its free slots.
// Slot 0 is never handed out: it stands for an object without a slot.
#include "objects/sweep_slots.h"

#include <vector>

namespace objects {

namespace {

struct SlotStore {
    std::vector<SweepSlotState> states = std::vector<SweepSlotState>(1);
    std::vector<uint32_t> free;
};

// Never destroyed: objects may still give their slots back while the program exits.
SlotStore& Store() {
    static SlotStore* const store = new SlotStore;
    return *store;
}

}  // namespace

void SweepSlot::GiveBack() {
    SlotStore& store = Store();
    store.states[m_index] = SweepSlotState{};
    store.free.push_back(m_index);
    m_index = 0;
}

uint32_t SweepSlot::Take() {
    SlotStore& store = Store();
    if (!store.free.empty()) {
        m_index = store.free.back();
        store.free.pop_back();
    } else {
        m_index = static_cast<uint32_t>(store.states.size());
        store.states.emplace_back();
        detail::g_sweepSlotStates = store.states.data();
    }
    return m_index;
}

}  // namespace objects
