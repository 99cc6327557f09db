// CNValue, the one value type of properties, tags, scripts and the server protocol: an
// N-dimensional array of typed elements (none, bool, number, string, time, object) with one
// timestamp and one quality for the whole array, shared by reference count. A one-element value
// keeps its element inside the value, and an element keeps a text of up to four code units
// inside itself, so scalars and short texts never touch the heap.
// The CSV and text files, sorting and table operations and the printable text tables are
// declared here too (value_files.cpp, value_table.cpp, value_print_text.cpp). Not here: the wire form of the protocol.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "base/ref_count.h"
#include "platform/file_time.h"
#include "platform/string.h"
#include "util/datetime_format_ops.h"

namespace util {
class TextStream;
}  // namespace util

class CNValue : public CQRefCnt {
public:
    // Element kinds; codes above 5 are never made here and convert like None (display text "").
    enum class Kind : uint8_t { None = 0, Bool = 1, Number = 2, String = 3, Time = 4, Object = 5 };

    // Quality bytes; any value other than 0 and 1 counts as uncertain.
    static constexpr uint8_t kQualityBad = 0;
    static constexpr uint8_t kQualityGood = 1;
    static constexpr uint8_t kQualityUncertain = 2;

    // Flag bits: the bind compiler's placeholder constant, and a map built by merging. A new bit
    // that an assignment should keep needs the fast copies in the private part changed.
    static constexpr uint8_t kFlagKeyword = 0x10;
    static constexpr uint8_t kFlagMap = 0x40;

    // Parts that Compare looks at.
    static constexpr uint8_t kCompareElements = 1;
    static constexpr uint8_t kCompareQuality = 2;
    static constexpr uint8_t kCompareTimestamp = 4;

    // The element cap that SetDimensions applies unless SetMaxElementCount says otherwise.
    static constexpr uint32_t kDefaultMaxElementCount = 1u << 28;
    // The deepest list ("c(" levels) that a literal may nest.
    static constexpr uint32_t kMaxLiteralDepth = 65535;

    // Whether literal strings carry C escapes (\n, \", \\ ...) between their double quotes.
    enum class LiteralEscape : uint8_t { Plain, Escaped };
    // IsTrue: some element true, or every element true.
    enum class TruthMode : uint8_t { Any, All };

    // Operator codes of the script and bind languages; a code not listed gives none elements.
    enum class Operator : int32_t {
        Increment = 0,
        Decrement = 1,
        Not = 2,
        And = 3,
        Or = 4,
        BitAnd = 5,  // also joins two strings
        BitOr = 6,   // also joins two strings
        NotEqual = 7,
        Equal = 8,
        Add = 9,
        Subtract = 10,
        Multiply = 11,
        Divide = 12,
        Greater = 13,
        GreaterEqual = 14,
        Less = 15,
        LessEqual = 16,
    };

    // One element: a kind and its payload. Strings own their text (inline up to kInlineText code
    // units, else on the heap); an object element holds the object's id in the live-object
    // registry (a weak handle), never a reference.
    class ELEMENT {
    public:
        ELEMENT() = default;
        ELEMENT(const ELEMENT& other) { CopyFrom(other); }
        ELEMENT(ELEMENT&& other) noexcept { StealFrom(other); }
        // A text is shared, never copied: a short one is copied with the payload, a longer one's
        // block gains a holder. Inline, as every element copy of a script passes here.
        ELEMENT& operator=(const ELEMENT& other) {
            if (other.m_kind == Kind::String && other.m_length > kInlineText) return ShareBlockOf(other);
            if (m_kind == Kind::String && m_length > kInlineText) ReleaseBlock(m_block);
            m_kind = other.m_kind;
            m_length = other.m_length;
            m_bits = other.m_bits;
            return *this;
        }
        ELEMENT& operator=(ELEMENT&& other) noexcept;
        ~ELEMENT() {
            if (m_kind == Kind::String) FreeText();
        }

        Kind GetKind() const { return m_kind; }
        // The text of a string read in place (good while the element holds it); nothing for the
        // other kinds.
        std::optional<std::u16string_view> GetStringView() const {
            if (m_kind != Kind::String) return std::nullopt;
            return TextView();
        }

        // Frees a string and makes the element none.
        void Clear();
        // A copy of e, or none when e is null.
        void Assign(const ELEMENT* e);
        // Each setter clears the element first. A bool stores any integer: 0 is false.
        void SetBool(int32_t value);
        void SetNumber(double value);
        void SetString(std::u16string_view text);
        void SetTime(uint64_t fileTime);
        // An object that is not in the live-object registry is stored as the null object.
        void SetObject(const CQRefCnt* object);
        // The kind with its zero payload: false, 0.0, "", time 0, the null object.
        void SetKind(Kind kind);

        // The conversions between kinds. A destroyed or unknown object counts as null.
        int32_t ToBool() const;
        double ToNumber() const { return m_kind == Kind::Number ? m_number : ToNumberSlow(); }
        // The display text: "N/A", "T"/"F", short decimals, "#local time#", "#&XXXXXXXX#".
        platform::String ToText() const;
        // As ToText, but none gives "".
        platform::String ToTextOrEmpty() const;
        // 0 for kinds without a time and for texts that are no date-time.
        uint64_t ToTime() const;
        // Null for kinds without an object and for objects that are gone.
        CQRefCnt* ToObject() const;

        // The literal of the element ("#N/A#", "T", 5, 2.5, a quoted text, "#time#", a tag).
        platform::String ToLiteral(LiteralEscape escape) const;
        // Replaces the element by what one element literal says; anything unrecognised gives none.
        void ParseLiteral(std::u16string_view text, LiteralEscape escape);

        // Same kind and same payload; numbers by == (a NaN equals nothing), strings by code unit.
        bool operator==(const ELEMENT& other) const;
        bool operator!=(const ELEMENT& other) const { return !(*this == other); }

    private:
        friend class CNValue;

        // How the operators see r against this element's kind: r converted to it first when the
        // kinds differ. OrderAsLeft gives <0, 0, >0, or kUnordered (NaN, kinds without an order).
        static constexpr int kUnordered = 2;
        bool EqualAsLeft(const ELEMENT& r) const;
        int OrderAsLeft(const ELEMENT& r) const;

        // Texts up to this length live in the payload itself; the length tells which storage.
        static constexpr uint32_t kInlineText = sizeof(uint64_t) / sizeof(char16_t);

