// Choice-list helpers the controls share: the position of a text in a comma-separated choice
// list and the choice at a position, for settings that are not rows of the class's own table.
// Not here: the classes' own tables.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace controls {

// The position of the text among the comma-separated choices (ASCII case ignored); 0 when none.
inline int32_t ChoiceIndex(std::u16string_view choices, const platform::String& text) {
    int32_t index = 0;
    size_t at = 0;
    while (at <= choices.size()) {
        const size_t comma = std::min(choices.find(u',', at), choices.size());
        if (text.EqualsNoCase(choices.substr(at, comma - at))) return index;
        ++index;
        at = comma + 1;
    }
    return 0;
}

// The choice at the index; empty outside the list.
inline platform::String ChoiceText(std::u16string_view choices, int32_t index) {
    size_t at = 0;
    for (int32_t i = 0; at <= choices.size(); ++i) {
        const size_t comma = std::min(choices.find(u',', at), choices.size());
        if (i == index) return platform::String(choices.substr(at, comma - at));
        at = comma + 1;
    }
    return platform::String();
}

}  // namespace controls
