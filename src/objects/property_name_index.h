// PropertyNameIndex: the names a class answers, mapped once to their ids, so that getting or
// setting by name costs one hash and one comparison instead of a walk through every name. Exact
// and case-sensitive, as property names are. Built at compile time; MakeNameIndex pairs each name
// with its enum id and refuses to compile a table that misses an id or repeats a name.
// MakeNameSet is the same for names that only need a yes or no.
// Not here: what a name does (the class's switch over the id) or the custom properties.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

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
// Called only when a list is faulty; not constexpr, so such a list does not compile.
inline void PropertyNameListRepeatsAName() {}
inline void NameTableIdOutOfRange() {}
inline void NameTableRepeatsAnId() {}

constexpr size_t SlotCountFor(size_t names) {
    size_t slots = 4;
    while (slots < names * 2) slots *= 2;
    return slots;
}
}  // namespace detail

// One row of a checked name table: the id a name stands for.
template <typename Id>
struct NameId {
    Id id;
    std::u16string_view name;
};

// Id is the enum a class switches over (ids 0 .. N-1), or int for a list whose positions are the ids.
template <size_t N, typename Id = int>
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

    // The name's id; nothing when the list does not hold it.
    constexpr std::optional<Id> Lookup(std::u16string_view name) const {
        const int id = Find(name);
        if (id < 0) return std::nullopt;
        return static_cast<Id>(id);
    }

    constexpr bool Contains(std::u16string_view name) const { return Find(name) >= 0; }

    static constexpr size_t size() { return N; }
    // The name at a position; empty outside 0 .. size-1.
    constexpr std::u16string_view Name(size_t id) const { return id < N ? m_names[id] : std::u16string_view(); }
    constexpr std::u16string_view Name(Id id) const requires(!std::is_same_v<Id, int>) {
        return Name(static_cast<size_t>(id));
    }

private:
    // At least twice as many slots as names, so a probe ends at an empty slot soon.
    static constexpr size_t kSlots = detail::SlotCountFor(N);
    static constexpr size_t kMask = kSlots - 1;

    std::array<std::u16string_view, N> m_names{};
    std::array<uint32_t, N> m_hashes{};
    std::array<int16_t, kSlots> m_slots{};
};

// A name table over an enum: every id from 0 to N-1 exactly once (and, when the enum has a
// kCount, N equal to it), every name once; anything else does not compile.
//     constexpr auto kNames = objects::MakeNameIndex<Prop>({{Prop::kText, u"Text"}, {Prop::kColor, u"Color"}});
//     switch (kNames.Lookup(name).value_or(Prop::kCount)) { case Prop::kText: ... }
template <typename Id, size_t N>
consteval PropertyNameIndex<N, Id> MakeNameIndex(const NameId<Id> (&pairs)[N]) {
    static_assert(std::is_enum_v<Id>, "a checked name table is keyed by an enum");
    if constexpr (requires { Id::kCount; }) {
        static_assert(static_cast<size_t>(Id::kCount) == N, "the table names every id of the enum");
    }
    std::array<std::u16string_view, N> names{};
    std::array<bool, N> seen{};
    for (const NameId<Id>& pair : pairs) {
        const auto at = static_cast<size_t>(pair.id);
        if (at >= N) detail::NameTableIdOutOfRange();
        if (seen[at]) detail::NameTableRepeatsAnId();
        seen[at] = true;
        names[at] = pair.name;
    }
    return PropertyNameIndex<N, Id>(names);
}

// A set of names that carry no id (a class's names of one kind): membership only, and a repeated
// name does not compile.
//     constexpr auto kEndPoints = objects::MakeNameSet({u"X1", u"Y1", u"X2", u"Y2"});
template <size_t N>
consteval PropertyNameIndex<N> MakeNameSet(const std::u16string_view (&names)[N]) {
    std::array<std::u16string_view, N> list{};
    for (size_t i = 0; i < N; ++i) list[i] = names[i];
    return PropertyNameIndex<N>(list);
}

}  // namespace objects
