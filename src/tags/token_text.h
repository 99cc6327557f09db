// The text of a bind token as one pointer: punctuation, operators, keywords, booleans and single
// digits point at fixed texts, any other text at a counted block that copies of the token share.
// The compiled code of a bind makes its tokens' texts shared (Share): every bind that names the
// same tag, calls the same function or has the same literal then holds one block of that text
// instead of a string each.
// Not here: the token's kind or what a run keeps in it (tag_parser_token.h).
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/string.h"

namespace tags {

class TokenText {
public:
    TokenText() = default;
    explicit TokenText(platform::String text) { Set(std::move(text)); }
    TokenText(const TokenText& other) noexcept : m_block(other.m_block) { Hold(m_block); }
    TokenText(TokenText&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    TokenText& operator=(const TokenText& other) noexcept {
        Hold(other.m_block);
        Drop(std::exchange(m_block, other.m_block));
        return *this;
    }
    TokenText& operator=(TokenText&& other) noexcept {
        if (this != &other) Drop(std::exchange(m_block, std::exchange(other.m_block, nullptr)));
        return *this;
    }
    ~TokenText() { Drop(m_block); }

    // The text; the empty text when none was set.
    const platform::String& Get() const;
    // Replaces the text; a block only this holder holds is written again instead of a new one.
    void Set(platform::String text);

    // Held while texts are shared: one lock for the texts of a whole bind.
    class SharingScope {
    public:
        SharingScope();
        SharingScope(const SharingScope&) = delete;
        SharingScope& operator=(const SharingScope&) = delete;

    private:
        std::lock_guard<std::mutex> m_held;
    };
    // Moves the text to the block that every shared text of the same characters uses (made from
    // this one when there is none yet). Fixed texts stay as they are.
    void Share(const SharingScope& scope);

    // The counted record behind a text (token_text.cpp).
    struct Block;

private:
    static void Hold(Block* block) noexcept;
    static void Drop(Block* block) noexcept;

    Block* m_block = nullptr;
};

}  // namespace tags
