// A text held by one pointer: its length and units in one block, nothing for an empty text. For
// settings that most objects leave empty or short, where a string record would cost four words.
// Not here: editing; a text is replaced whole.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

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

}  // namespace objects
