// The name orders: entries added empty, and renumbered when items of the list they
// order are removed. The array itself is the template in the header.
#include "base/object_arrays.h"

CQONameOrders::~CQONameOrders() { RemoveRange(0, -1); }

int CQONameOrders::AddNew() {
    if (!Add(nullptr)) return 0;
    (*this)[GetCount() - 1]->m_order = -1;
    return 1;
}

int CQONameOrders::RemoveRange(int start, int count) {
    const int entries = GetCount();
    if (entries == 0) return 0;
    if (start < 0 || count < -1) return 0;
    if (count == 0) return 1;
    if (count == -1) count = entries;
    if (int64_t{start} + count > entries) return 0;
    if (count == entries) return DeleteAt(0, -1);

    const int last = start + count - 1;
    for (int i = 0; i < GetCount();) {
        CQONameOrder* entry = (*this)[i];
        if (entry->m_order > last) {
            entry->m_order -= count;
        } else if (entry->m_order >= start) {
            if (!DeleteAt(i, 1)) return 0;
            continue;  // the next entry has moved into this index
        }
        ++i;
    }
    return 1;
}
