// One element of a value: its setters, the conversions between the six kinds (the core of the
// type system: getters, operators and text forms all go through them) and element equality.
// Not here: literals (value_literal.cpp) and whole-value operations.
#include "core/value.h"

#include <algorithm>
#include <cstring>

#include "core/value_detail.h"
#include "platform/memory_marks.h"
#include "util/global.h"
#include "util/object_registry.h"

using core::detail::TruncateToInt64;
using core::detail::TruncateToLow32;
using platform::String;
using Element = CNValue::ELEMENT;
using Kind = CNValue::Kind;

namespace {

// Texts never pass this length, whatever the operands: the length field must stay below
// UINT32_MAX.
constexpr size_t kMaxTextLength = UINT32_MAX - 1;

// Whether CQGlobal::TextToDouble reads the text as 0 without parsing it: no truth word ("T",
// "TRUE"), and after the blanks and commas it skips, nothing that can start a number of the C
// library's reader (a digit, sign or point, "inf", "nan"; commas inside count for nothing). Most
// texts that meet an arithmetic operator are such, and the full reading copies and parses them.
bool ReadsAsZero(std::u16string_view text) {
    if (!text.empty() && (text[0] == u'T' || text[0] == u't')) return false;
    const auto isSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    size_t i = 0;
    while (i < text.size() && (text[i] == u',' || isSpace(text[i]))) ++i;
    if (i == text.size()) return true;
    const char16_t first = static_cast<char16_t>(text[i] | 0x20);
    if ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u'+' || text[i] == u'-' || text[i] == u'.') return false;
    if (first != u'i' && first != u'n') return true;
    // "inf" and "nan" need their second letter next, commas aside.
    ++i;
    while (i < text.size() && text[i] == u',') ++i;
    return i == text.size() || static_cast<char16_t>(text[i] | 0x20) != (first == u'i' ? u'n' : u'a');
}

// Copies count units, kUnits <= count <= 2 * kUnits, as the run of kUnits at the head and the one
// at the tail, both loaded before either is stored: right when the two runs overlap.
template <size_t kUnits>
inline void MoveHeadAndTail(char16_t* to, const char16_t* from, size_t count) {
    char head[kUnits * sizeof(char16_t)];
    char tail[kUnits * sizeof(char16_t)];
    std::memcpy(head, from, sizeof head);
    std::memcpy(tail, from + count - kUnits, sizeof tail);
    std::memcpy(to, head, sizeof head);
    std::memcpy(to + count - kUnits, tail, sizeof tail);
}

// Copies count code units, the two runs possibly overlapping. A run of up to 16 units, as most
// texts are, by the loads of its head and tail before their stores: the C library's copy costs
// more than that in its call alone.
inline void MoveUnits(char16_t* to, const char16_t* from, size_t count) {
    if (count > 16) {
        // No text is longer: said so, the compiler bounds the copy's size.
        if (count > kMaxTextLength) __builtin_unreachable();
        std::memmove(to, from, count * sizeof(char16_t));
    } else if (count >= 8) {
        MoveHeadAndTail<8>(to, from, count);
    } else if (count >= 4) {
        MoveHeadAndTail<4>(to, from, count);
    } else if (count >= 2) {
        MoveHeadAndTail<2>(to, from, count);
    } else if (count == 1) {
        to[0] = from[0];
    }
}

// The later parts of a join, one after the other from `to`.
inline void CopyPartsAfter(char16_t* to, const std::u16string_view* parts, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        MoveUnits(to, parts[i].data(), parts[i].size());
        to += parts[i].size();
    }
}

// The blocks of short texts that the thread let go, kept for its next ones: a text made and
// dropped in every round of a loop (a built-in's result, a join, a name's old text) then costs no
// trip to the heap. By the heap step a block takes (24, 40, ... bytes: capacities 5, 13, ...), a
// few of each; a block let go on another thread than it came from joins that thread's. In a
// sanitizer build a kept block is marked unusable until it is handed out again, so that a use
// after it was let go is still seen.
struct SpareTextBlocks {
    static constexpr uint32_t kSteps = 8;  // up to 136 bytes: texts of up to 61 units
    static constexpr uint8_t kPerStep = 8;
    void* blocks[kSteps][kPerStep];
    uint8_t counts[kSteps];
    // Kept from the thread's first spare block, once its end will empty them, until that end.
    bool open;
    bool ended;
};
constinit thread_local SpareTextBlocks t_spareTextBlocks{};

