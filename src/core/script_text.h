// ScriptTexts: an object's Event text and bind script as the object keeps them between reads, both
// in one heap block behind one pointer (an object without either holds none). Most texts are plain
// ASCII or Latin-1, so each is held one byte a unit; a text with any unit above U+00FF is held as
// it came, in UTF-16. Either way it is read back unit for unit as stored.
// Not here: what reads the texts (the script engine compiles from a copy it asks for).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/string.h"

namespace core {

class ScriptTexts {
public:
    enum class Which : uint8_t { Event = 0, Bind = 1 };

    ScriptTexts() = default;
    ScriptTexts(const ScriptTexts&) = delete;
    ScriptTexts& operator=(const ScriptTexts&) = delete;

    // Replaces one text and keeps the other as it was; when both are empty no block is held.
    // Throws std::length_error for a text of 2^31 units or more, as a string past its limit does.
    void Assign(Which which, std::u16string_view text);
    // The text unit for unit as it was assigned.
    platform::String Get(Which which) const;

private:
    // The block: one 32-bit word per text (its length in units, shifted up one, the low bit set for
    // UTF-16), then the Event text's stored units, then the bind script's.
    static constexpr size_t kHeaderBytes = 2 * sizeof(uint32_t);
    static constexpr size_t kMaxLength = (size_t{1} << 31) - 1;
    uint32_t Word(Which which) const;
    static size_t StoredBytes(uint32_t word) { return size_t{word >> 1} * ((word & 1) ? sizeof(char16_t) : 1); }

    std::unique_ptr<unsigned char[]> m_block;
};

}  // namespace core
