// The Event text and the bind script in one block: a byte a unit while every unit fits, else
// UTF-16, the two texts one after the other behind their lengths.
#include "core/script_text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace core {

uint32_t ScriptTexts::Word(Which which) const {
    if (!m_block) return 0;
    uint32_t word = 0;
    std::memcpy(&word, m_block.get() + static_cast<size_t>(which) * sizeof(uint32_t), sizeof(word));
    return word;
}

void ScriptTexts::Assign(Which which, std::u16string_view text) {
    if (text.size() > kMaxLength) throw std::length_error("ScriptTexts");
    const bool wide = std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit > 0xFF; });
    uint32_t words[2] = {Word(Which::Event), Word(Which::Bind)};
    const size_t slot = static_cast<size_t>(which);
    const size_t other = 1 - slot;
    words[slot] = (static_cast<uint32_t>(text.size()) << 1) | (wide ? 1u : 0u);
    if (words[0] == 0 && words[1] == 0) {
        m_block.reset();
        return;
    }
    const size_t eventBytes = StoredBytes(words[0]);
    const size_t bindBytes = StoredBytes(words[1]);
    auto block = std::make_unique_for_overwrite<unsigned char[]>(kHeaderBytes + eventBytes + bindBytes);
    std::memcpy(block.get(), words, kHeaderBytes);
    unsigned char* const starts[2] = {block.get() + kHeaderBytes, block.get() + kHeaderBytes + eventBytes};
    // The other text is copied as it is stored.
    if (words[other] != 0) {
        const size_t from = other == 0 ? 0 : StoredBytes(Word(Which::Event));
        std::memcpy(starts[other], m_block.get() + kHeaderBytes + from, StoredBytes(words[other]));
    }
    if (wide) {
        std::memcpy(starts[slot], text.data(), text.size() * sizeof(char16_t));
    } else {
        std::transform(text.begin(), text.end(), starts[slot],
                       [](char16_t unit) { return static_cast<unsigned char>(unit); });
    }
    m_block = std::move(block);
}

platform::String ScriptTexts::Get(Which which) const {
    const uint32_t word = Word(which);
    const size_t length = static_cast<size_t>(word >> 1);
    if (length == 0) return platform::String();
    const size_t from = kHeaderBytes + (which == Which::Bind ? StoredBytes(Word(Which::Event)) : 0);
    const unsigned char* start = m_block.get() + from;
    std::u16string text(length, u'\0');
    if (word & 1) {
        std::memcpy(text.data(), start, length * sizeof(char16_t));
    } else {
        std::copy(start, start + length, text.begin());
    }
    return platform::String(std::move(text));
}

}  // namespace core
