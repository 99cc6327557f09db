// The tab stop test, the quicksort with a moving hole and its position comparator, and the
// searches for the next tab stop by index and through a sorted list.
// Not here: when the list is built or dropped (collection.cpp).
#include "project/tab_order.h"

#include "objects/panel_object.h"
#include "util/global.h"

namespace {

// The key as the getter answers it, truncated; 0 when the getter does not know the name.
int32_t Key(CNPObject* object, std::u16string_view name) {
    CNValue value;
    if (!object->GetProperty(name, value)) return 0;
    return CQGlobal::DoubleToLong(value.GetNumber(0));
}

// a after b by the first key that differs.
bool After(CNPObject* a, CNPObject* b, std::initializer_list<std::u16string_view> keys) {
    for (std::u16string_view name : keys) {
        const int32_t ka = Key(a, name);
        const int32_t kb = Key(b, name);
        if (ka != kb) return ka > kb;
    }
    return false;
}

// One step of the searches: false at an end when not wrapping.
bool Step(int32_t& index, int32_t count, bool forward, bool wrap) {
    if (forward) {
        if (index == count - 1 && !wrap) return false;
        index = index >= count - 1 ? 0 : index + 1;
    } else {
        if (index == 0 && !wrap) return false;
        index = index <= 0 ? count - 1 : index - 1;
    }
    return true;
}

}  // namespace

bool CQQuickSort::Compare(CNPObject*, CNPObject*, bool) { return true; }

void CQQuickSort::Sort(CNPObject** items, int32_t first, int32_t last) {
    while (first < last) {
        const int32_t mid = (first + last) / 2;
        CNPObject* pivot = items[mid];
        items[mid] = items[first];  // the hole is at first
        int32_t i = first;
        int32_t j = last;
        int32_t p = first;
        for (;;) {
            bool placed = false;
            while (Compare(items[j], pivot, true)) {
                --j;
                if (j <= i) {
                    placed = true;
                    break;
                }
            }
            if (placed || j <= i) {
                items[i] = pivot;
                p = i;
                break;
            }
            items[i] = items[j];  // the hole moves to j
            ++i;
            while (Compare(pivot, items[i], false)) {
                ++i;
                if (i >= j) {
                    placed = true;
                    break;
                }
            }
            if (placed || i >= j) {
                items[j] = pivot;
                p = j;
                break;
            }
            items[j] = items[i];  // the hole moves to i
        }
        Sort(items, first, p - 1);
        first = p + 1;
    }
}

bool ControlSort::Compare(CNPObject* a, CNPObject* b, bool) {
    switch (m_mode) {
        case 2:
            return After(a, b, {u"Left", u"Top"});
        case 3:
            return After(a, b, {u"Top", u"Left"});
        case 4:
            return After(a, b, {u"TabIndex", u"Left", u"Top"});
        default:
            return true;
    }
}

bool project::IsTabStop(CNPObject* child) {
    if (!child) return false;
    const uint32_t flags = child->GetFlags();
    return (flags & CNPObject::kFlagTabStop) && child->IsInputEnabledInTree() && (flags & CNPObject::kFlagFocusable) &&
           (flags & CNPObject::kFlagVisible);
}

CNPObject* NextTabStopByIndex(CNPObject* start, bool forward, bool wrap) {
    CNObject* parent = start ? start->GetParent() : nullptr;
    if (!parent) return nullptr;
    int32_t index = start->GetIndexInParent();
    const int32_t count = parent->GetChildCount();
    if (index < 0) return nullptr;
    for (int32_t n = 0; n < count; ++n) {
        if (!Step(index, count, forward, wrap)) return nullptr;
        CNPObject* child = CNPObject::FromObject(parent->GetChild(index));
        if (project::IsTabStop(child)) return child;
    }
    return nullptr;
}

CNPObject* NextTabStopInList(CNPObject* current, bool forward, std::span<CNPObject* const> list, bool wrap) {
    const int32_t count = static_cast<int32_t>(list.size());
    int32_t index = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (list[static_cast<size_t>(i)] == current) {
            index = i;
            break;
        }
    }
    if (count == 0 || index < 0) return nullptr;
    for (int32_t n = 0; n < count; ++n) {
        if (!Step(index, count, forward, wrap)) return nullptr;
        CNPObject* entry = list[static_cast<size_t>(index)];
        if (project::IsTabStop(entry)) return entry;
    }
    return nullptr;
}
