// CVector<T>: the owning vector of element pointers that every list of nested
// records is built on. It owns what it holds, and finds elements by index,
// pointer, name, id and time through three hooks a derived collection overrides.
// It has no lock and no index structure: every lookup is a linear scan.
#pragma once

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "platform/ole_date.h"
#include "platform/string.h"

namespace base::detail {
// The local time now as an OLE date; invalid when the clock's time has no local or OLE form.
platform::OleDate CurrentLocalOleDate();
}  // namespace base::detail

template <typename T>
class CVector : public std::vector<T*> {
public:
    using Base = std::vector<T*>;

    CVector() = default;
    // Two collections never share an element: copies go through CopyFrom.
    CVector(const CVector&) = delete;
    CVector& operator=(const CVector&) = delete;

    // The 22 operations below keep their fixed order; the destructor comes after them.

    // Null for an index outside 0..size()-1.
    virtual T* GetAt(int index) const { return InRange(index) ? (*this)[static_cast<size_t>(index)] : nullptr; }

    // Takes ownership. If the vector cannot grow the item is not stored and stays the caller's
    // (size() does not change).
    virtual void Add(T* item) {
        try {
            this->push_back(item);
        } catch (const std::bad_alloc&) {
        }
    }

    // index 0..size() inclusive; 0 (item stays the caller's) for any other index or when the
    // vector cannot grow, 1 when stored.
    virtual int InsertAt(int index, T* item) {
        if (index < 0 || index > Count()) return 0;
        try {
            this->push_back(item);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        std::rotate(this->begin() + index, this->end() - 1, this->end());
        return 1;
    }

    // Deletes the first place holding the pointer through DeleteAt; 0 when it is not held.
    virtual int Delete(T* item) {
        const int index = IndexOf(item);
        return index < 0 ? 0 : DeleteAt(index);
    }

    // 1 when the element was destroyed and its place removed; 0 for an index outside the collection.
    virtual int DeleteAt(int index) {
        if (!InRange(index)) return 0;
        DeleteElement((*this)[static_cast<size_t>(index)]);
        this->erase(this->begin() + index);
        return 1;
    }

    // Deletes this collection's elements, then takes every pointer of the source, which is
    // left empty. Taking over from itself changes nothing. If the pointers cannot be stored
    // the source keeps them.
    virtual void TakeOver(CVector<T>& source) {
        if (&source == this) return;
        DeleteAll();
        if (this->empty()) {
            Base::swap(source);
            return;
        }
        try {
            this->insert(this->end(), source.begin(), source.end());
        } catch (const std::bad_alloc&) {
            return;
        }
        source.clear();
    }

    // 1 when the element now stands at to (also for from == to); 0 and no change when either
    // index is outside the collection.
    virtual int Move(int from, int to) {
        if (!InRange(from) || !InRange(to)) return 0;
        const auto first = this->begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else if (from > to)
            std::rotate(first + to, first + from, first + from + 1);
        return 1;
    }

    // The element, now the caller's; null for an index outside the collection.
    virtual T* DetachAt(int index) {
        if (!InRange(index)) return nullptr;
        T* item = (*this)[static_cast<size_t>(index)];
        this->erase(this->begin() + index);
        return item;
    }

    // -1 when the pointer is not held.
    virtual int IndexOf(T* item) const {
        const auto it = std::find(this->begin(), this->end(), item);
        return it == this->end() ? -1 : static_cast<int>(it - this->begin());
    }

    // Matches a valid time strictly within half a second, or a null time by status alone;
    // an invalid time or NaN never matches. -1 when none matches.
    virtual int IndexOfTime(double time, int status) const {
        const int count = Count();
        for (int i = 0; i < count; ++i)
            if (TimeMatches(GetTime(i), time, status)) return i;
        return -1;
    }

    // -1 when no element matches.
    virtual int IndexOfId(int id) const {
        const int count = Count();
        for (int i = 0; i < count; ++i)
            if (GetId(i) == id) return i;
        return -1;
    }

    // Exact comparison; -1 for a null name or when none matches (an element without a name never does).
    virtual int IndexOfName(const char16_t* name) const {
        if (!name) return -1;
        const std::u16string_view wanted(name);
        const int count = Count();
        for (int i = 0; i < count; ++i) {
            const char16_t* own = GetName(i);
            if (own && wanted == own) return i;
        }
        return -1;
    }

    // As IndexOfTime; null when none matches.
    virtual T* FindByTime(double time, int status) const { return GetAt(IndexOfTime(time, status)); }

    // Null when none matches.
    virtual T* FindById(int id) const { return GetAt(IndexOfId(id)); }

    // Exact comparison; null for a null name or when none matches.
    virtual T* FindByName(const char16_t* name) const { return GetAt(IndexOfName(name)); }

    // ASCII letters compared without case, every other character exactly; null for a null
    // name or when none matches.
    virtual T* FindByNameNoCase(const char16_t* name) const {
        if (!name) return nullptr;
        const std::u16string_view wanted(name);
        const int count = Count();
        for (int i = 0; i < count; ++i) {
            const char16_t* own = GetName(i);
            if (own && platform::CompareNoCase(wanted, own) == 0) return GetAt(i);
        }
        return nullptr;
    }

    // Destroys every element in index order, then empties the vector.
    virtual void DeleteAll() {
        const int count = Count();
        for (int i = 0; i < count && i < Count(); ++i) DeleteElement((*this)[static_cast<size_t>(i)]);
        this->clear();
    }

    // Destroys one element (nothing for null); the place is its caller's to remove.
    virtual void DeleteElement(T* item) { delete item; }

    // Deletes this collection's elements, then appends a copy of every source element (a
    // null element stays null). Copying from itself changes nothing. On allocation failure
    // the copying stops: size() then falls short of the source's.
    virtual CVector<T>& CopyFrom(const CVector<T>& source) {
        if (&source == this) return *this;
        DeleteAll();
        for (T* item : source) {
            T* copy = nullptr;
            if (item) {
                copy = new (std::nothrow) T;
                if (!copy) break;
            }
            try {
                if (copy) *copy = *item;
                this->push_back(copy);
            } catch (const std::bad_alloc&) {
                delete copy;
                break;
            }
        }
        return *this;
    }

    // The hooks of the lookups; each gets an index 0..size()-1.
    // Null: the elements have no name.
    virtual const char16_t* GetName(int index) const {
        (void)index;
        return nullptr;
    }
    virtual int GetId(int index) const {
        (void)index;
        return 0;
    }
    // The local time now; invalid when it cannot be told.
    virtual platform::OleDate GetTime(int index) const {
        (void)index;
        return base::detail::CurrentLocalOleDate();
    }

    // Uses the template's own DeleteAll: a derived collection's override has ended by now.
    // Virtual so that deleting through this type never skips a derived collection's members.
    virtual ~CVector() { CVector<T>::DeleteAll(); }

protected:
    static bool TimeMatches(const platform::OleDate& date, double time, int status) {
        if (static_cast<int>(date.GetStatus()) != status) return false;
        switch (date.GetStatus()) {
            case platform::OleDate::Status::Valid: {
                // Half a second in days; comparisons with NaN are false, so NaN never matches.
                constexpr double kHalfSecond = 0.5 / 86400.0;
                const double days = date.GetDays();
                return time - kHalfSecond < days && days < time + kHalfSecond;
            }
            case platform::OleDate::Status::Null:
                return true;
            default:
                return false;
        }
    }

    int Count() const { return static_cast<int>(this->size()); }
    bool InRange(int index) const { return index >= 0 && index < Count(); }
};
