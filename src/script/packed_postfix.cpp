#include "script/packed_postfix.h"

#include <cstring>
#include <memory>
#include <utility>

#include "base/small_blocks.h"

namespace script {

namespace {

// The block: a header, one entry per token, then the texts' UTF-16 units back to back. The texts
// are read in token order, so an entry needs no offset.
struct Header {
    uint32_t count;
    uint32_t units;
};
struct Entry {
    int32_t position;
    uint32_t kindAndLength;  // the kind in the low 8 bits
};
constexpr uint32_t kKindBits = 8;
constexpr uint32_t kMaxKind = (1u << kKindBits) - 1;
constexpr size_t kMaxLength = (size_t{1} << (32 - kKindBits)) - 1;

// The token of an element of a plain list or of an order.
const CToken& TokenOf(const CToken& token) { return token; }
const CToken& TokenOf(const CToken* token) { return *token; }

// The units of all texts, or false when a token cannot be packed.
template <typename Tokens>
bool CountUnits(const Tokens& postfix, size_t& units) {
    units = 0;
    for (const auto& element : postfix) {
        const CToken& token = TokenOf(element);
        const auto kind = static_cast<int32_t>(token.kind);
        const size_t length = token.text.str().size();
        if (kind < 0 || static_cast<uint32_t>(kind) > kMaxKind || length > kMaxLength) return false;
        units += length;
        if (units > UINT32_MAX) return false;
    }
    return postfix.size() <= UINT32_MAX;
}

size_t BlockSize(size_t count, size_t units) {
    return sizeof(Header) + count * sizeof(Entry) + units * sizeof(char16_t);
}

// Nothing below throws once the block is made.
template <typename Tokens>
std::byte* Pack(const Tokens& postfix, size_t units) {
    const size_t entries = sizeof(Header) + postfix.size() * sizeof(Entry);
    auto* block = static_cast<std::byte*>(base::AllocateSmallBlock(BlockSize(postfix.size(), units)));
    const Header header{static_cast<uint32_t>(postfix.size()), static_cast<uint32_t>(units)};
    std::memcpy(block, &header, sizeof header);
    std::byte* entry = block + sizeof(Header);
    std::byte* text = block + entries;
    for (const auto& element : postfix) {
        const CToken& token = TokenOf(element);
        const std::u16string& s = token.text.str();
        const Entry e{token.position, static_cast<uint32_t>(token.kind) | static_cast<uint32_t>(s.size() << kKindBits)};
        std::memcpy(entry, &e, sizeof e);
        entry += sizeof e;
        if (!s.empty()) std::memcpy(text, s.data(), s.size() * sizeof(char16_t));
        text += s.size() * sizeof(char16_t);
    }
    return block;
}

Postfix Unpack(const std::byte* block) {
    Header header;
    std::memcpy(&header, block, sizeof header);
    const std::byte* entry = block + sizeof(Header);
    const std::byte* text = entry + size_t{header.count} * sizeof(Entry);
    Postfix postfix;
    postfix.reserve(header.count);
    for (uint32_t i = 0; i < header.count; ++i) {
        Entry e;
        std::memcpy(&e, entry, sizeof e);
        entry += sizeof e;
        const size_t length = e.kindAndLength >> kKindBits;
        // Made at its length and filled: one allocation for a long text, none for a short one.
        std::u16string units(length, u'\0');
        if (length) std::memcpy(units.data(), text, length * sizeof(char16_t));
        text += length * sizeof(char16_t);
        postfix.emplace_back(static_cast<TokenKind>(e.kindAndLength & kMaxKind), platform::String(std::move(units)),
                             e.position);
    }
    return postfix;
}

// The packed block of the tokens, or null when one of them cannot be packed.
template <typename Tokens>
std::byte* PackedOrNull(const Tokens& postfix) {
    size_t units = 0;
    return CountUnits(postfix, units) ? Pack(postfix, units) : nullptr;
}

}  // namespace

void PackedPostfix::Store(Postfix postfix) {
    Clear();
    if (postfix.empty()) return;
    if (std::byte* block = PackedOrNull(postfix)) {
        m_bits = reinterpret_cast<uintptr_t>(block);
    } else {
        HoldPlain(std::move(postfix));
    }
}

void PackedPostfix::Store(PostfixOrder postfix) {
    Clear();
    if (postfix.empty()) return;
    if (std::byte* block = PackedOrNull(postfix)) {
        m_bits = reinterpret_cast<uintptr_t>(block);
        return;
    }
    Postfix plain;
    plain.reserve(postfix.size());
    for (const CToken* token : postfix) plain.push_back(*token);
    HoldPlain(std::move(plain));
}

const Postfix* PackedPostfix::Plain() {
    if (!IsPlainHeld()) {
        Postfix plain = m_bits ? Unpack(PackedHeld()) : Postfix();
        Clear();
        HoldPlain(std::move(plain));
    }
    return PlainHeld();
}

void PackedPostfix::Repack() {
    if (IsPlainHeld()) Store(std::move(*PlainHeld()));
}

Postfix PackedPostfix::Copy() const {
    if (!m_bits) return Postfix();
    return IsPlainHeld() ? *PlainHeld() : Unpack(PackedHeld());
}

bool PackedPostfix::View(std::span<TokenView> out) const {
    if (IsPlainHeld()) {
        const Postfix& plain = *PlainHeld();
        if (plain.size() != out.size()) return false;
        for (size_t i = 0; i < out.size(); ++i) out[i] = {plain[i].kind, plain[i].text.view()};
        return true;
    }
    if (!m_bits) return out.empty();
    Header header;
    std::memcpy(&header, PackedHeld(), sizeof header);
    if (header.count != out.size()) return false;
    const std::byte* entry = PackedHeld() + sizeof(Header);
    const auto* text = reinterpret_cast<const char16_t*>(entry + size_t{header.count} * sizeof(Entry));
    for (TokenView& view : out) {
        Entry e;
        std::memcpy(&e, entry, sizeof e);
        entry += sizeof e;
        const size_t length = e.kindAndLength >> kKindBits;
        view = {static_cast<TokenKind>(e.kindAndLength & kMaxKind), std::u16string_view(text, length)};
        text += length;
    }
    return true;
}

void PackedPostfix::HoldPlain(Postfix postfix) {
    static_assert(alignof(Postfix) > kPlainBit);
    m_bits = reinterpret_cast<uintptr_t>(new Postfix(std::move(postfix))) | kPlainBit;
}

void PackedPostfix::Clear() {
    if (IsPlainHeld()) {
        delete PlainHeld();
    } else {
        if (m_bits) {
            Header header;
            std::memcpy(&header, PackedHeld(), sizeof header);
            base::FreeSmallBlock(PackedHeld(), BlockSize(header.count, header.units));
        }
    }
    m_bits = 0;
}

}  // namespace script
