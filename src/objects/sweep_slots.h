// What the bind sweep keeps of each object it goes over (the number of the sweep that last saw
// it, the modes that pass it by as quiet), together in one array, so that a sweep over a large,
// quiet tree reads and writes that array and not every object. An object takes a slot in it at
// its first sweep and gives it back when it goes. User-interface thread only, as the sweeps are.
// Not here: when an object is quiet (the sweep itself).
#pragma once

#include <cstdint>

namespace objects {

struct SweepSlotState {
    // The number of the sweep that last visited or passed by the object; 0 none.
    uint32_t serial = 0;
    // Bits of the sweep modes that pass the object by.
    uint8_t quiet = 0;
};

namespace detail {
// The states by slot index, slot 0 included; null until the first slot is taken.
inline SweepSlotState* g_sweepSlotStates = nullptr;
}  // namespace detail

class SweepSlot {
public:
    SweepSlot() = default;
    // A copied object starts without a slot of its own.
    SweepSlot(const SweepSlot&) {}
    SweepSlot& operator=(const SweepSlot&) { return *this; }
    ~SweepSlot() {
        if (m_index != 0) GiveBack();
    }

    // The slot, taken on first use; never 0.
    uint32_t Index() { return m_index != 0 ? m_index : Take(); }
    // The state of the slot; without one, never swept and nothing quiet.
    SweepSlotState State() const { return m_index != 0 ? detail::g_sweepSlotStates[m_index] : SweepSlotState{}; }
    void SetQuiet(uint8_t bits) {
        if (m_index == 0 && bits == 0) return;
        detail::g_sweepSlotStates[Index()].quiet = bits;
    }
    // Clears quiet bits; nothing to do without a slot.
    void ClearQuiet(uint8_t bits) {
        if (m_index != 0) detail::g_sweepSlotStates[m_index].quiet &= static_cast<uint8_t>(~bits);
    }

private:
    uint32_t Take();
    void GiveBack();

    uint32_t m_index = 0;
};

// The states by slot index. The pointer stays valid until a slot is taken.
inline SweepSlotState* SweepSlotStates() { return detail::g_sweepSlotStates; }

}  // namespace objects
