// Maps keyed by a view of a name that the mapped statement holds itself: a script declares many
// long qualified names, and a key copy of each would cost as much again.
#pragma once

#include <map>
#include <string_view>

namespace script {

// Orders by UTF-16 code units, as platform::String compares, and takes any text for a look-up.
struct NameViewLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return a < b; }
};

// The key must view text that lives, unchanged, as long as its entry.
template <typename T>
using NameViewMap = std::map<std::u16string_view, T, NameViewLess>;

}  // namespace script
