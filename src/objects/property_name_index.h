// PropertyNameIndex: the names a class answers, mapped once to their positions in a fixed list,
// so that getting or setting by name costs one hash and one comparison instead of a walk through
// every name. Exact and case-sensitive, as property names are. Built at compile time.
// Not here: what a name does (the class's switch over the position) or the custom properties.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace objects {

// FNV-1a over the UTF-16 code units.
constexpr uint32_t HashPropertyName(std::u16string_view name) {
    uint32_t hash = 2166136261u;
    for (char16_t unit : name) {
        hash ^= static_cast<uint32_t>(unit);
        hash *= 16777619u;
    }
    return hash;
}

namespace detail {
// Called only when a list repeats a name; not constexpr, so such a list does not compile.
inline void PropertyNameListRepeatsAName() {}

constexpr size_t SlotCountFor(size_t names) {
    size_t slots = 4;
    while (slots < names * 2) slots *= 2;
    return slots;
}
}  // namespace detail

template <size_t N>
class PropertyNameIndex {
public:
    static_assert(N < 0x7fff, "a class answers fewer names than that");

    // The position of each name is its id; two equal names stop the compilation.
    consteval explicit PropertyNameIndex(const std::array<std::u16string_view, N>& names) : m_names(names) {
        for (auto& slot : m_slots) slot = -1;
        for (size_t i = 0; i < N; ++i) {
            m_hashes[i] = HashPropertyName(names[i]);
            size_t at = m_hashes[i] & kMask;
            while (m_slots[at] >= 0) {
                if (names[static_cast<size_t>(m_slots[at])] == names[i]) detail::PropertyNameListRepeatsAName();
                at = (at + 1) & kMask;
            }
            m_slots[at] = static_cast<int16_t>(i);
        }
    }

    // The name's position in the list; -1 when the list does not hold it.
    constexpr int Find(std::u16string_view name) const {
        const uint32_t hash = HashPropertyName(name);
        for (size_t at = hash & kMask;; at = (at + 1) & kMask) {
            const int16_t id = m_slots[at];
            if (id < 0) return -1;
            if (m_hashes[static_cast<size_t>(id)] == hash && m_names[static_cast<size_t>(id)] == name) return id;
        }
    }

    static constexpr size_t size() { return N; }
    // The name at a position; empty outside 0 .. size-1.
    constexpr std::u16string_view Name(size_t id) const { return id < N ? m_names[id] : std::u16string_view(); }

private:
    // At least twice as many slots as names, so a probe ends at an empty slot soon.
    static constexpr size_t kSlots = detail::SlotCountFor(N);
    static constexpr size_t kMask = kSlots - 1;

    std::array<std::u16string_view, N> m_names{};
    std::array<uint32_t, N> m_hashes{};
    std::array<int16_t, kSlots> m_slots{};
};

}  // namespace objects
