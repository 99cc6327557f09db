// An event or bind script text in one block: a byte a unit while every unit fits, else UTF-16.
#include "core/script_text.h"

#include <algorithm>
#include <cstring>

namespace core {

void ScriptText::Assign(std::u16string_view text) {
    m_block.reset();
    m_length = 0;
    m_wide = 0;
    if (text.empty()) return;
    const size_t length = text.size();
    const bool wide = std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit > 0xFF; });
    if (wide) {
        m_block = std::make_unique_for_overwrite<unsigned char[]>(length * sizeof(char16_t));
        std::memcpy(m_block.get(), text.data(), length * sizeof(char16_t));
    } else {
        m_block = std::make_unique_for_overwrite<unsigned char[]>(length);
        std::transform(text.begin(), text.end(), m_block.get(),
                       [](char16_t unit) { return static_cast<unsigned char>(unit); });
    }
    m_length = length;
    m_wide = wide ? 1 : 0;
}

platform::String ScriptText::ToString() const {
    if (m_length == 0) return platform::String();
    std::u16string text(m_length, u'\0');
    if (m_wide) {
        std::memcpy(text.data(), m_block.get(), m_length * sizeof(char16_t));
    } else {
        std::copy(m_block.get(), m_block.get() + m_length, text.begin());
    }
    return platform::String(std::move(text));
}

}  // namespace core
