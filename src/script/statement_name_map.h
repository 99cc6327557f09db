// Maps keyed by a view of a name that the mapped statement holds itself, and sets of statements
// ordered by their qualified names: a script declares many long qualified names, and a key copy of
// each would cost as much again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "base/small_blocks.h"

namespace script {

// The sign of a.compare(b) (by UTF-16 code units), passing equal units four at a time: the names
// of a script share long prefixes.
inline int CompareUnits(std::u16string_view a, std::u16string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y) break;
    }
    for (; i < n; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Orders by UTF-16 code units, as platform::String compares, and takes any text for a look-up.
struct NameViewLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return CompareUnits(a, b) < 0; }
};

// The key must view text that lives, unchanged, as long as its entry.
template <typename T>
using NameViewMap =
    std::map<std::u16string_view, T, NameViewLess, base::SmallBlockAllocator<std::pair<const std::u16string_view, T>>>;

}  // namespace script

namespace script {

// A qualified name held in pieces: head, then "." when joined, then tail.
struct NameParts {
    std::u16string_view head;
    std::u16string_view tail;
    bool joined = false;
};

// Orders as the joined texts compare, by UTF-16 code units.
int CompareNames(const NameParts& a, const NameParts& b);

// Statements by their qualified name (T::QualifiedParts), one per name; looked up by any text.
// The statements are not owned; a name must not change while its statement is in the set.
template <typename T>
class QualifiedNameSet {
public:
    // False (and the earlier one stays) when the name is taken.
    bool emplace(T* statement) { return m_set.insert(statement).second; }
    size_t count(std::u16string_view name) const { return m_set.count(NameParts{{}, name, false}); }
    // Null when none has that name.
    T* find(std::u16string_view name) const {
        const auto it = m_set.find(NameParts{{}, name, false});
        return it == m_set.end() ? nullptr : *it;
    }
    // As a map's at: std::out_of_range when none has that name.
    T* at(std::u16string_view name) const {
        T* found = find(name);
        if (!found) throw std::out_of_range("no statement of that name");
        return found;
    }
    bool empty() const { return m_set.empty(); }
    size_t size() const { return m_set.size(); }
    // In name order.
    auto begin() const { return m_set.begin(); }
    auto end() const { return m_set.end(); }

private:
    struct Less {
        using is_transparent = void;
        static NameParts Parts(const T* s) { return s->QualifiedParts(); }
        static const NameParts& Parts(const NameParts& p) { return p; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return CompareNames(Parts(a), Parts(b)) < 0;
        }
    };
    std::set<T*, Less, base::SmallBlockAllocator<T*>> m_set;
};

}  // namespace script