// The bytes of the blocks of a step.
constexpr size_t StepBytes(size_t step) { return 24 + 16 * step; }

void KeepSpare(SpareTextBlocks& spare, void* block, uint32_t step) {
    platform::MarkUntouchable(block, StepBytes(step));
    spare.blocks[step][spare.counts[step]++] = block;
}

void* TakeSpare(SpareTextBlocks& spare, uint32_t step) {
    void* block = spare.blocks[step][--spare.counts[step]];
    platform::MarkTouchable(block, StepBytes(step));
    return block;
}

void EmptySpareTextBlocks() {
    SpareTextBlocks& spare = t_spareTextBlocks;
    for (uint32_t step = 0; step < SpareTextBlocks::kSteps; ++step) {
        while (spare.counts[step]) ::operator delete(TakeSpare(spare, step));
    }
}

struct SpareTextBlocksEnd {
    SpareTextBlocksEnd() = default;
    SpareTextBlocksEnd(const SpareTextBlocksEnd&) = delete;
    SpareTextBlocksEnd& operator=(const SpareTextBlocksEnd&) = delete;
    ~SpareTextBlocksEnd() {
        EmptySpareTextBlocks();
        t_spareTextBlocks.open = false;
        t_spareTextBlocks.ended = true;
    }
};

// A short text's block let go while the thread keeps none yet, or no more: the first one sees to
// the thread's end and is kept, those after that end go back to the heap.
[[gnu::noinline]] void LetGoOfTextBlock(void* block, uint32_t step) {
    SpareTextBlocks& spare = t_spareTextBlocks;
    if (!spare.ended) {
        static thread_local SpareTextBlocksEnd end;
        static_cast<void>(&end);
        spare.open = true;
        KeepSpare(spare, block, step);
        return;
    }
    ::operator delete(block);
}

}  // namespace

void CNValue::ReleaseSpareTextBlocks() { EmptySpareTextBlocks(); }

// A block of that heap step from the heap, its capacity all the step's room.
[[gnu::noinline]] char16_t* Element::NewHeapTextBlock(size_t step, uint32_t capacity, uint32_t end) {
    void* raw = ::operator new(StepBytes(step));
    auto* block = new (raw) TextBlock();
    block->capacity =
        static_cast<uint32_t>(std::max<size_t>(capacity, std::min<size_t>(kFirstStepRoom + 8 * step, kMaxTextLength)));
    block->end.store(end, std::memory_order_relaxed);
    return static_cast<char16_t*>(raw);
}

// Out of line: inlined, its rounding made the text setters that call it too large to be inlined
// into the values' own setters (TextMid 4 % slower in time).
[[gnu::noinline]] char16_t* Element::NewTextBlock(uint32_t capacity, uint32_t end) {
    // The heap hands out blocks in steps of 16 bytes, 8 of each block its own: the units up to the
    // end of the step cost nothing and spare a later append a block of its own. The step of the
    // header, the units and their terminator, each step 8 units more than the one before.
    constexpr size_t kRounding = sizeof(TextBlock) + sizeof(char16_t) + 7;
    const size_t step = ((static_cast<size_t>(capacity) * sizeof(char16_t) + kRounding) >> 4) - 1;
    SpareTextBlocks& spare = t_spareTextBlocks;
    if (step >= SpareTextBlocks::kSteps || !spare.counts[step]) [[unlikely]]
        return NewHeapTextBlock(step, capacity, end);
    // A kept block, the usual one: its step is small, so all its room is a length.
    void* raw = TakeSpare(spare, static_cast<uint32_t>(step));
    auto* block = new (raw) TextBlock();
    block->capacity = kFirstStepRoom + 8 * static_cast<uint32_t>(step);
    block->end.store(end, std::memory_order_relaxed);
    return static_cast<char16_t*>(raw);
}