        // A longer text's heap block: this header, then the text. Copies of the element share
        // the block; a write into a block that others share makes a block of its own first, so a
        // copy never sees a later write to the original. Units past every holder's text are
        // nobody's, so the one holder whose text reaches the block's end may lengthen it there
        // while others still share it (`t + x` into a new value sharing t's units, a text that
        // keeps growing being copied only when its block is full).
        struct TextBlock {
            uint32_t capacity = 0;
            std::atomic<uint32_t> sharers{1};
            // No holder's text is longer, or every holder's has one length (a block's only
            // holder may lengthen its text without moving it): a holder of this length may take
            // the units past it (ClaimEnd).
            std::atomic<uint32_t> end{0};
        };
        static constexpr uint32_t kTextHeader = sizeof(TextBlock) / sizeof(char16_t);
        static_assert(sizeof(TextBlock) % sizeof(char16_t) == 0, "the text follows the header");
        TextBlock& Block() const { return *std::launder(reinterpret_cast<TextBlock*>(m_block)); }
        // A new block of that capacity at least (up to the heap step it takes), held by one, its
        // end at end; the last holder's release frees it.
        static char16_t* NewTextBlock(uint32_t capacity, uint32_t end);
        // NewTextBlock's block from the heap, of that heap step, where the thread keeps none.
        static char16_t* NewHeapTextBlock(size_t step, uint32_t capacity, uint32_t end);
        // The capacity of a block of the smallest heap step; each step holds 8 units more.
        static constexpr uint32_t kFirstStepRoom = (24 - sizeof(TextBlock)) / sizeof(char16_t) - 1;
        static void ReleaseBlock(char16_t* block);
        // Whether this element is the only holder of its block (a longer text's).
        bool OwnsBlock() const { return Block().sharers.load(std::memory_order_acquire) == 1; }
        // Whether this element, a longer text, may write its block's units from its length up to
        // total (within the capacity): its text reaches the block's end, which it moves to total
        // by one compare-and-swap, so that no other holder takes the same units, whatever thread
        // reads or copies this element meanwhile.
        bool ClaimEnd(uint32_t total) const {
            uint32_t mine = m_length;
            return Block().end.compare_exchange_strong(mine, total, std::memory_order_acq_rel);
        }
        // The text of other (a string) held by this element, which holds no string: a longer
        // text's block shared, a short one copied.
        void ShareText(const ELEMENT& other) {
            m_kind = Kind::String;
            m_length = other.m_length;
            m_bits = other.m_bits;
            if (m_length > kInlineText) Block().sharers.fetch_add(1, std::memory_order_relaxed);
        }
        // The assignment of other, a longer text: its block gains this holder before this
        // element's own text goes, which may be the same block.
        ELEMENT& ShareBlockOf(const ELEMENT& other) {
            other.Block().sharers.fetch_add(1, std::memory_order_relaxed);
            if (m_kind == Kind::String && m_length > kInlineText) ReleaseBlock(m_block);
            m_kind = Kind::String;
            m_length = other.m_length;
            m_block = other.m_block;
            return *this;
        }

        std::u16string_view TextView() const {
            return std::u16string_view(m_length <= kInlineText ? m_inline : m_block + kTextHeader, m_length);
        }
        // Makes this element, which holds no string, a text of that length and returns where its
        // units go (inline or a new heap block of that capacity at least). A text is read by its
        // length only: the unit past a longer one may be another holder's, joined on there.
        char16_t* PutTextStorage(uint32_t length);
        // Stores a copy of the text into an element that holds no string.
        void PutText(std::u16string_view text);
        // Appends to the text this element holds, growing its heap block by half again when it
        // is full; more may be this element's own text.
        void AppendText(std::u16string_view more) {
            // The usual round of a loop that appends: a block with room left, written inline.
            const size_t length = m_length;
            if (length > kInlineText && length + more.size() <= TextCapacity() && OwnsBlock()) {
                char16_t* text = m_block + kTextHeader;
                if (more.size() == 1) {
                    text[length] = more[0];
                } else {
                    std::memcpy(text + length, more.data(), more.size() * sizeof(char16_t));
                }
                text[length + more.size()] = 0;
                m_length = static_cast<uint32_t>(length + more.size());
                // Its own block's end is its text's: a join onto it may claim what follows.
                Block().end.store(m_length, std::memory_order_relaxed);
                return;
            }
            AppendTextSlow(more);
        }
        void AppendTextSlow(std::u16string_view more);
        // Puts before ahead of the text this element holds, where that needs no new block: the
        // joined text is short, or its block is this element's alone with room for it. False,
        // nothing changed, otherwise. before is no text of this element's block.
        bool PrependText(std::u16string_view before);
        // The capacity of a longer text's block.
        uint32_t TextCapacity() const { return Block().capacity; }
        // The object id if the object is still alive, else 0.
        uint32_t LiveObjectId() const;
        double ToNumberSlow() const;
        void FreeText();
        // Copies into an element that holds no string (fresh or just cleared); inline, as array
        // copies call it for every element.
        void CopyFrom(const ELEMENT& other) {
            if (other.m_kind == Kind::String) return ShareText(other);
            m_kind = other.m_kind;
            m_bits = other.m_bits;
            m_length = 0;
        }
        // Kind and payload, field by field: a load that spans the separate stores that wrote
        // them would wait for both. For two elements without text, whose length is already 0.
        void CopyScalarFrom(const ELEMENT& other) {
            m_kind = other.m_kind;
            m_bits = other.m_bits;
        }
        void StealFrom(ELEMENT& other) noexcept {
            m_kind = other.m_kind;
            m_length = other.m_length;
            m_bits = other.m_bits;
            other.m_kind = Kind::None;
            other.m_length = 0;
            other.m_bits = 0;
        }
        // Setters for an element known to hold no string: nothing to free.
        void PutBool(int32_t value) {
            m_kind = Kind::Bool;
            m_bool = value;
        }
        void PutNumber(double value) {
            m_kind = Kind::Number;
            m_number = value;
        }
        void PutTime(uint64_t value) {
            m_kind = Kind::Time;
            m_time = value;
        }
        void PutObjectId(uint32_t id) {
            m_kind = Kind::Object;
            m_object = id;
        }
        // Joins two texts into a new string payload.
        void PutConcat(std::u16string_view a, std::u16string_view b);
        // The join of a (a string) and b into this element, which holds no string: a longer text
        // of a whose block has room past it that no other holder's text takes is shared and b
        // written there; else a new block, with room to grow as an append leaves it when a's
        // text reached its block's end (a text being built), and a's length exactly otherwise.
        void PutJoin(const ELEMENT& a, std::u16string_view b);
        // The joins of several texts at once, each made as the joins one after another make it,
        // the joined length total given: AppendTexts writes more after this element's own text,
        // in its block's room where it may take it (grown by half again otherwise); PutJoins
        // makes this element, which holds no string, the text of a followed by more, sharing a's
        // block as PutJoin does; JoinAround puts texts around this element's own text, the one
        // at own, in its block, which it holds alone with room for total.
        void AppendTexts(const std::u16string_view* more, uint32_t count, size_t total);
        void PutJoins(const ELEMENT& a, const std::u16string_view* more, uint32_t count, size_t total);
        void JoinAround(const std::u16string_view* texts, uint32_t count, uint32_t own, size_t total);

        Kind m_kind = Kind::None;
        uint32_t m_length = 0;  // string length in UTF-16 units
        union {
            uint64_t m_bits = 0;
            int32_t m_bool;
            double m_number;
            char16_t m_inline[kInlineText];  // a text of up to kInlineText units, not terminated
            char16_t* m_block;               // a longer text's block: TextBlock, then the units
            uint64_t m_time;
            uint32_t m_object;
        };
    };

