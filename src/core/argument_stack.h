// The arguments of a call by position: a view over the caller's own array of values, read as an
// argument list is read (the first argument at the back, each taken off the back), so a call of
// fixed arity builds no list. Not here: the list itself (CNValue::ArgumentList).
#pragma once

#include <cstddef>

#include "core/value.h"

class CNArgumentStack {
public:
    // items[count - 1] is the first argument, as the back of an argument list. The caller keeps
    // the array and the values for the call's whole run.
    CNArgumentStack(CNValue* const* items, size_t count) : m_items(items), m_count(count) {}

    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    CNValue* back() const { return m_items[m_count - 1]; }
    void pop_back() { --m_count; }
    void clear() { m_count = 0; }
    // As the list's index: 0 is the last argument.
    CNValue* operator[](size_t i) const { return m_items[i]; }

    // The arguments not yet taken as an argument list, the first at the back.
    CNValue::ArgumentList ToList() const { return CNValue::ArgumentList(m_items, m_items + m_count); }
    // Takes off what a call through ToList's list took off (calls take from the back only).
    void KeepAsMany(const CNValue::ArgumentList& list) {
        if (list.size() < m_count) m_count = list.size();
    }

private:
    CNValue* const* m_items;
    size_t m_count;
};
