// A set of records found by a key each record holds (an engine's entry by its object, a script's
// first child of a name by that name): one array of pointers with open addressing and linear
// probing, grown at 7/8 full, shrunk below 1/8, removal by shifting the rest of the run back (no
// tombstones). An entry costs a pointer and its share of the free room, where a tree map's node
// took 48 to 56 bytes; a project has one engine entry and one child entry per scripted object.
// Traits give `static Key KeyOf(const T*)`, `static uint64_t Hash(Key)` and
// `static bool Same(Key, Key)`; a record's key must not change while it is in the set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace script {

template <typename T, typename Traits>
class FlatPointerTable {
public:
    using Key = decltype(Traits::KeyOf(static_cast<const T*>(nullptr)));

    FlatPointerTable() = default;
    FlatPointerTable(const FlatPointerTable&) = delete;
    FlatPointerTable& operator=(const FlatPointerTable&) = delete;
    ~FlatPointerTable() { delete[] m_slots; }

    size_t Size() const { return m_count; }

    // Null when no record has the key.
    T* Find(Key key) const {
        if (m_count == 0) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & m_mask) {
            T* record = m_slots[i];
            if (!record) return nullptr;
            if (Traits::Same(Traits::KeyOf(record), key)) return record;
        }
    }

    // Adds the record unless one of its key is there already (that one stays); whether it was
    // added.
    bool Insert(T* record) {
        if (Find(Traits::KeyOf(record))) return false;
        if ((m_count + 1) * 8 > Capacity() * 7) Resize(Capacity() == 0 ? kFirstCapacity : Capacity() * 2);
        Place(record);
        ++m_count;
        return true;
    }

    // Removes this record (the same address); false when it is not in the set.
    bool Erase(const T* record) {
        if (m_count == 0) return false;
        size_t hole = Home(Traits::KeyOf(record));
        while (m_slots[hole] != record) {
            if (!m_slots[hole]) return false;
            hole = (hole + 1) & m_mask;
        }
        // A later record of the run moves into the hole unless its home lies after the hole.
        for (size_t next = (hole + 1) & m_mask; m_slots[next]; next = (next + 1) & m_mask) {
            const size_t home = Home(Traits::KeyOf(m_slots[next]));
            if (((next - home) & m_mask) >= ((next - hole) & m_mask)) {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = nullptr;
        --m_count;
        if (m_count == 0) {
            Clear();
        } else if (Capacity() > kFirstCapacity && m_count * 8 < Capacity()) {
            Resize(Capacity() / 2);
        }
        return true;
    }

    void Clear() {
        delete[] m_slots;
        m_slots = nullptr;
        m_mask = 0;
        m_count = 0;
    }

    // Calls visit(T*) for every record, in no particular order; the set must not change meanwhile.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (size_t i = 0; i < Capacity(); ++i) {
            if (m_slots[i]) visit(m_slots[i]);
        }
    }

private:
    static constexpr size_t kFirstCapacity = 8;

    size_t Capacity() const { return m_slots ? m_mask + 1 : 0; }
    size_t Home(Key key) const {
        const uint64_t mixed = Traits::Hash(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed ^ (mixed >> 32)) & m_mask;
    }
    void Place(T* record) {
        size_t i = Home(Traits::KeyOf(record));
        while (m_slots[i]) i = (i + 1) & m_mask;
        m_slots[i] = record;
    }
    void Resize(size_t capacity) {
        T** old = m_slots;
        const size_t oldCapacity = Capacity();
        m_slots = new T*[capacity]();
        m_mask = capacity - 1;
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (old[i]) Place(old[i]);
        }
        delete[] old;
    }

    T** m_slots = nullptr;
    size_t m_mask = 0;
    size_t m_count = 0;
};

// FNV-1a over UTF-16 units, for a table keyed by name.
inline uint64_t HashUnits(std::u16string_view text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char16_t unit : text) hash = (hash ^ unit) * 0x100000001B3ull;
    return hash;
}

}  // namespace script