void Element::ReleaseBlock(char16_t* block) {
    TextBlock& header = *std::launder(reinterpret_cast<TextBlock*>(block));
    // The last holder frees it; a block held by one needs no atomic write.
    if (header.sharers.load(std::memory_order_acquire) == 1 ||
        header.sharers.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Its heap step from its capacity, which is all the room of that step.
        const uint32_t step = (header.capacity - kFirstStepRoom) / 8;
        header.~TextBlock();
        SpareTextBlocks& spare = t_spareTextBlocks;
        if (step < SpareTextBlocks::kSteps && spare.counts[step] < SpareTextBlocks::kPerStep) {
            if (!spare.open) [[unlikely]]
                return LetGoOfTextBlock(block, step);
            KeepSpare(spare, block, step);
            return;
        }
        ::operator delete(block);
    }
}

void Element::FreeText() {
    if (m_length > kInlineText) ReleaseBlock(m_block);
    m_bits = 0;
    m_length = 0;
}

char16_t* Element::PutTextStorage(uint32_t length) {
    m_kind = Kind::String;
    m_bits = 0;
    m_length = length;
    if (length <= kInlineText) return m_inline;
    m_block = NewTextBlock(length, length);
    char16_t* text = m_block + kTextHeader;
    text[length] = 0;
    return text;
}

void Element::PutText(std::u16string_view text) {
    const uint32_t length = static_cast<uint32_t>(std::min(text.size(), kMaxTextLength));
    char16_t* out = PutTextStorage(length);
    // An empty text may have no storage at all: copy only what is there.
    MoveUnits(out, text.data(), length);
}

Element& Element::operator=(Element&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    StealFrom(other);
    return *this;
}

void Element::Clear() {
    if (m_kind == Kind::String) FreeText();
    m_kind = Kind::None;
    m_bits = 0;
}

void Element::Assign(const Element* e) {
    if (e) {
        *this = *e;
    } else {
        Clear();
    }
}

void Element::SetBool(int32_t value) {
    Clear();
    PutBool(value);
}

void Element::SetNumber(double value) {
    Clear();
    PutNumber(value);
}

void Element::SetString(std::u16string_view text) {
    // Without a text of its own the element has nothing to free and cannot hold the new text.
    if (m_kind != Kind::String) return PutText(text);
    // A longer text into a block of its own that holds it without wasting half of it: written
    // in place (a copy that allows for overlap, as the text may be a part of this block's own).
    const size_t length = text.size();
    if (m_length > kInlineText && length > kInlineText && length <= TextCapacity() && length * 2 >= TextCapacity() &&
        OwnsBlock()) {
        char16_t* out = m_block + kTextHeader;
        MoveUnits(out, text.data(), length);
        out[length] = 0;
        m_length = static_cast<uint32_t>(length);
        Block().end.store(m_length, std::memory_order_relaxed);
        return;
    }
    // The text may live in this element: copied aside before the old one goes.
    Element copy;
    copy.PutText(text);
    Clear();
    StealFrom(copy);
}

void Element::PutConcat(std::u16string_view a, std::u16string_view b) {
    const size_t total = std::min(a.size() + b.size(), kMaxTextLength);
    char16_t* out = PutTextStorage(static_cast<uint32_t>(total));
    const size_t first = std::min(a.size(), total);
    MoveUnits(out, a.data(), first);
    MoveUnits(out + first, b.data(), total - first);
}

void Element::PutJoin(const Element& a, std::u16string_view b) {
    const size_t length = a.m_length;
    if (length <= kInlineText) return PutConcat(a.TextView(), b);
    const size_t total = std::min(length + b.size(), kMaxTextLength);
    // Claimed even where a holds its block alone: a is only read, so another thread may be
    // copying it and joining onto its copy meanwhile. b may be a's own text or another holder's of
    // the same block: it lies before a's end, so writing past that end leaves it whole.
    if (total <= a.TextCapacity() && a.ClaimEnd(static_cast<uint32_t>(total))) {
        ShareText(a);
        char16_t* text = m_block + kTextHeader;
        MoveUnits(text + length, b.data(), total - length);
        text[total] = 0;
        m_length = static_cast<uint32_t>(total);
        return;
    }
    if (!a.OwnsBlock() && a.Block().end.load(std::memory_order_relaxed) != length) return PutConcat(a.TextView(), b);
    // A text built up: grown by half again, as AppendTextSlow grows it.
    const size_t capacity = std::min(std::max(total, length + length / 2), kMaxTextLength);
    char16_t* block = NewTextBlock(static_cast<uint32_t>(capacity), static_cast<uint32_t>(total));
    char16_t* text = block + kTextHeader;
    MoveUnits(text, a.TextView().data(), length);
    MoveUnits(text + length, b.data(), total - length);
    text[total] = 0;
    m_kind = Kind::String;
    m_bits = 0;
    m_block = block;
    m_length = static_cast<uint32_t>(total);
}

