// The one block of a compiled bind expression: its layout, filling it from the compiler's lists
// and parsing the literals' values into it.
#include "tags/bind_code.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>

using platform::String;
using Kind = TAGTOKENKIND;

namespace {

constexpr size_t RoundUp(size_t bytes, size_t to) { return (bytes + to - 1) / to * to; }

bool IsLiteral(const CTagParserToken& token) {
    const Kind kind = token.GetKind();
    return kind == Kind::String || kind == Kind::Bool || kind == Kind::Integer || kind == Kind::Real;
}

// Literal texts too long to sit inside their element are shared by every code that has the same
// one: a tick reads thousands of format and colour texts, and one block each is mostly not in the
// cache, while one shared block is. A write into a shared block makes a copy first, so sharing
// changes no value. Bounded, as the texts stay until the program ends.
constexpr size_t kSharedTextLimit = 4096;
constexpr size_t kSharedTextLength = 256;

void ShareLongText(CNValue& value) {
    if (value.GetElementCount() != 1 || !value.IsStringAt(0)) return;
    const std::u16string_view text = *value.GetStringView(0);
    // Up to four units sit inside the element.
    if (text.size() <= 4 || text.size() > kSharedTextLength) return;
    // The shape is part of the key: a one-element list and a scalar are not the same value.
    std::u16string key(1, static_cast<char16_t>(value.GetDimensionCount()));
    key += text;
    static std::mutex lock;
    static std::map<std::u16string, CNValue, std::less<>> shared;
    const std::lock_guard<std::mutex> held(lock);
    if (const auto found = shared.find(key); found != shared.end()) {
        value = found->second;
    } else if (shared.size() < kSharedTextLimit) {
        shared.emplace(std::move(key), value);
    }
}

// The value of a literal token. Doubled double quotes inside a string literal stand for one.
void ParseConstant(const CTagParserToken& token, CNValue& value, bool shareText = true) {
    if (token.GetKind() == Kind::String && token.GetText().Find(u"\"\"", 1) > 0) {
        const String& text = token.GetText();
        String plain = text.Mid(1, text.GetLength() - 2);
        plain.Replace(u"\"\"", u"\"");
        value.ParseLiteral((u"\"" + plain + u"\"").view(), CNValue::LiteralEscape::Plain);
    } else {
        value.ParseLiteral(token.GetText().view(), CNValue::LiteralEscape::Plain);
    }
    value.SetQuality(CNValue::kQualityGood);
    if (shareText) ShareLongText(value);
}

// Which literal tokens a run only reads: operands of operators and the value a list leaves. A
// run hands an argument of a call to the function, which may write into it where it is; those,
// and any literal the walk cannot place, stay the code's own. The walk takes and gives values as
// the evaluator does (bind_evaluator.cpp).
std::vector<bool> ReadOnlyLiterals(std::span<const BINDPAIR> pairs, const std::vector<CTagParserToken>& tokens) {
    std::vector<bool> readOnly(tokens.size(), false);
    std::vector<int64_t> stack;  // the literal token that made each value, -1 for any other
    auto walk = [&](uint32_t from, uint32_t to) {
        stack.clear();
        auto popRead = [&] {
            if (stack.back() >= 0) readOnly[static_cast<size_t>(stack.back())] = true;
            stack.pop_back();
        };
        for (uint32_t i = from; i < to && i < tokens.size(); ++i) {
            const CTagParserToken& token = tokens[i];
            switch (token.GetKind()) {
                case Kind::End:
                    i = to;
                    break;
                case Kind::Reference:
                case Kind::Name:
                case Kind::Omitted:
                    stack.push_back(-1);
                    break;
                case Kind::String:
                case Kind::Bool:
                case Kind::Integer:
                case Kind::Real:
                    stack.push_back(i);
                    break;
                case Kind::Function:
                    if (stack.empty()) return;
                    stack.back() = -1;  // the argument taken, the result in its place
                    break;
                case Kind::Comma:
                    if (stack.size() < 2) return;
                    stack.pop_back();
                    break;
                case Kind::Unary:
                    if (stack.empty()) return;
                    popRead();
                    stack.push_back(-1);
                    break;
                default:
                    if (!token.IsTableOperator()) break;
                    if (stack.size() < 2) return;
                    popRead();
                    popRead();
                    stack.push_back(-1);
                    break;
            }
        }
        // The value the list leaves is copied into the result.
        if (stack.size() == 1) popRead();
    };
    for (const BINDPAIR& pair : pairs) {
        walk(pair.condition, pair.expression);
        walk(pair.expression, pair.end);
    }
    return readOnly;
}

// The value every code with that literal reads where it only reads it: a tick reads thousands of
// thresholds and colours, one shared value each instead of one in every bind. Null once the
// table is full; the values stay until the program ends.
constexpr size_t kSharedValueLimit = 4096;

CNValue* SharedReadOnlyValue(const CTagParserToken& token) {
    std::u16string key(1, static_cast<char16_t>(token.GetKind()));
    key += token.GetText().view();
    static std::mutex lock;
    static std::map<std::u16string, CNValue, std::less<>> shared;
    const std::lock_guard<std::mutex> held(lock);
    if (const auto found = shared.find(key); found != shared.end()) return &found->second;
    if (shared.size() >= kSharedValueLimit) return nullptr;
    CNValue& value = shared.try_emplace(std::move(key)).first->second;
    ParseConstant(token, value, false);
    return &value;
}

}  // namespace

// The counts, then the pairs, the tokens and the literals' values, in the order a run reads them.
// Where the tokens and the values start follows from the counts.
struct BindCode::Header {
    // The point the calls' functions were last numbered by (CTagParserToken::FunctionFor).
    const void* functionPoint = nullptr;
    uint32_t pairs = 0;
    uint32_t tokens = 0;
    uint32_t constants = 0;