    // Walks the elements by flat index. Next wraps to the first element after the last, so a
    // shorter operand can be repeated; ++ stops at the end. Comparison looks at the index only.
    template <typename E>
    class BasicIterator {
    public:
        BasicIterator(E* base, uint32_t index, uint32_t count) : m_base(base), m_index(index), m_count(count) {}
        E& operator*() const { return m_base[m_index]; }
        E* operator->() const { return m_base + m_index; }
        BasicIterator& operator++() {
            if (m_index != m_count) ++m_index;
            return *this;
        }
        BasicIterator& Next() {
            if (++m_index >= m_count) m_index = 0;
            return *this;
        }
        uint32_t GetIndex() const { return m_index; }
        bool operator==(const BasicIterator& other) const { return m_index == other.m_index; }
        bool operator!=(const BasicIterator& other) const { return m_index != other.m_index; }

    private:
        E* m_base;
        uint32_t m_index;
        uint32_t m_count;
    };
    using iterator = BasicIterator<ELEMENT>;
    using const_iterator = BasicIterator<const ELEMENT>;

    // Script arguments between the engine and the methods: the first argument sits at the back.
    using ArgumentList = std::deque<CNValue*>;
    // The index values an indexing expression kept for its write-back; an empty entry stands
    // for every position of its dimension.
    using IndexArray = std::vector<CNValue>;

    // ---- Construction and shape.

    // Empty: no dimensions, quality uncertain, timestamp 0, flags 0. The header word written
    // whole: a load of it right after (most new values are assigned to or read at once) would
    // otherwise wait for the separate stores of its fields.
    CNValue() { StoreHeader(kUncertainField); }
    // One element of that kind.
    explicit CNValue(std::u16string_view text);
    explicit CNValue(const char16_t* text) : CNValue(std::u16string_view(text ? text : u"")) {}
    explicit CNValue(double number) { MakeScalar().PutNumber(number); }
    explicit CNValue(bool value) { MakeScalar().PutBool(value ? 1 : 0); }
    explicit CNValue(platform::FileTime time) { MakeScalar().PutTime(time.ticks); }
    explicit CNValue(const ELEMENT& element);
    // Shape, quality, timestamp and elements copied; the flags start at 0. Empty when the
    // elements cannot be allocated.
    CNValue(const CNValue& other) : CQRefCnt() {
        // One element without text, the usual copy, without a call.
        const uint64_t theirs = other.LoadHeader();
        if (IsEmptyOrOneElement(theirs) && HasElements(theirs)) {
            StoreHeader(theirs & ~kFlagsField);
            m_elements = &m_single;
            m_single.CopyFrom(other.m_single);
            m_timestamp = other.m_timestamp;
            return;
        }
        CopySlow(other);
    }
    // Rebuilds the shape like the source, then copies quality, timestamp, flag bits 0x10 and 0x40
    // and the elements. Self-assignment does nothing; a shape that cannot be made leaves this
    // empty with nothing copied.
    CNValue& operator=(const CNValue& other) {
        // One element onto one element or onto an empty value (a holder just cleared), the usual
        // script assignment, without a call; a text shared as the element assignment shares it.
        // Self-assignment passes too: it rewrites the same.
        const uint64_t mine = LoadHeader();
        const uint64_t theirs = other.LoadHeader();
        if (IsEmptyOrOneElement(mine | theirs) && HasElements(theirs)) {
            StoreHeader(theirs);
            m_elements = &m_single;
            m_single = other.m_single;
            m_timestamp = other.m_timestamp;
            return *this;
        }
        return AssignSlow(other);
    }
    // As the assignment, but other's elements are moved here instead of copied and other is
    // left empty. Self-assignment does nothing.
    void TakeValue(CNValue& other) {
        // One element into a value of one element or none, the usual operator result, without
        // a call; the block of a text this value held let go last, as the step that ends it,
        // which spares the moves around the call.
        const uint64_t mine = LoadHeader();
        const uint64_t theirs = other.LoadHeader();
        if (IsEmptyOrOneElement(mine | theirs) && HasElements(theirs) && this != &other) {
            char16_t* const old = m_single.m_kind == Kind::String && m_single.m_length > ELEMENT::kInlineText
                                      ? m_single.m_block
                                      : nullptr;
            StoreHeader(theirs);
            // Other's element moves, a text's storage with it, and other keeps only its quality,
            // timestamp and flags.
            m_elements = &m_single;
            m_single.StealFrom(other.m_single);
            m_timestamp = other.m_timestamp;
            other.m_elements = nullptr;
            other.StoreHeader(theirs & (kQualityField | kFlagsField));
            if (old) ELEMENT::ReleaseBlock(old);
            return;
        }
        TakeValueSlow(other);
    }
    ~CNValue() override {
        // An empty value or one element without text owns nothing.
        if (!HoldsNoText()) FreeStorage();
    }

    void Destroy() override;
    // Commits a changed value to where it came from; a plain value has nowhere to go.
    virtual void WriteBack() {}

    // The scalar setters as assignments; each returns the value.
    CNValue& AssignNumber(double value);
    CNValue& AssignBool(int32_t value);
    CNValue& AssignString(std::u16string_view text);
    CNValue& AssignTime(uint64_t fileTime);
    CNValue& AssignObject(const CQRefCnt* object);

    // Frees every element and the shape; timestamp 0, quality uncertain, map bit cleared
    // (the placeholder bit stays).
    void Clear() {
        // An empty value or one element without text has nothing to free, the usual holder.
        const uint64_t mine = LoadHeader();
        if (!HoldsNoText(mine)) return ClearSlow();
        m_elements = nullptr;
        m_single.m_kind = Kind::None;
        m_single.m_bits = 0;
        m_timestamp = 0;
        StoreHeader((mine & kFlagsKeptByClear) | kUncertainField);
    }
    // Clear for a value that holds one element without text and no quality, time or flags, as
    // a scalar setter leaves it: only the shape goes.
    void ClearScalar() {
        m_elements = nullptr;
        m_count = 0;
        m_dimCount = 0;
        m_single.m_kind = Kind::None;
        m_single.m_bits = 0;
    }
    // For a value that holds no text: the state of a new value (empty, quality uncertain, time 0,
    // no flags), the shape, quality and flags written as one word.
    void ResetScalar() {
        StoreHeader(kUncertainField);
        m_elements = nullptr;
        m_single.m_kind = Kind::None;
        m_single.m_bits = 0;
        m_timestamp = 0;
    }
    // Clears, then makes the shape with every element none. count 0 gives the empty value; count 1
    // with no sizes or size 1 one element; one dimension of size 0 the empty value. False (and
    // empty) when sizes is null for several dimensions, the product passes the element cap, or
    // the elements cannot be allocated.
    bool SetDimensions(uint16_t count, const uint32_t* sizes);
    // 0 clears and succeeds; otherwise one dimension of n elements. False as SetDimensions.
    bool SetArraySize(uint32_t n);

    // Gives the heap back the blocks of short texts that this thread keeps for its next texts
    // (it keeps a few, to spare a loop that makes and drops texts the heap's work).
    static void ReleaseSpareTextBlocks();

    // The cap on the element count of one value (a protection against sizes from the network);
    // 0 is taken as the default.
    static void SetMaxElementCount(uint32_t count);
    static uint32_t GetMaxElementCount();