void Element::AppendTextSlow(std::u16string_view more) {
    const size_t length = m_length;
    const size_t total = std::min(length + more.size(), kMaxTextLength);
    if (total == length) return;
    const size_t added = total - length;
    if (length <= kInlineText) {
        if (total <= kInlineText) {
            // Still inline; more may be this very text, whose units before length stay put.
            MoveUnits(m_inline + length, more.data(), added);
            m_length = static_cast<uint32_t>(total);
            return;
        }
        // A short text grown past the payload, as joins of short parts grow: the payload's units
        // copied whole (the ones past the text are written over, as the total is longer) and
        // more after them, before the payload becomes the block, as more may be this text.
        const size_t capacity = std::max(total, length + length / 2);
        char16_t* block = NewTextBlock(static_cast<uint32_t>(capacity), static_cast<uint32_t>(total));
        char16_t* text = block + kTextHeader;
        std::memcpy(text, m_inline, sizeof m_inline);
        MoveUnits(text + length, more.data(), added);
        text[total] = 0;
        m_block = block;
        m_length = static_cast<uint32_t>(total);
        return;
    }
    // Held alone, the block's units are this element's to write, as nobody else can copy it while
    // it changes; shared, the units past the end go to the first holder to claim them.
    if (TextCapacity() >= total &&
        (OwnsBlock() ? (Block().end.store(static_cast<uint32_t>(total), std::memory_order_relaxed), true)
                     : ClaimEnd(static_cast<uint32_t>(total)))) {
        char16_t* text = m_block + kTextHeader;
        MoveUnits(text + length, more.data(), added);
        text[total] = 0;
        m_length = static_cast<uint32_t>(total);
        return;
    }
    // Grown by half again at least, so that a run of appends copies each unit a bounded number
    // of times; the old text goes only after both parts are copied, as more may lie in it.
    const size_t capacity = std::min(std::max(total, length + length / 2), kMaxTextLength);
    char16_t* block = NewTextBlock(static_cast<uint32_t>(capacity), static_cast<uint32_t>(total));
    char16_t* text = block + kTextHeader;
    MoveUnits(text, m_block + kTextHeader, length);
    MoveUnits(text + length, more.data(), added);
    text[total] = 0;
    ReleaseBlock(m_block);
    m_block = block;
    m_length = static_cast<uint32_t>(total);
}

bool Element::PrependText(std::u16string_view before) {
    const size_t length = m_length;
    const size_t total = length + before.size();
    if (before.empty()) return true;
    if (total > kMaxTextLength) return false;
    if (total <= kInlineText) {
        // Both short: the joined units built aside and stored whole, the units past them zero
        // as a new short text leaves them.
        char16_t units[kInlineText] = {};
        std::copy_n(before.data(), before.size(), units);
        std::copy_n(m_inline, length, units + before.size());
        std::memcpy(m_inline, units, sizeof units);
        m_length = static_cast<uint32_t>(total);
        return true;
    }
    if (length <= kInlineText || total > TextCapacity() || !OwnsBlock()) return false;
    char16_t* text = m_block + kTextHeader;
    MoveUnits(text + before.size(), text, length);
    MoveUnits(text, before.data(), before.size());
    text[total] = 0;
    m_length = static_cast<uint32_t>(total);
    Block().end.store(m_length, std::memory_order_relaxed);
    return true;
}