    static size_t TokenOffset(size_t pairs) {
        return RoundUp(sizeof(Header) + pairs * sizeof(BINDPAIR), alignof(CTagParserToken));
    }
    static size_t ConstantOffset(size_t pairs, size_t tokens) {
        return RoundUp(TokenOffset(pairs) + tokens * sizeof(CTagParserToken), alignof(CNValue));
    }
    size_t Bytes() const { return ConstantOffset(pairs, tokens) + constants * sizeof(CNValue); }

    char* Start() { return reinterpret_cast<char*>(this); }
    BINDPAIR* PairData() { return reinterpret_cast<BINDPAIR*>(Start() + sizeof(Header)); }
    CTagParserToken* TokenData() { return reinterpret_cast<CTagParserToken*>(Start() + TokenOffset(pairs)); }
    CNValue* ConstantData() { return reinterpret_cast<CNValue*>(Start() + ConstantOffset(pairs, tokens)); }
};

namespace {

// The constant index of every literal token (-1 for the others): the same literal twice in one
// code (the two "T" of a call's flags) has one value, as a run only reads it and a function that
// may change its arguments gets copies. Looked for among the first few values only, so that a
// long text compiles in linear time.
// Literals with a shared value (shared[i] set) take no slot.
std::vector<int32_t> ConstantSlots(const std::vector<CTagParserToken>& tokens, const std::vector<CNValue*>& shared,
                                   uint32_t& count) {
    constexpr uint32_t kSearched = 16;
    std::vector<int32_t> slots(tokens.size(), -1);
    std::vector<size_t> first;  // the first token of each of the searched values
    count = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CTagParserToken& token = tokens[i];
        if (!IsLiteral(token) || shared[i]) continue;
        for (uint32_t slot = 0; slot < first.size(); ++slot) {
            const CTagParserToken& earlier = tokens[first[slot]];
            if (earlier.GetKind() == token.GetKind() && earlier.GetText() == token.GetText()) {
                slots[i] = static_cast<int32_t>(slot);
                break;
            }
        }
        if (slots[i] >= 0) continue;
        if (first.size() < kSearched && first.size() == count) first.push_back(i);
        slots[i] = static_cast<int32_t>(count++);
    }
    return slots;
}

}  // namespace

BindCode::BindCode(std::span<const BINDPAIR> pairs, std::vector<CTagParserToken>& tokens) {
    if (pairs.empty() && tokens.empty()) return;
    Header layout;
    layout.pairs = static_cast<uint32_t>(pairs.size());
    layout.tokens = static_cast<uint32_t>(tokens.size());
    const std::vector<bool> readOnly = ReadOnlyLiterals(pairs, tokens);
    std::vector<CNValue*> shared(tokens.size(), nullptr);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (readOnly[i] && IsLiteral(tokens[i])) shared[i] = SharedReadOnlyValue(tokens[i]);
    }
    const std::vector<int32_t> slots = ConstantSlots(tokens, shared, layout.constants);
    static_assert(alignof(CTagParserToken) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
                  alignof(CNValue) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && alignof(BINDPAIR) <= alignof(Header));

    m_block = new (::operator new(layout.Bytes())) Header(layout);
    std::uninitialized_copy(pairs.begin(), pairs.end(), m_block->PairData());
    CTagParserToken* token = m_block->TokenData();
    CNValue* constant = m_block->ConstantData();
    uint32_t next = 0;
    for (size_t i = 0; i < tokens.size(); ++i, ++token) {
        new (token) CTagParserToken(std::move(tokens[i]));
        if (shared[i]) token->SetSharedConstant(shared[i]);
        if (slots[i] < 0) continue;
        const auto slot = static_cast<uint32_t>(slots[i]);
        if (slot == next) {
            // Slots are numbered in the order their first literal comes.
            new (constant + next) CNValue();
            ParseConstant(*token, constant[next]);
            ++next;
        }
        token->SetConstantIndex(slot);
    }
    tokens.clear();
    // The texts are read only by error reports, name look-ups and calls from now on: one block
    // for each text that many binds have alike.
    const tags::TokenText::SharingScope sharing;
    for (CTagParserToken& placed : Tokens()) placed.ShareText(sharing);
}

BindCode::~BindCode() { Free(); }

BindCode::BindCode(BindCode&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}

BindCode& BindCode::operator=(BindCode&& other) noexcept {
    if (this != &other) {
        Free();
        m_block = std::exchange(other.m_block, nullptr);
    }
    return *this;
}

void BindCode::Free() {
    if (!m_block) return;
    std::destroy_n(m_block->ConstantData(), m_block->constants);
    std::destroy_n(m_block->TokenData(), m_block->tokens);
    m_block->~Header();
    ::operator delete(m_block);
    m_block = nullptr;
}

std::span<const BINDPAIR> BindCode::Pairs() const {
    return m_block ? std::span<const BINDPAIR>(m_block->PairData(), m_block->pairs) : std::span<const BINDPAIR>();
}

std::span<CTagParserToken> BindCode::Tokens() const {
    return m_block ? std::span<CTagParserToken>(m_block->TokenData(), m_block->tokens) : std::span<CTagParserToken>();
}

CNValue& BindCode::Constant(uint32_t index) const { return m_block->ConstantData()[index]; }

size_t BindCode::Bytes() const { return m_block ? m_block->Bytes() : 0; }

bool BindCode::NoteFunctionPoint(const void* point) const {
    if (!m_block || m_block->functionPoint == point) return false;
    m_block->functionPoint = point;
    return true;
}