    bool IsEmpty() const { return m_count == 0; }
    uint32_t GetElementCount() const { return m_count; }
    uint16_t GetDimensionCount() const { return m_dimCount; }
    // 0 past the dimension count; 1 for dimension 0 of a one-element value.
    uint32_t GetDimensionSize(uint16_t d) const;
    // 0 without dimensions; the element count for one dimension; else the size of dimension 0.
    uint32_t GetFirstDimensionSize() const;
    // Same element count, dimension count and sizes (always true for the same value).
    bool IsSameShape(const CNValue& other) const;
    // True when each dimension's index (0 where fewer are given) is below its size.
    bool CheckIndexes(uint16_t count, const uint32_t* indexes) const;

    uint8_t GetQuality() const { return m_quality; }
    void SetQuality(uint8_t quality) { m_quality = quality; }
    // "GOOD", "BAD" or, for any other byte, "UNCERTAIN".
    std::u16string_view GetQualityName() const;
    // FILETIME of the whole value; 0 is none.
    uint64_t GetTimestamp() const { return m_timestamp; }
    void SetTimestamp(uint64_t fileTime) { m_timestamp = fileTime; }
    bool IsMapValue() const { return (m_flags & kFlagMap) != 0; }
    void SetMapValue(bool on) { m_flags = static_cast<uint8_t>(on ? (m_flags | kFlagMap) : (m_flags & ~kFlagMap)); }
    bool HasKeywordFlag() const { return (m_flags & kFlagKeyword) != 0; }
    // Marks the bind compiler's placeholder constant.
    void SetKeywordFlag(bool on) {
        m_flags = static_cast<uint8_t>(on ? (m_flags | kFlagKeyword) : (m_flags & ~kFlagKeyword));
    }

    // ---- Whole-value setters: one element of that kind (quality, timestamp and map bit reset).

    void SetBool(int32_t value) {
        if (!HoldsNoText()) return SetBoolSlow(value);
        MakeScalar().PutBool(value);
    }
    void SetNumber(double value) {
        if (!HoldsNoText()) return SetNumberSlow(value);
        MakeScalar().PutNumber(value);
    }
    // SetNumber with the flags cleared too, as an operator's result arrives: one number, no
    // quality, no time, no flags.
    void SetPlainNumber(double value) {
        if (!HoldsNoText()) {
            SetNumberSlow(value);
            SetKeywordFlag(false);
            return;
        }
        StoreHeader(kUncertainField | kOneElementShape);
        m_elements = &m_single;
        m_single.PutNumber(value);
        m_timestamp = 0;
    }
    void SetString(std::u16string_view text) {
        // A short text onto one element or none without a longer text, the usual text result,
        // inline: nothing to let go. The units are read before they are stored, as they may be
        // this value's own.
        const uint64_t mine = LoadHeader();
        const size_t length = text.size();
        if (length > ELEMENT::kInlineText || !IsEmptyOrOneElement(mine) ||
            (m_single.m_kind == Kind::String && m_single.m_length > ELEMENT::kInlineText)) [[unlikely]]
            return SetStringSlow(text);
        PutShortText(mine, text);
    }
    void SetTime(uint64_t fileTime);
    void SetObject(const CQRefCnt* object);
    void SetElement(const ELEMENT& element);
    // SetElement with the flags cleared too, as an operator's result arrives: a copy of the one
    // element, no quality, no time, no flags.
    // Inline: a loop that copies texts out of an array passes here every round.
    [[gnu::always_inline]] void SetPlainElement(const ELEMENT& element) {
        // Onto one element or none, the usual holder, in place: the element assignment keeps a
        // text that is this value's own or shares its block.
        if (!IsEmptyOrOneElement(LoadHeader())) {
            SetElement(element);
            SetKeywordFlag(false);
            return;
        }
        StoreHeader(kUncertainField | kOneElementShape);
        m_elements = &m_single;
        m_single = element;
        m_timestamp = 0;
    }

    // ---- Element setters: element i only; an index past the end does nothing.

    void SetBoolAt(int32_t value, uint32_t i);
    void SetNumberAt(double value, uint32_t i) {
        // An element without text has nothing to free: the number written in place, the usual
        // store into an array of numbers, without a call.
        if (i >= m_count) return;
        ELEMENT& element = m_elements[i];
        if (element.m_kind == Kind::String) return element.SetNumber(value);
        element.PutNumber(value);
    }
    void SetStringAt(std::u16string_view text, uint32_t i);
    void SetTimeAt(uint64_t fileTime, uint32_t i);
    void SetObjectAt(const CQRefCnt* object, uint32_t i);
    // A null element clears element i.
    void SetElementAt(const ELEMENT* element, uint32_t i);
    void ClearAt(uint32_t i);
    // ClearAt(0) of a value whose first element is a text, inline: a pooled temporary given back.
    void ClearFirstText() {
        ELEMENT& e = *m_elements;
        if (e.m_length > ELEMENT::kInlineText) ELEMENT::ReleaseBlock(e.m_block);
        e.m_kind = Kind::None;
        e.m_length = 0;
        e.m_bits = 0;
    }

    // ---- Element getters through the element conversions; past the end 0, 0.0, "", 0, null.

    int32_t GetBool(uint32_t i = 0) const { return i < m_count ? m_elements[i].ToBool() : 0; }
    double GetNumber(uint32_t i = 0) const { return i < m_count ? m_elements[i].ToNumber() : 0.0; }
    platform::String GetText(uint32_t i = 0) const;
    platform::String GetTextOrEmpty(uint32_t i = 0) const;
    uint64_t GetTime(uint32_t i = 0) const { return i < m_count ? m_elements[i].ToTime() : 0; }
    CQRefCnt* GetObject(uint32_t i = 0) const { return i < m_count ? m_elements[i].ToObject() : nullptr; }
    // Element i's text read in place, without a copy, when it is a string (valid until the value
    // changes); nothing for the other kinds and past the end.
    std::optional<std::u16string_view> GetStringView(uint32_t i = 0) const {
        if (i >= m_count || m_elements[i].m_kind != Kind::String) return std::nullopt;
        return m_elements[i].TextView();
    }
    // Whether text is element i's own whole text, read in place, and one longer than an element
    // holds in itself: the element is then better shared (SetPlainElement, SetElementAt) than its
    // text copied. The length is asked first, so a short text costs one comparison.
    bool IsLongTextAt(uint32_t i, std::u16string_view text) const {
        if (text.size() <= ELEMENT::kInlineText || i >= m_count) return false;
        const ELEMENT& e = m_elements[i];
        return e.m_length == text.size() && e.m_kind == Kind::String && e.m_block + ELEMENT::kTextHeader == text.data();
    }
    // Null past the end.
    const ELEMENT* GetElement(uint32_t i) const { return i < m_count ? m_elements + i : nullptr; }
    ELEMENT* GetElement(uint32_t i) { return i < m_count ? m_elements + i : nullptr; }
    // None past the end.
    Kind GetKindAt(uint32_t i) const { return i < m_count ? m_elements[i].m_kind : Kind::None; }
    // "bool", "number", "string", "time", "object"; "uncertain" for none and past the end.
    std::u16string_view GetTypeName(uint32_t i) const;
    bool IsNoneAt(uint32_t i) const { return i < m_count && m_elements[i].m_kind == Kind::None; }
    bool IsBoolAt(uint32_t i) const { return i < m_count && m_elements[i].m_kind == Kind::Bool; }
    // The number of a value that is one number in one dimension; false, out untouched, for any
    // other value.
    bool GetSingleNumber(double& out) const {
        if (!IsSingleNumber()) return false;
        out = m_single.m_number;
        return true;
    }
    bool IsNumberAt(uint32_t i) const { return i < m_count && m_elements[i].m_kind == Kind::Number; }
    bool IsStringAt(uint32_t i) const { return i < m_count && m_elements[i].m_kind == Kind::String; }
    bool IsTimeAt(uint32_t i) const { return i < m_count && m_elements[i].m_kind == Kind::Time; }
    bool IsObjectAt(uint32_t i) const { return i < m_count && m_elements[i].m_kind == Kind::Object; }

