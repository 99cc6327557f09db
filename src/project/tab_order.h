// The Tab order of forms and groups: what makes a child a tab stop, the in-place quicksort and
// its position comparator that sort a collection's children, and the two searches for the next
// tab stop (by index, or through a sorted list). Not here: moving the focus (collection.h).
#pragma once

#include <cstdint>
#include <span>

class CNPObject;

// A sorter of pointer arrays; subclasses say which of two items sorts after the other.
class CQQuickSort {
public:
    virtual ~CQQuickSort() = default;
    // True when a sorts after b (after or together with b when orEqual is set); true here.
    virtual bool Compare(CNPObject* a, CNPObject* b, bool orEqual);
    // Sorts items[first .. last] in place, ascending by Compare (not stable: equal keys end in
    // the order this procedure leaves them). Nothing when first >= last.
    void Sort(CNPObject** items, int32_t first, int32_t last);
};

// Orders children by position for the tab order modes 2 (Left, Top), 3 (Top, Left) and
// 4 (TabIndex, Left, Top); keys are the properties truncated to integers (0 when unanswered).
class ControlSort : public CQQuickSort {
public:
    explicit ControlSort(int32_t mode) : m_mode(mode) {}
    // True for any other mode.
    bool Compare(CNPObject* a, CNPObject* b, bool orEqual) override;

private:
    int32_t m_mode;
};

namespace project {

// TabStop, input-enabled in its tree, Focusable and Visible; false for null.
bool IsTabStop(CNPObject* child);

}  // namespace project

// The next tab stop among the siblings of start by index, one step at a time, at most as many
// steps as there are siblings; without wrap null at the first or last index. Null also when
// start has no parent.
CNPObject* NextTabStopByIndex(CNPObject* start, bool forward, bool wrap);
// The same through the list from current's entry; null for an empty list or a current that is
// not in it.
CNPObject* NextTabStopInList(CNPObject* current, bool forward, std::span<CNPObject* const> list, bool wrap);
