// The expression parser's infix list: the tokens of one expression in source order. Tokens past
// the end are kept, texts and all, so the next expression that reuses the list copies its texts
// into buffers that already have room instead of allocating one per long name. Not here: the
// grammar or the conversion to postfix.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/token.h"
#include "script/token_text.h"

namespace script {

class InfixList {
public:
    // Texts longer than the longest name are not kept for the next expression: the thread keeps
    // a few lists for its whole life.
    static constexpr size_t kKeptUnits = 128;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The slots with or without a live token.
    size_t capacity() const { return m_slots.size(); }

    CToken& operator[](size_t i) { return m_slots[i]; }
    const CToken& operator[](size_t i) const { return m_slots[i]; }
    CToken& back() { return m_slots[m_size - 1]; }
    const CToken* begin() const { return m_slots.data(); }
    const CToken* end() const { return m_slots.data() + m_size; }

    void push_back(const CToken& token) { Add(token.kind, token.text.view(), token.position); }
    void emplace_back(TokenKind kind, std::u16string_view text, int32_t position) { Add(kind, text, position); }
    void pop_back() { --m_size; }
    // Keeps the slots and their buffers.
    void clear() { m_size = 0; }
    void reserve(size_t slots) { m_slots.reserve(slots); }
    // Whether a kept text has grown past kKeptUnits (the list is then not worth keeping).
    bool HoldsLargeText() const { return m_large; }

private:
    void Add(TokenKind kind, std::u16string_view text, int32_t position) {
        if (text.size() > kKeptUnits) m_large = true;
        if (m_size == m_slots.size()) {
            // Copied before the slots may move: the text can view one of them.
            platform::String copy(text);
            m_slots.emplace_back(kind, std::move(copy), position);
        } else {
            CToken& slot = m_slots[m_size];
            slot.kind = kind;
            std::u16string& units = slot.text.str();
            if (text.size() <= units.size()) {
                // Over the slot's old text, cut to length: no call at all for the usual short
                // texts (the text never views this slot, which is past the end).
                for (size_t i = 0; i < text.size(); ++i) units[i] = text[i];
                units.resize(text.size());
            } else {
                AssignTokenText(units, text);
            }
            slot.position = position;
        }
        ++m_size;
    }

    std::vector<CToken> m_slots;
    size_t m_size = 0;
    bool m_large = false;
};

}  // namespace script
