// Texts held by one pointer: their length and units in one block, nothing for an empty text. For
// settings that most objects leave empty or short, where a string record would cost four words.
// ShortText keeps UTF-16 units to hand out views; CompactText, for texts only copied out, keeps a
// byte a unit while every unit fits in one.
// Not here: editing; a text is replaced whole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/string.h"

namespace objects {

class ShortText {
public:
    ShortText() = default;
    explicit ShortText(std::u16string_view text) {
        if (text.empty()) return;
        const auto length = static_cast<uint32_t>(text.size());
        m_block = std::make_unique_for_overwrite<char16_t[]>(kLengthUnits + text.size());
        m_block[0] = static_cast<char16_t>(length & 0xFFFF);
        m_block[1] = static_cast<char16_t>(length >> 16);
        std::memcpy(m_block.get() + kLengthUnits, text.data(), text.size() * sizeof(char16_t));
    }

    std::u16string_view view() const {
        if (!m_block) return {};
        const uint32_t length = uint32_t{m_block[0]} | (uint32_t{m_block[1]} << 16);
        return {m_block.get() + kLengthUnits, length};
    }
    bool IsEmpty() const { return !m_block; }

    friend bool operator==(const ShortText& a, std::u16string_view b) { return a.view() == b; }

private:
    // The length in the first two units, low half first.
    static constexpr size_t kLengthUnits = 2;
    std::unique_ptr<char16_t[]> m_block;
};

// A text read back as a copy (an object's comment and tool tip text): plain ASCII and Latin-1
// texts take a byte a unit, others their UTF-16 units as they came.
class CompactText {
public:
    CompactText() = default;
    // Throws std::length_error for a text of 2^31 units or more, as a string past its limit does.
    explicit CompactText(std::u16string_view text) {
        if (text.empty()) return;
        if (text.size() > kMaxLength) throw std::length_error("CompactText");
        const bool wide = std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit > 0xFF; });
        const uint32_t word = (static_cast<uint32_t>(text.size()) << 1) | (wide ? 1u : 0u);
        const size_t bytes = text.size() * (wide ? sizeof(char16_t) : 1);
        m_block = std::make_unique_for_overwrite<unsigned char[]>(sizeof(word) + bytes);
        std::memcpy(m_block.get(), &word, sizeof(word));
        unsigned char* units = m_block.get() + sizeof(word);
        if (wide) {
            std::memcpy(units, text.data(), bytes);
        } else {
            std::transform(text.begin(), text.end(), units,
                           [](char16_t unit) { return static_cast<unsigned char>(unit); });
        }
    }

    // The text unit for unit as it was given.
    platform::String ToString() const {
        if (!m_block) return platform::String();
        uint32_t word = 0;
        std::memcpy(&word, m_block.get(), sizeof(word));
        const unsigned char* units = m_block.get() + sizeof(word);
        std::u16string text(word >> 1, u'\0');
        if (word & 1) {
            std::memcpy(text.data(), units, text.size() * sizeof(char16_t));
        } else {
            std::copy(units, units + text.size(), text.begin());
        }
        return platform::String(std::move(text));
    }
    bool IsEmpty() const { return !m_block; }

private:
    static constexpr size_t kMaxLength = (size_t{1} << 31) - 1;
    // The length shifted up one, the low bit set for UTF-16, then the units.
    std::unique_ptr<unsigned char[]> m_block;
};

}  // namespace objects