void Element::AppendTexts(const std::u16string_view* more, uint32_t count, size_t total) {
    const size_t length = m_length;
    char16_t* text = m_inline;
    char16_t* old = nullptr;
    if (total <= kInlineText) {
        // Still inline.
    } else if (length > kInlineText && TextCapacity() >= total &&
               (OwnsBlock() ? (Block().end.store(static_cast<uint32_t>(total), std::memory_order_relaxed), true)
                            : ClaimEnd(static_cast<uint32_t>(total)))) {
        text = m_block + kTextHeader;
    } else {
        // Grown by half again, as AppendTextSlow grows it; the old text goes only after the
        // parts are copied, as one of them may lie in it.
        const size_t capacity = std::min(std::max(total, length + length / 2), kMaxTextLength);
        char16_t* block = NewTextBlock(static_cast<uint32_t>(capacity), static_cast<uint32_t>(total));
        text = block + kTextHeader;
        if (length <= kInlineText) {
            std::memcpy(text, m_inline, sizeof m_inline);
        } else {
            MoveUnits(text, m_block + kTextHeader, length);
            old = m_block;
        }
        m_block = block;
    }
    CopyPartsAfter(text + length, more, count);
    if (total > kInlineText) text[total] = 0;
    m_length = static_cast<uint32_t>(total);
    if (old) ReleaseBlock(old);
}

void Element::PutJoins(const Element& a, const std::u16string_view* more, uint32_t count, size_t total) {
    const size_t length = a.m_length;
    char16_t* text = m_inline;
    // As PutJoin: a's block shared where the units past its text are free to claim, else a new
    // block, with room to grow when a's text reached its block's end (a text being built).
    if (length > kInlineText && total <= a.TextCapacity() && a.ClaimEnd(static_cast<uint32_t>(total))) {
        ShareText(a);
        text = m_block + kTextHeader;
    } else {
        m_kind = Kind::String;
        m_bits = 0;
        if (total > kInlineText) {
            const bool built =
                length > kInlineText && (a.OwnsBlock() || a.Block().end.load(std::memory_order_relaxed) == length);
            const size_t capacity = built ? std::min(std::max(total, length + length / 2), kMaxTextLength) : total;
            m_block = NewTextBlock(static_cast<uint32_t>(capacity), static_cast<uint32_t>(total));
            text = m_block + kTextHeader;
        }
        MoveUnits(text, a.TextView().data(), length);
    }
    CopyPartsAfter(text + length, more, count);
    if (total > kInlineText) text[total] = 0;
    m_length = static_cast<uint32_t>(total);
}

void Element::JoinAround(const std::u16string_view* texts, uint32_t count, uint32_t own, size_t total) {
    char16_t* text = m_block + kTextHeader;
    size_t at = 0;
    for (uint32_t i = 0; i < own; ++i) at += texts[i].size();
    // Its own units to their place first; no other text lies in a block held alone.
    MoveUnits(text + at, text, m_length);
    at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (i != own) MoveUnits(text + at, texts[i].data(), texts[i].size());
        at += texts[i].size();
    }
    text[total] = 0;
    m_length = static_cast<uint32_t>(total);
    Block().end.store(m_length, std::memory_order_relaxed);
}

CNValue& CNValue::JoinTexts(CNValue* result, CNValue* const* parts, const std::u16string_view* texts, uint32_t count,
                            uint32_t own, uint64_t total) {
    static_assert(kMaxJoinedLength == kMaxTextLength, "a joined text is one text");
    CNValue& into = own < count ? *parts[own] : *result;
    if (own == 0) {
        into.m_single.AppendTexts(texts + 1, count - 1, total);
    } else if (own < count) {
        into.m_single.JoinAround(texts, count, own, total);
    } else {
        if (!into.HoldsNoText()) into.Clear();
        into.MakeScalar().PutJoins(parts[0]->m_single, texts + 1, count - 1, total);
    }
    // As a new result taken over: no quality, no time, neither flag (the only two a value has).
    into.m_timestamp = 0;
    into.StoreHeader(kOneElementShape | kUncertainField);
    return into;
}

void Element::SetTime(uint64_t fileTime) {
    Clear();
    PutTime(fileTime);
}

void Element::SetObject(const CQRefCnt* object) {
    Clear();
    PutObjectId(util::ObjectRegistry::GetId(object));
}

void Element::SetKind(Kind kind) {
    Clear();
    // Every zero payload is all bits zero, the empty string included.
    m_kind = kind;
}

uint32_t Element::LiveObjectId() const { return util::ObjectRegistry::Find(m_object) != nullptr ? m_object : 0; }

// ---- Conversions.