    // Any: some element is true (false when empty). All: every element is true (true when empty).
    bool IsTrue(TruthMode mode) const {
        // One number or bool: both modes ask the same.
        if (m_count == 1 && m_elements->m_kind == Kind::Number) return m_elements->m_number != 0.0;  // NaN: true
        if (m_count == 1 && m_elements->m_kind == Kind::Bool) return m_elements->m_bool != 0;
        return IsTrueSlow(mode);
    }
    // False when empty.
    bool Contains(const ELEMENT& element) const;
    // Element 0 truncated toward zero when it is a number (INT32_MIN outside the 32-bit range),
    // otherwise -1.
    int32_t GetIntegerOrMinusOne() const;

    iterator BeginElements() { return iterator(m_elements, 0, m_count); }
    iterator EndElements() { return iterator(nullptr, m_count, m_count); }
    const_iterator BeginElements() const { return const_iterator(m_elements, 0, m_count); }
    const_iterator EndElements() const { return const_iterator(nullptr, m_count, m_count); }

    // One dimension of count elements (0: the current count) of that kind, existing elements
    // converted (objects kept as they are), new ones with the zero payload. Nothing happens when
    // the value already has one dimension of that count with element 0 of that kind.
    void ConvertTo(Kind kind, uint32_t count);
    // n elements of that kind with zero payloads, unless already one dimension of n elements
    // with element 0 of that kind. n = 0 gives the empty value.
    void SetArrayOfKind(Kind kind, uint32_t n);

    // ---- Literal text.

    // "#NOTHING#" when empty; one element literal for a single element; else nested "c(...)".
    platform::String ToLiteral(LiteralEscape escape) const;
    // Replaces the value by what the text says; an invalid text leaves the value empty.
    void ParseLiteral(std::u16string_view text, LiteralEscape escape);
    // Whether the text looks like one element literal (the script tokenizer asks); false for "".
    static bool IsValueLiteral(std::u16string_view text);
    // The numbers from..to in one dimension (one number when equal, empty when from > to).
    // False, and empty, only when the range has more elements than the cap allows.
    bool SetIntegerRange(int32_t from, int32_t to);

    // ---- Operators. The result takes the left operand's shape; a shorter right operand repeats.

    // result = left op right element by element; an empty operand gives an empty result (or one
    // bool for Equal and NotEqual). The result may be one of the operands.
    static void BinaryOperation(Operator op, CNValue& result, const CNValue& left, const CNValue& right) {
        // One number with one number into a value without text, the usual script operation,
        // without a call.
        if (left.IsSingleNumber() && right.m_count != 0 && right.m_elements->m_kind == Kind::Number &&
            result.HoldsNoText() && ApplyToNumbers(op, result, left.m_single.m_number, right.m_elements->m_number))
            return;
        BinaryOperationSlow(op, result, left, right);
    }
    // For a comparison operator (==, !=, <, <=, >, >=) and one element on the left: the truth of
    // the one bool that BinaryOperation would give. False, truth untouched, when it would give
    // something else (another operator or shape, an empty right side, an order with none).
    // Two numbers, and two texts, are decided here without a call.
    // CompareFirst of a one-element left side a and a right side whose first element is b, for
    // two numbers or two texts; false for anything else.
    static bool CompareElements(Operator op, const ELEMENT& a, const ELEMENT& b, bool& truth) {
        return a.m_kind == b.m_kind && CompareSameKind(op, a, b, truth);
    }
    // Whether two texts (string elements) have the same units, as == meets them: short ones by
    // their payloads (the mask from b's length, the same for every a met with one b), longer
    // ones out of line.
    [[gnu::always_inline]] static bool SameTexts(const ELEMENT& a, const ELEMENT& b) {
        if (a.m_length != b.m_length) return false;
        if (b.m_length <= ELEMENT::kInlineText) return ((a.m_bits ^ b.m_bits) & UnitsMask(b.m_length)) == 0;
        return SameLongTexts(a, b);
    }
    [[gnu::always_inline]] static bool CompareFirst(Operator op, const CNValue& left, const CNValue& right,
                                                    bool& truth) {
        if (left.m_count == 1 && left.m_dimCount == 1 && right.m_count != 0) {
            const ELEMENT& a = left.m_single;
            const ELEMENT& b = *right.m_elements;
            if (a.m_kind == b.m_kind && CompareSameKind(op, a, b, truth)) return true;
        }
        return CompareFirstSlow(op, left, right, truth);
    }
    // this = this op right when that joins two texts (Add, BitAnd, BitOr with this one text and
    // right's first element a text), done by appending in place: the same value as
    // BinaryOperation into a new value taken over by TakeValue. False, nothing changed, for any
    // other operator or operands.
    bool AppendText(Operator op, const CNValue& right);
    // this = left op this when that joins two texts (Add, BitAnd, BitOr with left one text and
    // this one text), done in this value's own storage where that needs no new block: the same
    // value as BinaryOperation into a new value taken over by TakeValue. False, nothing changed,
    // for any other operator or operands, or when the joined text needs a block of its own.
    bool PrependText(Operator op, const CNValue& left);
    // A chain of operators that join texts, parts[0] op parts[1] op ..., laid out once: the first
    // part one text in one dimension (IsJoinHead), every other one a text as its first element
    // (IsJoinPart), texts their units (FirstText) and total their joined length, at most
    // kMaxJoinedLength. JoinTexts builds it into parts[own] where own < count, a value that
    // nothing else holds or reads afterwards (the first, or one whose block HasRoomToJoin), else
    // into result, a value that holds no text; it returns the value it built. The value is that
    // of the operators one after another: one text, quality uncertain, no time, no flags.
    static constexpr uint32_t kMaxJoinedTexts = 8;
    static constexpr uint64_t kMaxJoinedLength = UINT32_MAX - 1;
    bool IsJoinHead() const {
        return (LoadHeader() & kShapeField) == kOneElementShape && m_single.m_kind == Kind::String;
    }
    bool IsJoinPart() const { return m_count != 0 && m_elements->m_kind == Kind::String; }
    std::u16string_view FirstText() const { return m_elements->TextView(); }
    bool HasRoomToJoin(uint64_t total) const {
        return IsJoinHead() && m_single.m_length > ELEMENT::kInlineText && m_single.TextCapacity() >= total &&
               m_single.OwnsBlock();
    }
    static CNValue& JoinTexts(CNValue* result, CNValue* const* parts, const std::u16string_view* texts, uint32_t count,
                              uint32_t own, uint64_t total);
    // AppendText of an operator that joins texts and a right side of one text, given as its
    // units; inline, for a statement that appends to its variable in a loop.
    bool AppendText(std::u16string_view more) {
        if (m_count != 1 || m_dimCount != 1 || m_single.m_kind != Kind::String) return false;
        m_single.AppendText(more);
        m_timestamp = 0;
        m_quality = kQualityUncertain;
        m_flags = static_cast<uint8_t>(m_flags & ~(kFlagKeyword | kFlagMap));
        return true;
    }
    // Not: the negated truth of every element (none gives true); any other code none elements;
    // an empty operand an empty result.
    static void UnaryOperation(Operator op, CNValue& result, const CNValue& operand);
    // Increment or Decrement every number element by 1 in place; anything else changes nothing.
    static void StepNumbers(Operator op, CNValue& value) {
        // One number, the loop counter's i++, without a call.
        if (value.IsSingleNumber() && op == Operator::Increment) {
            value.m_single.m_number += 1.0;
        } else if (value.IsSingleNumber() && op == Operator::Decrement) {
            value.m_single.m_number -= 1.0;
        } else {
            StepNumbersSlow(op, value);
        }
    }
    // True when every part named by the kCompare bits is equal (element counts and elements,
    // quality, timestamp); no bit gives true.
    static bool Compare(uint8_t flags, const CNValue& a, const CNValue& b);

