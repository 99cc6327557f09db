// Fixed, own and shared token texts and the table of the shared ones. A shared block leaves the
// table when its last holder lets it go; a block found in the table with no holders left is on
// its way out, so a new one takes its place instead of the old one being held again.
#include "tags/token_text.h"

#include <array>
#include <atomic>
#include <string_view>
#include <unordered_map>
#include <vector>

using platform::String;

namespace tags {

struct TokenText::Block {
    enum class Kind : uint8_t { Fixed, Own, Shared };
    Block(Kind kind, String text) : kind(kind), text(std::move(text)) {}
    std::atomic<uint32_t> holders{1};
    Kind kind;
    String text;
};

namespace {

using Block = TokenText::Block;

// Never destroyed: a token in a static may let its text go after the end of main.
std::mutex& TableLock() {
    static auto* lock = new std::mutex();
    return *lock;
}

// Shared blocks by their text, which the block itself keeps.
std::unordered_map<std::u16string_view, Block*>& Table() {
    static auto* table = new std::unordered_map<std::u16string_view, Block*>();
    return *table;
}

// The fixed texts: every punctuation and operator the tokenizer reads and the compiler makes, the
// keywords, the booleans and the single digits.
class FixedTexts {
public:
    FixedTexts() {
        for (char16_t c : std::u16string_view(u";{}(),+-*/<>=!&|TF0123456789")) {
            m_single[c] = new Block(Block::Kind::Fixed, String(std::u16string(1, c)));
        }
        for (std::u16string_view text : kLonger) m_longer.push_back(new Block(Block::Kind::Fixed, String(text)));
    }
    Block* Find(std::u16string_view text) const {
        if (text.size() == 1) return text[0] < m_single.size() ? m_single[text[0]] : nullptr;
        if (text.size() > kLongest) return nullptr;
        for (Block* block : m_longer) {
            if (block->text.view() == text) return block;
        }
        return nullptr;
    }

private:
    static constexpr std::u16string_view kLonger[] = {
        u"==", u">=", u"<=", u"!=",   u"<>",      u"&&",   u"||",    u"+=",     u"-=",     u"*=",
        u"/=", u"&=", u"|=", u"null", u"default", u"TRUE", u"FALSE", u"unary+", u"unary-", u"unary!",
    };
    static constexpr size_t kLongest = 7;
    std::array<Block*, 128> m_single{};
    std::vector<Block*> m_longer;
};

const FixedTexts& Fixed() {
    static const auto* fixed = new FixedTexts();
    return *fixed;
}

}  // namespace

const String& TokenText::Get() const {
    static const String empty;
    return m_block ? m_block->text : empty;
}

void TokenText::Set(String text) {
    if (Block* fixed = Fixed().Find(text.view())) {
        Drop(std::exchange(m_block, fixed));
        return;
    }
    if (m_block && m_block->kind == Block::Kind::Own && m_block->holders.load(std::memory_order_acquire) == 1) {
        m_block->text = std::move(text);
        return;
    }
    Drop(std::exchange(m_block, new Block(Block::Kind::Own, std::move(text))));
}

TokenText::SharingScope::SharingScope() : m_held(TableLock()) {}

void TokenText::Share(const SharingScope&) {
    if (!m_block || m_block->kind != Block::Kind::Own) return;
    auto& table = Table();
    const auto found = table.find(m_block->text.view());
    if (found != table.end()) {
        Block* shared = found->second;
        uint32_t holders = shared->holders.load(std::memory_order_acquire);
        while (holders != 0 &&
               !shared->holders.compare_exchange_weak(holders, holders + 1, std::memory_order_acq_rel)) {
        }
        if (holders != 0) {
            Drop(std::exchange(m_block, shared));
            return;
        }
        table.erase(found);  // its last holder is letting it go and finds it gone
    }
    if (m_block->holders.load(std::memory_order_acquire) != 1) {
        // Copies of this own block live on (a compiler's token): the shared block is a new one.
        Block* shared = new Block(Block::Kind::Shared, m_block->text);
        Drop(std::exchange(m_block, shared));
    } else {
        m_block->kind = Block::Kind::Shared;
    }
    table.emplace(m_block->text.view(), m_block);
}

void TokenText::Hold(Block* block) noexcept {
    if (block && block->kind != Block::Kind::Fixed) block->holders.fetch_add(1, std::memory_order_relaxed);
}

void TokenText::Drop(Block* block) noexcept {
    if (!block || block->kind == Block::Kind::Fixed) return;
    if (block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    if (block->kind == Block::Kind::Shared) {
        const std::lock_guard<std::mutex> held(TableLock());
        auto& table = Table();
        if (const auto found = table.find(block->text.view()); found != table.end() && found->second == block) {
            table.erase(found);
        }
    }
    delete block;
}

}  // namespace tags
