// A statement's postfix while it waits for its first run: each token's kind, text length and
// position in one array and all the texts in one block after it, one allocation in all. Most
// handlers of a project never run, and the plain token list costs a string record per token.
// The first run unpacks it into the plain list the executer reads. Not here: reading the tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "script/expression_parser.h"

namespace script {

class PackedPostfix {
public:
    PackedPostfix() = default;
    PackedPostfix(const PackedPostfix&) = delete;
    PackedPostfix& operator=(const PackedPostfix&) = delete;
    ~PackedPostfix() { Clear(); }

    // Takes the list; an empty one is stored as nothing. A list with a token the block cannot
    // hold (a kind outside 0-255, a text of 2^24 units or more) stays plain.
    void Store(Postfix postfix);
    // The same from the places of the tokens, which stay where they are.
    void Store(PostfixOrder postfix);
    // Whether no token is stored.
    bool IsEmpty() const { return !m_bits || (IsPlainHeld() && PlainHeld()->empty()); }
    // The plain list, unpacked at the first call (an empty list when nothing is stored). It stays
    // at its place until the next Store or Repack.
    const Postfix* Plain();
    // Packs the plain list again once its readers are gone; the pointer Plain gave is dead.
    void Repack();
    // Whether the tokens are held packed (for the tests).
    bool IsPacked() const { return m_bits && !IsPlainHeld(); }
    // The tokens as a new plain list, leaving the store as it is.
    Postfix Copy() const;
    // A token's kind and text, viewing the store.
    struct TokenView {
        TokenKind kind;
        std::u16string_view text;
    };
    // Fills out with the tokens in their order, without unpacking; false, when the store holds
    // another number of tokens than out has room for. The views live until the next Store,
    // Plain or Repack.
    bool View(std::span<TokenView> out) const;

private:
    // One word, since a project holds many statements: null, the packed block, or the plain list
    // with the low bit set (both are allocated at least 8-aligned).
    static constexpr uintptr_t kPlainBit = 1;
    bool IsPlainHeld() const { return (m_bits & kPlainBit) != 0; }
    Postfix* PlainHeld() const { return reinterpret_cast<Postfix*>(m_bits & ~kPlainBit); }
    std::byte* PackedHeld() const { return reinterpret_cast<std::byte*>(m_bits); }
    void HoldPlain(Postfix postfix);
    void Clear();

    uintptr_t m_bits = 0;
};

}  // namespace script