    // ---- Indexing. An index value gives positions (numbers, truncated; negative or too large: 0)
    // or, when its element 0 is a bool, a mask; a null entry stands for every position.

    // result = the selected elements, in one dimension or, for several dimensions of which more
    // than one keep several positions, in those dimensions. Positions past a size give none.
    // An empty selection leaves result as it was. result may be this value.
    void GetByIndexes(CNValue& result, uint16_t count, const CNValue* const* indexes) const;
    // Writes source (repeating, or none when it is empty) into the selected elements; positions
    // past a size are skipped. Shape, quality and timestamp stay.
    void SetAtIndexes(const CNValue& source, uint16_t count, const CNValue* const* indexes);
    void SetAtIndexes(const CNValue& source, const IndexArray& indexes);
    // The indexing expression: the arguments first to last as index values (element 0 none:
    // every position), kept in indexes for the write-back. False, with result and indexes empty,
    // when an argument has no elements.
    bool GetByIndexList(CNValue& result, const ArgumentList& arguments, IndexArray& indexes) const;
    // The flat index of the one element that number positions address (first dimension first,
    // positions past the dimension count ignored), as the indexing above reads them. False when
    // fewer positions than dimensions are given or a position is past its size.
    // Inline: every element read and write of a script asks it.
    bool GetFlatIndex(uint16_t count, const double* positions, uint32_t& flat) const {
        if (count < m_dimCount) return false;
        uint64_t at = 0;
        for (uint16_t d = 0; d < m_dimCount; ++d) {
            const uint32_t size = m_sizes ? m_sizes[d] : 1;
            // A position as a count: below 0, past 2^32 - 1 and NaN give 0.
            const double p = positions[d];
            const uint32_t position = (p >= 0.0 && p <= 4294967295.0) ? static_cast<uint32_t>(p) : 0;
            if (position >= size) return false;
            at = at * size + position;
        }
        if (at >= m_count) return false;
        flat = static_cast<uint32_t>(at);
        return true;
    }
    // The list constructor: one dimension of the arguments (scalars) or one leading dimension more
    // than the first argument. False when the list is empty (the value is then empty) or an
    // argument has another shape than the first (the elements copied so far stay).
    bool SetFromList(const ArgumentList& arguments);

    // ---- Text and CSV files. A path may start with "[utf8]", "[utf16le]" or "[ansi]".

    // The whole text as one string, or (split) one string per piece between line feeds. False,
    // the value unchanged, for an empty path or a file that cannot be read.
    bool LoadTextFile(const platform::String& path, bool split);
    // Every element's text (strings as they are, others their display text), one per line, the
    // last without a line feed. False for an empty path, a file that cannot be opened, or a
    // failed write.
    bool SaveTextFile(const platform::String& path) const;
    // Reads a CSV file as a table of strings (dimension 0 the column, dimension 1 the row);
    // header takes the first row into headerValue (when given); reading starts after the line
    // that begins with startMarker and stops at endMarker (empty: not used). A file without cells
    // gives one none element. False, the value unchanged, for an empty path or a file that cannot
    // be opened; false with an empty value when the table passes the element cap.
    bool LoadCsvFile(const platform::String& path, bool header, CNValue* headerValue, std::u16string_view startMarker,
                     std::u16string_view endMarker);
    // Writes a value of one dimension (one row) or two as CSV, with a header row from headerValue
    // (or empty cells) when header is set. With a format, time elements are written with it (an
    // empty cell when its zone cannot be used) and the others as display texts. False for more
    // than two dimensions, no elements, an empty path, a file that cannot be opened, or a failed
    // write.
    bool SaveCsvFile(const platform::String& path, bool header, const CNValue* headerValue, bool quoteAll,
                     bool overwrite, bool finalLineFeed, char16_t separator,
                     util::DateTimeFormatOps::DATETIMEFORMAT* format = nullptr) const;

    // ---- Sorting, merging and tables. Tables: dimension 0 the column, dimension 1 the row; a
    // one-dimensional value is one row. The kind of a sort key is the caller's: Bool or Number by
    // number, String by display text, Time by count. result may be this value.

    // result = the element indexes (numbers) in key order, stable; descending is the exact reverse.
    // Another kind gives as many none elements; an empty value an empty result.
    void Sort(CNValue& result, Kind kind, bool descending) const;
    // result = the row indexes (numbers) of this table ordered by the key columns (numbers), each
    // with its kind (a number; 2 when kinds is empty) and direction (true descending), both lists
    // repeating. No keys: 0 .. n-1. A one-dimensional value sorts as Sort when the first key is 0.
    // Nothing happens for an empty value or more than two dimensions.
    void SortTable(CNValue& result, const CNValue& keys, const CNValue& kinds, const CNValue& orders) const;
    // result = a copy of the first element of each distinct key (texts by code unit), in key
    // order; cleared when this is empty. Another kind leaves result unchanged.
    void GetUniqueValues(CNValue& result, Kind kind, bool descending) const;
    // This value = every element of the arguments in argument order (first argument at the back
    // of the list). False, and empty, when an argument is a map value or the elements pass the cap.
    bool Merge(const ArgumentList& arguments);
    // This value = the "key:value" elements of the arguments, one per key (the last one wins),
    // in key order by code unit, with the map bit; elements without ":" are left out. False only
    // when the elements cannot be allocated.
    bool MapMerge(const ArgumentList& arguments);
    // result = table a with b's rows appended (b read as rows of a's column count); returns the
    // row count, 0 with an empty result for more than two dimensions or nothing to append.
    static uint32_t AppendTableRows(const CNValue& a, const CNValue& b, CNValue& result);
    // As AppendTableRows with b's rows before row position of a (at most a's row count).
    static uint32_t InsertTableRows(uint32_t position, const CNValue& a, const CNValue& b, CNValue& result);
    // result = table a without count rows from first (a copy when first is past the end); empty
    // when no row is left, a has more than two dimensions or no column.
    static void DeleteTableRows(uint32_t first, uint32_t count, const CNValue& a, CNValue& result);
    // result = a with columns and rows exchanged; returns the result's row count (a's column
    // count), 0 with an empty result when a has no cell or more than two dimensions.
    static uint32_t TransposeTable(const CNValue& a, CNValue& result);
    // This value = the pieces of the text between separators, empty pieces kept (a text without
    // separator: one string).
    void SplitByChar(std::u16string_view text, char16_t separator);

