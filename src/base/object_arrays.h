// CQObjs<T>: a small owning array of element pointers that grows by a fixed step
// (polygon points, historical field descriptions, name orders), and CQONameOrders,
// the positions that order another list and stay right when items of it are removed.
// For the general owning collection with lookups see CVector (vector.h).
#pragma once

#include <cstdint>
#include <new>
#include <string_view>

template <typename T>
class CQObjs {
public:
    CQObjs() = default;
    CQObjs(const CQObjs&) = delete;
    CQObjs& operator=(const CQObjs&) = delete;

    // -1 for a null name, an empty array, or when GetName gives null before a match.
    virtual int IndexOfName(const char16_t* name) const {
        if (!name || m_count == 0) return -1;
        const std::u16string_view wanted(name);
        for (int i = 0; i < m_count; ++i) {
            const char16_t* own = GetName(i);
            if (!own) return -1;
            if (wanted == own) return i;
        }
        return -1;
    }

    // The name hook; null here, so a plain array never finds a name.
    virtual const char16_t* GetName(int index) const {
        (void)index;
        return nullptr;
    }

    // As DeleteAt, but the removed elements are not deleted: they stay the caller's.
    virtual int RemoveAt(int start, int count) { return Remove(start, count, false); }

    // Any value is taken; a step below 0 grows as 0 would. Returns the step.
    virtual int SetGrowBy(int step) { return m_growBy = step; }

    // Deletes every element in index order. Virtual so that deleting through this type is sound.
    virtual ~CQObjs() {
        for (int i = 0; i < m_count; ++i) delete m_items[i];
        delete[] m_items;
    }

    // Appends the item, or a new default T for null. 1 when stored; 0 when memory runs out,
    // and the item then stays the caller's.
    int Add(T* item) {
        if (m_count < m_capacity) {
            if (!item) item = new (std::nothrow) T;
            if (!item) return 0;
            m_items[m_count++] = item;
            return 1;
        }
        // One more than the step on top of the count: 11, 22, 33 with the default step.
        const int64_t grown = int64_t{m_growBy > 0 ? m_growBy : 0} + m_count + 1;
        if (grown > INT32_MAX) return 0;
        T** items = new (std::nothrow) T*[static_cast<size_t>(grown)];
        if (!items) return 0;
        if (!item) item = new (std::nothrow) T;
        if (!item) {
            delete[] items;
            return 0;
        }
        items[m_count] = item;
        for (int i = 0; i < m_count; ++i) items[i] = m_items[i];
        delete[] m_items;
        m_items = items;
        m_capacity = static_cast<int>(grown);
        ++m_count;
        return 1;
    }

    // Deletes the elements start..start+count-1 (count -1: to the end) and closes the gap.
    // 0 and no change for an empty array, a negative start, a count below -1, or a range past
    // the end; count 0 on a non-empty array gives 1.
    int DeleteAt(int start, int count) { return Remove(start, count, true); }

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    int GetGrowBy() const { return m_growBy; }
    // Null for an index outside 0..GetCount()-1.
    T* operator[](int index) const { return index >= 0 && index < m_count ? m_items[index] : nullptr; }

private:
    int Remove(int start, int count, bool destroy) {
        if (m_count == 0) return 0;
        if (start < 0 || count < -1) return 0;
        if (count == 0) return 1;
        if (count == -1) count = m_count - start;
        // A start beyond the end with count -1 lands here.
        if (count < 0 || int64_t{start} + count > m_count) return 0;
        if (destroy)
            for (int i = start; i < start + count; ++i) delete m_items[i];
        for (int i = start + count; i < m_count; ++i) m_items[i - count] = m_items[i];
        m_count -= count;
        return 1;
    }

    T** m_items = nullptr;
    int m_count = 0;
    int m_capacity = 0;
    int m_growBy = 10;
};

// One order entry: the position of an item in another list, -1 while it has none.
struct CQONameOrder {
    int32_t m_order = -1;
};

class CQONameOrders : public CQObjs<CQONameOrder> {
public:
    CQONameOrders() = default;
    ~CQONameOrders() override;

    // Appends an entry holding -1. 1 when added, 0 when memory runs out.
    int AddNew();

    // Keeps the entries right when items start..start+count-1 (count -1: all) of the ordered
    // list are removed: their entries go, later positions move down by count.
    // 0 and no change for an empty list, a negative start, a count below -1, or a range past
    // the end; count 0 gives 1.
    int RemoveRange(int start, int count);
};
