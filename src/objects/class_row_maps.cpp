// FindClassRow: one open-addressed array of published maps, keyed by the table's address and size.
// Readers load a slot with acquire order and never wait; the first look-up of a table makes its
// map under a mutex that only such first look-ups take, then publishes it with release order.
#include "objects/class_row_maps.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

using Row = CNObject::PROPERTYINFO;

struct RowMap {
    const Row* table;
    int32_t size;
    std::unordered_map<std::u16string_view, int32_t> rows;
    bool unique = true;
};

// Far more slots than the program has classes; a table that finds none free is walked instead.
constexpr size_t kSlotCount = 1024;
constexpr size_t kSlotMask = kSlotCount - 1;
static_assert((kSlotCount & kSlotMask) == 0);

class PublishedMaps {
public:
    const RowMap* Find(const Row* table, int32_t size) const {
        for (size_t probe = 0, at = Home(table); probe < kSlotCount; ++probe, at = (at + 1) & kSlotMask) {
            const RowMap* map = m_slots[at].load(std::memory_order_acquire);
            if (!map) return nullptr;
            if (map->table == table && map->size == size) return map;
        }
        return nullptr;
    }

    // The table's map, made now unless another thread made it first; null when every slot is taken.
    const RowMap* Make(const Row* table, int32_t size) {
        std::lock_guard<std::mutex> hold(m_making);
        if (const RowMap* made = Find(table, size)) return made;
        for (size_t probe = 0, at = Home(table); probe < kSlotCount; ++probe, at = (at + 1) & kSlotMask) {
            if (m_slots[at].load(std::memory_order_relaxed)) continue;
            auto map = std::make_unique<RowMap>(RowMap{table, size, {}});
            map->rows.reserve(static_cast<size_t>(size));
            // try_emplace keeps the first of equal names, as a walk through the rows does.
            for (int32_t i = 0; i < size; ++i) {
                if (table[i].name && !map->rows.try_emplace(std::u16string_view(table[i].name), i).second)
                    map->unique = false;
            }
            m_slots[at].store(map.get(), std::memory_order_release);
            return m_owned.emplace_back(std::move(map)).get();
        }
        return nullptr;
    }

private:
    // Tables sit close together in the program image: mix the address so that they spread.
    static size_t Home(const Row* table) {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(table));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 54) & kSlotMask;
    }

    std::array<std::atomic<const RowMap*>, kSlotCount> m_slots{};
    std::mutex m_making;
    std::vector<std::unique_ptr<RowMap>> m_owned;
};

// Never destroyed: a worker may still look a name up while the program's statics go away.
PublishedMaps& Maps() {
    static PublishedMaps* maps = new PublishedMaps;
    return *maps;
}

const Row* WalkRows(const Row* table, int32_t size, std::u16string_view name) {
    for (int32_t i = 0; i < size; ++i) {
        if (table[i].name && std::u16string_view(table[i].name) == name) return &table[i];
    }
    return nullptr;
}

// The table's published map, made at its first look-up; null when every slot is taken.
const RowMap* MapOf(const Row* table, int32_t size) {
    PublishedMaps& maps = Maps();
    const RowMap* map = maps.Find(table, size);
    return map ? map : maps.Make(table, size);
}

}  // namespace

namespace objects {

const CNObject::PROPERTYINFO* FindClassRow(const CNObject::PROPERTYINFO* table, int32_t size,
                                           std::u16string_view name) {
    if (!table || size <= 0) return nullptr;
    const RowMap* map = MapOf(table, size);
    if (!map) return WalkRows(table, size, name);
    const auto found = map->rows.find(name);
    return found == map->rows.end() ? nullptr : &table[found->second];
}

bool ClassRowNamesUnique(const CNObject::PROPERTYINFO* table, int32_t size) {
    if (!table || size <= 0) return true;
    const RowMap* map = MapOf(table, size);
    return map && map->unique;
}

}  // namespace objects