    // ---- Printable text tables.

    // Writes this table for fixed-width pages: widths one number per column, frame up to seven
    // comma-separated characters (top rule, left border, bottom rule, right border, row rule,
    // column separator, header rule), the first headerRows rows repeated on every page, page
    // header and footer texts where "[%PAGE%]" stands for the page number, margins and blank
    // lines, and pages of rowsPerPage rows when paging. False for no elements, more than two
    // dimensions, an empty path, a file that cannot be opened, or a failed write.
    bool SavePrintText(const platform::String& path, const CNValue& widths, std::u16string_view frame,
                       uint32_t headerRows, std::u16string_view headerLeft, std::u16string_view headerCentre,
                       std::u16string_view headerRight, std::u16string_view footerLeft,
                       std::u16string_view footerCentre, std::u16string_view footerRight, int32_t leftMargin,
                       int32_t topLines, int32_t linesAfterHeader, int32_t linesBeforeFooter, int32_t bottomLines,
                       int32_t rowsPerPage, bool paging) const;
    // result = the table's display texts padded or cut to their column widths (with ellipsis, a
    // cut cell of width 3 or more ends in ".."); returns the total of the widths. result is left
    // empty, and 0 returned, for a table without elements or with more than two dimensions.
    static uint32_t FitColumnTexts(const CNValue& table, CNValue& result, const CNValue& widths, bool ellipsis);
    // Full-width and wide characters count 2, all others 1; 0 for an empty text.
    static uint32_t GetTextWidth(std::u16string_view text);
    // The leading characters whose widths add up to at most limit (a wide character that would
    // pass it is left out); empty for limit 0.
    static platform::String LeftByWidth(std::u16string_view text, uint32_t limit);
    // Places left, centre and right (each with "[%PAGE%]" replaced by the page number, cut to the
    // line's length) into line, which keeps its length; empty texts are not placed.
    static void FillPageLine(platform::String& line, std::u16string_view left, std::u16string_view centre,
                             std::u16string_view right, uint32_t page);
    // out = the pieces of the text at every occurrence of separator, empty pieces kept; the whole
    // text as one piece for an empty separator.
    static void SplitByString(std::u16string_view text, std::u16string_view separator,
                              std::vector<platform::String>& out);

private:
    // One number, in m_single: what the inline operators handle themselves.
    bool IsSingleNumber() const {
        return (LoadHeader() & kShapeField) == kOneElementShape && m_single.m_kind == Kind::Number;
    }
    // One element without text, or nothing at all: what an operator result may overwrite inline.
    bool HoldsNoText() const { return HoldsNoText(LoadHeader()); }

