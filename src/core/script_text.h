// ScriptText: an object's event or bind script text as the object keeps it between reads. Most texts are
// plain ASCII or Latin-1, so they are held one byte a unit; a text with any unit above U+00FF is
// held as it came, in UTF-16. Either way it is one heap block read back unit for unit as stored.
// Not here: what reads the text (the script engine compiles from a copy it asks for).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/string.h"

namespace core {

class ScriptText {
public:
    ScriptText() = default;
    ScriptText(const ScriptText&) = delete;
    ScriptText& operator=(const ScriptText&) = delete;

    // Replaces the text; an empty one holds no block.
    void Assign(std::u16string_view text);
    // The text unit for unit as it was assigned.
    platform::String ToString() const;

private:
    std::unique_ptr<unsigned char[]> m_block;
    uint64_t m_length : 63 = 0;
    uint64_t m_wide : 1 = 0;
};

}  // namespace core