int32_t Element::ToBool() const {
    switch (m_kind) {
        case Kind::Bool:
            return m_bool;
        case Kind::Number:
            return m_number != 0.0 ? 1 : 0;  // a NaN is true
        case Kind::String:
            return CQGlobal::StringToBool(TextView()) ? 1 : 0;
        case Kind::Time:
            // True only when both 32-bit halves are non-zero.
            return (static_cast<uint32_t>(m_time) != 0 && static_cast<uint32_t>(m_time >> 32) != 0) ? 1 : 0;
        case Kind::Object:
            return LiveObjectId() != 0 ? 1 : 0;
        default:
            return 0;
    }
}

double Element::ToNumberSlow() const {
    switch (m_kind) {
        case Kind::Bool:
            return m_bool != 0 ? 1.0 : 0.0;
        case Kind::Number:
            return m_number;
        case Kind::String:
            return ReadsAsZero(TextView()) ? 0.0 : CQGlobal::TextToDouble(TextView());
        case Kind::Time:
            return static_cast<double>(m_time);
        case Kind::Object:
            return static_cast<double>(LiveObjectId());
        default:
            return 0.0;
    }
}

String Element::ToText() const {
    switch (m_kind) {
        case Kind::None:
            return String(u"N/A");
        case Kind::Bool:
            return String(m_bool != 0 ? u"T" : u"F");
        case Kind::Number:
            return CQGlobal::DoubleToString(m_number);
        case Kind::String:
            return String(TextView());
        case Kind::Time:
            return CQGlobal::FormatFileTimeLiteral(m_time, CQGlobal::LiteralMarks::With);
        case Kind::Object:
            return CQGlobal::PointerToTag(ToObject());
        default:
            return String();
    }
}

String Element::ToTextOrEmpty() const { return m_kind == Kind::None ? String() : ToText(); }

uint64_t Element::ToTime() const {
    switch (m_kind) {
        case Kind::Number:
            return static_cast<uint64_t>(TruncateToInt64(m_number));
        case Kind::String:
            return CQGlobal::ParseDateTimeLiteral(TextView());
        case Kind::Time:
            return m_time;
        default:
            return 0;
    }
}

CQRefCnt* Element::ToObject() const {
    switch (m_kind) {
        case Kind::Number:
            return util::ObjectRegistry::Find(TruncateToLow32(m_number));
        case Kind::String:
            return CQGlobal::TagToPointer(TextView());
        case Kind::Object:
            return util::ObjectRegistry::Find(m_object);
        default:
            return nullptr;
    }
}

// ---- Equality.

bool Element::operator==(const Element& other) const {
    if (m_kind != other.m_kind) return false;
    switch (m_kind) {
        case Kind::Bool:
            return m_bool == other.m_bool;
        case Kind::Number:
            return m_number == other.m_number;
        case Kind::String:
            return TextView() == other.TextView();
        case Kind::Time:
            return m_time == other.m_time;
        case Kind::Object:
            return LiveObjectId() == other.LiveObjectId();
        default:
            return true;  // none and unknown kinds
    }
}

bool Element::EqualAsLeft(const Element& r) const {
    if (m_kind == r.m_kind) return *this == r;
    switch (m_kind) {
        case Kind::Bool:
            return m_bool == r.ToBool();
        case Kind::Number:
            return m_number == r.ToNumber();
        case Kind::String:
            return TextView() == r.ToText().view();
        case Kind::Time:
            return m_time == r.ToTime();
        case Kind::Object:
            return ToObject() == r.ToObject();
        default:
            return false;
    }
}

namespace {

template <typename T>
int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int Element::OrderAsLeft(const Element& r) const {
    const bool same = m_kind == r.m_kind;
    switch (m_kind) {
        case Kind::Bool:
            return Order(m_bool, same ? r.m_bool : r.ToBool());
        case Kind::Number: {
            const double b = same ? r.m_number : r.ToNumber();
            if (m_number != m_number || b != b) return kUnordered;
            return Order(m_number, b);
        }
        case Kind::String: {
            const std::u16string_view a = TextView();
            const int c = same ? a.compare(r.TextView()) : a.compare(r.ToText().view());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        case Kind::Time:
            return Order(m_time, same ? r.m_time : r.ToTime());
        case Kind::Object: {
            const uint32_t b = same ? r.LiveObjectId() : util::ObjectRegistry::GetId(r.ToObject());
            return Order(LiveObjectId(), b);
        }
        default:
            return kUnordered;
    }
}