    // The fast paths read and write m_count, m_dimCount, m_quality and m_flags as one word, the
    // count in the low bits (the layout is checked in value.cpp). They rely on what every path
    // that shapes a value keeps:
    // - no dimensions means no elements, and one dimension always has at least one element, so
    //   the shape part of the word is 0 or kOneElementShape when it has no bit outside that;
    // - one element in one dimension lives in m_single, m_elements points there and m_sizes is
    //   null;
    // - an element without text has m_length 0, and m_single, when not in use, is none with
    //   every bit 0;
    // - m_flags holds no bit but kFlagKeyword and kFlagMap, the two that an assignment takes
    //   from its source, so the assignment takes the whole flags byte (CopiedFlags gives the
    //   same).
    static constexpr uint64_t kShapeField = 0x0000'FFFF'FFFF'FFFFull;
    static constexpr uint64_t kOneElementShape = 0x0000'0001'0000'0001ull;
    static constexpr uint64_t kQualityField = 0x00FF'0000'0000'0000ull;
    static constexpr uint64_t kFlagsField = 0xFF00'0000'0000'0000ull;
    static constexpr uint64_t kUncertainField = uint64_t{kQualityUncertain} << 48;
    static constexpr uint64_t kFlagsKeptByClear = uint64_t{0xFF & ~kFlagMap} << 56;
    uint64_t LoadHeader() const {
        uint64_t header;
        std::memcpy(&header, &m_count, sizeof header);
        return header;
    }
    void StoreHeader(uint64_t header) { std::memcpy(&m_count, &header, sizeof header); }
    // Holds the compile-time checks of that layout.
    static void CheckHeaderLayout();
    // Given those rules, the shape is empty or one element (in m_single) exactly when it has no
    // bit outside kOneElementShape; of two header words or'ed together, when both are.
    static bool IsEmptyOrOneElement(uint64_t header) { return (header & kShapeField & ~kOneElementShape) == 0; }
    static bool HasElements(uint64_t header) { return static_cast<uint32_t>(header) != 0; }
    // Empty or one element without text, for a value whose header word is mine.
    bool HoldsNoText(uint64_t mine) const { return IsEmptyOrOneElement(mine) && m_single.m_kind != Kind::String; }
    // This value's flags after taking other's: the placeholder and map bits come from other.
    uint8_t CopiedFlags(const CNValue& other) const {
        constexpr uint8_t kCopied = kFlagKeyword | kFlagMap;
        return static_cast<uint8_t>((m_flags & ~kCopied) | (other.m_flags & kCopied));
    }
    // For a value that holds no text, what SetDimensions(1, nullptr) does to it; returns the
    // element, none.
    ELEMENT& MakeScalar() {
        StoreHeader((LoadHeader() & kFlagsKeptByClear) | kUncertainField | kOneElementShape);
        m_elements = &m_single;
        m_single.m_kind = Kind::None;
        m_single.m_bits = 0;
        m_timestamp = 0;
        return m_single;
    }
    // result = a op b for one number each as the element loop gives it, result holding no text;
    // false, nothing done, for the operators left to the loop.
    static bool ApplyToNumbers(Operator op, CNValue& result, double a, double b) {
        switch (op) {
            case Operator::Add:
                result.MakeScalar().PutNumber(a + b);
                return true;
            case Operator::Subtract:
                result.MakeScalar().PutNumber(a - b);
                return true;
            case Operator::Multiply:
                result.MakeScalar().PutNumber(a * b);
                return true;
            case Operator::Divide:
                // A division by zero leaves none.
                if (b == 0.0) {
                    result.MakeScalar();
                } else {
                    result.MakeScalar().PutNumber(a / b);
                }
                return true;
            case Operator::Equal:
                result.MakeScalar().PutBool(a == b ? 1 : 0);
                return true;
            case Operator::NotEqual:
                result.MakeScalar().PutBool(a == b ? 0 : 1);
                return true;
            // NaN orders with nothing: every comparison with it is false, as in the loop.
            case Operator::Greater:
                result.MakeScalar().PutBool(a > b ? 1 : 0);
                return true;
            case Operator::GreaterEqual:
                result.MakeScalar().PutBool(a >= b ? 1 : 0);
                return true;
            case Operator::Less:
                result.MakeScalar().PutBool(a < b ? 1 : 0);
                return true;
            case Operator::LessEqual:
                result.MakeScalar().PutBool(a <= b ? 1 : 0);
                return true;
            default:
                return false;
        }
    }
    static void StepNumbersSlow(Operator op, CNValue& value);
    // CompareFirst of two elements of one kind when they are numbers (a NaN is unordered: every
    // order is false, as OrderAsLeft gives it) or texts; false for anything else.
    [[gnu::always_inline]] static bool CompareSameKind(Operator op, const ELEMENT& a, const ELEMENT& b, bool& truth) {
        if (a.m_kind == Kind::Number) {
            const double x = a.m_number;
            const double y = b.m_number;
            switch (op) {
                case Operator::Equal:
                    truth = x == y;
                    return true;
                case Operator::NotEqual:
                    truth = !(x == y);
                    return true;
                case Operator::Less:
                    truth = x < y;
                    return true;
                case Operator::LessEqual:
                    truth = x <= y;
                    return true;
                case Operator::Greater:
                    truth = x > y;
                    return true;
                case Operator::GreaterEqual:
                    truth = x >= y;
                    return true;
                default:
                    return false;
            }
        }
        if (a.m_kind == Kind::String) {
            // Straight on the two texts, by code unit, as OrderAsLeft orders them.
            if (op == Operator::Equal || op == Operator::NotEqual) {
                truth = SameTexts(a, b) == (op == Operator::Equal);
                return true;
            }
            const int order = TextOrder(a, b);
            switch (op) {
                case Operator::Less:
                    truth = order < 0;
                    return true;
                case Operator::LessEqual:
                    truth = order <= 0;
                    return true;
                case Operator::Greater:
                    truth = order > 0;
                    return true;
                case Operator::GreaterEqual:
                    truth = order >= 0;
                    return true;
                default:
                    return false;
            }
        }
        return false;
    }
    // The bits of a short text's payload (at most kInlineText units) that hold its units: the
    // units past its length are not kept clear, so they are masked off.
    [[gnu::always_inline]] static uint64_t UnitsMask(uint32_t length) {
        static_assert(ELEMENT::kInlineText == 4 && sizeof(char16_t) == 2);
        return length >= ELEMENT::kInlineText ? ~uint64_t{0} : (uint64_t{1} << (16 * length)) - 1;
    }
    // The order of two texts by code unit (below 0, 0, above 0), as a view's compare gives it;
    // two short ones from their payloads: the lowest unit that differs decides, else the length.
    [[gnu::always_inline]] static int TextOrder(const ELEMENT& a, const ELEMENT& b) {
        if (a.m_length <= ELEMENT::kInlineText && b.m_length <= ELEMENT::kInlineText) {
            // Only the units both have are compared; when they agree, the shorter comes first.
            const uint64_t x = a.m_bits;
            const uint64_t y = b.m_bits;
            const uint32_t shorter = a.m_length < b.m_length ? a.m_length : b.m_length;
            const uint64_t differ = (x ^ y) & UnitsMask(shorter);
            if (differ != 0) {
                const int shift = (__builtin_ctzll(differ) / 16) * 16;
                return static_cast<int>((x >> shift) & 0xFFFF) - static_cast<int>((y >> shift) & 0xFFFF);
            }
            return static_cast<int>(a.m_length) - static_cast<int>(b.m_length);
        }
        return TextOrderSlow(a, b);
    }
    static int TextOrderSlow(const ELEMENT& a, const ELEMENT& b);
    // SameTexts of two longer texts of equal length.
    static bool SameLongTexts(const ELEMENT& a, const ELEMENT& b);
    static bool CompareFirstSlow(Operator op, const CNValue& left, const CNValue& right, bool& truth);
    // The equality of two elements as == compares them (none equals only none).
    static bool EqualHolds(const ELEMENT& a, const ELEMENT& b);
    static void BinaryOperationSlow(Operator op, CNValue& result, const CNValue& left, const CNValue& right);
    // Calls run once with the element operation of op (out, left element, right element), chosen
    // once for the whole operation (value_operators.cpp).
    template <typename Run>
    static void ForOperator(Operator op, Run run);
    void ClearSlow();
    void CopySlow(const CNValue& other);
    CNValue& AssignSlow(const CNValue& other);
    // The assignment through SetDimensions, for shapes other than one element onto one or none.
    CNValue& AssignShaped(const CNValue& other);
    void TakeValueSlow(CNValue& other);
    void SetBoolSlow(int32_t value);
    void SetNumberSlow(double value);
    // SetString of a longer text, or onto a value that holds one or another shape.
    void SetStringSlow(std::u16string_view text);
    // A text of at most kInlineText units as the one element, the header from mine's kept flags.
    // The units are read before anything is stored: they may live in this value.
    void PutShortText(uint64_t mine, std::u16string_view text) {
        // Two overlapping pairs for two to four units, the units past the text zero.
        const size_t length = text.size();
        char16_t units[ELEMENT::kInlineText] = {};
        const char16_t* from = text.data();
        if (length >= 2) {
            std::memcpy(units, from, 2 * sizeof(char16_t));
            std::memcpy(units + length - 2, from + length - 2, 2 * sizeof(char16_t));
        } else if (length == 1) {
            units[0] = from[0];
        }
        StoreHeader((mine & kFlagsKeptByClear) | kUncertainField | kOneElementShape);
        m_elements = &m_single;
        m_single.m_kind = Kind::String;
        m_single.m_length = static_cast<uint32_t>(length);
        std::memcpy(m_single.m_inline, units, sizeof units);
        m_timestamp = 0;
    }
    // SetString onto a value of another shape than one element or none.
    void SetStringShaped(std::u16string_view text);
    bool IsTrueSlow(TruthMode mode) const;

    // One row of a table sort: the row and what CompareRows needs (not owned).
    struct ROWSORTITEM {
        uint32_t row;
        const CNValue* table;
        const CNValue* keys;
        const CNValue* kinds;
        const CNValue* orders;
    };
    // a before b by the key columns; false when every key is equal.
    static bool CompareRows(const ROWSORTITEM& a, const ROWSORTITEM& b);

    // The layout SavePrintText works out once for WritePrintRow.
    struct PrintLayout;
    // One row line (fitted cells, or blanks for a row past the table) and the rule after it;
    // false when a write fails.
    static bool WritePrintRow(util::TextStream* file, uint32_t code, const PrintLayout& layout, uint32_t row);

    // Frees elements and sizes; quality, timestamp and flags untouched.
    void FreeStorage();
    // Clears this, then takes other's shape and elements, leaving other without them.
    void AdoptStorage(CNValue& other);
    bool Owns(const ELEMENT* element) const { return element >= m_elements && element < m_elements + m_count; }

    uint64_t m_timestamp = 0;
    uint32_t m_count = 0;
    uint16_t m_dimCount = 0;
    uint8_t m_quality = kQualityUncertain;
    uint8_t m_flags = 0;
    // &m_single for one element, an owned array for more, null for none.
    ELEMENT* m_elements = nullptr;
    // m_inlineSizes for up to two dimensions, an owned array for more; null when not stored.
    uint32_t* m_sizes = nullptr;
    uint32_t m_inlineSizes[2] = {0, 0};
    ELEMENT m_single;
};
