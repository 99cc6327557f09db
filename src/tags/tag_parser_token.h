// The units of the bind expression language: token kinds, the token itself (with the call-site
// cache a bind function may leave in it), the compiler's error record, and the two fixed tables
// (keywords, operator priorities). Not here: reading tokens from text (tag_parser_tokenizer.h)
// or compiling them (bind_script_parser_impl.h).
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "objects/bind_script_parser.h"
#include "platform/string.h"
#include "tags/token_text.h"

enum class TAGTOKENKIND : int32_t {
    Keyword = 0,      // "null", "default"
    String = 1,       // text with its double quotes
    Bool = 2,         // "T", "F", "TRUE", "FALSE"
    Integer = 3,      // decimal digits or "0x" and hexadecimal digits
    Real = 4,         // digits "." digits
    Name = 7,         // identifier, bracketed name, or the text between single quotes
    Reference = 8,    // a name that an assignment writes (set by the compiler)
    Function = 9,     // a name followed by "(" (set by the compiler)
    Operator = 10,    // + - * / < >
    Operator2 = 11,   // == >= <= != <> && ||
    Assignment = 12,  // = += -= *= /= &= |=
    Unary = 13,       // + - ! in operand position (set by the compiler)
    Not = 16,         // !
    Dot = 17,         // "." as the last character of the text
    OpenBrace = 18,
    CloseBrace = 19,
    OpenParen = 20,
    CloseParen = 21,
    Comma = 22,
    End = 23,  // ";" or the end of the text
    BitAnd = 24,
    BitOr = 25,
    Error = 26,    // the offending character and " Invalid character found", or "End Quotes missing"
    Omitted = 27,  // an argument left out between commas (set by the compiler)
};

// One token. The cache belongs to the token: it is deleted when the token is reset or
// destroyed. A copy starts without a cache, so two tokens never own the same one. A token holds
// a cache (a call's) or a kept name or literal value, never both: they share one word.
class CTagParserToken {
public:
    // Operator code of a compiled operator token that is none of CNValue's codes.
    static constexpr int32_t kNoOperator = -1;
    static constexpr int32_t kAssign = -2;

    CTagParserToken() = default;
    CTagParserToken(TAGTOKENKIND kind, platform::String text, int32_t position)
        : m_kind(static_cast<uint8_t>(kind)), m_position(position), m_text(std::move(text)) {}
    CTagParserToken(const CTagParserToken& other);
    CTagParserToken& operator=(const CTagParserToken& other);
    CTagParserToken(CTagParserToken&& other) noexcept;
    CTagParserToken& operator=(CTagParserToken&& other) noexcept;
    ~CTagParserToken();

    TAGTOKENKIND GetKind() const { return static_cast<TAGTOKENKIND>(m_kind); }
    void SetKind(TAGTOKENKIND kind) {
        m_kind = static_cast<uint8_t>(kind);
        m_cacheCurrent = false;
        m_kept = Kept::None;
    }
    const platform::String& GetText() const { return m_text.Get(); }
    void SetText(platform::String text) {
        m_text.Set(std::move(text));
        m_tableText = kTableUnknown;
        ForgetFunction();
    }
    // Index of the first character in the compiled text; -1 for the end of the text.
    int32_t GetPosition() const { return m_position; }
    void SetPosition(int32_t position) { m_position = position; }
    // The CNValue::Operator code (or kAssign, kNoOperator) fixed when the part is compiled.
    int32_t GetOperator() const { return m_operator; }
    // Codes outside the byte the token keeps them in are none.
    void SetOperator(int32_t code) {
        m_operator = static_cast<int8_t>(code >= -128 && code <= 127 ? code : kNoOperator);
    }
    // Whether the text is one of the operator priority table's: asked of the table once per text,
    // as a run meets the token again at every evaluation.
    bool IsTableOperator() const {
        if (m_tableText == kTableUnknown) m_tableText = LookUpTableText();
        return m_tableText == kTableYes;
    }
    // The text in the block every compiled token of the same text shares (tags/token_text.h).
    void ShareText(const tags::TokenText::SharingScope& scope) { m_text.Share(scope); }
    // Kind, text and position as read; the cache is kept.
    void Assign(TAGTOKENKIND kind, platform::String text, int32_t position);
    // The call site's cache slot, handed to the function the token calls.
    VALUECACHE** GetCacheSlot() {
        if (!m_holdsCache) {
            if (m_kept == Kept::Handle || m_kept == Kept::Tag || m_kept == Kept::Shared) m_kept = Kept::None;
            m_cache = nullptr;
            m_holdsCache = true;
        }
        return &m_cache;
    }
    // Deletes the cache.
    void ResetCache();
    // Whether the cache was made from the token's present kind and text: set by whoever filled
    // the slot from them, cleared whenever either changes, so that they need not be compared.
    bool IsCacheCurrent() const { return m_cacheCurrent; }
    void MarkCacheCurrent() { m_cacheCurrent = true; }

    // A name's handle in its parser's name map as kept from a map of that generation; false when
    // it must be looked up. Kept in the token itself, not behind the cache slot or in the map: a
    // run reads it for every name. Neither copied nor moved, as it belongs to the looking
    // parser's map.
    bool KeptHandle(uint32_t generation, CNBindScriptParser::Handle& handle) const {
        if (m_kept != Kept::Handle || m_number != generation) return false;
        handle = m_handle;
        return true;
    }
    void KeepHandle(CNBindScriptParser::Handle handle, uint32_t generation) {
        if (m_holdsCache) ResetCache();
        m_handle = handle;
        m_number = generation;
        m_kept = Kept::Handle;
    }
    // In place of the handle, for a name that is read only: the tag its handle stands for
    // (ConnectionPoint::TagOfHandle), so that a run reads the tag without the handle's record.
    CNPTag* KeptTag(uint32_t generation) const {
        return m_kept == Kept::Tag && m_number == generation ? reinterpret_cast<CNPTag*>(m_handle) : nullptr;
    }
    void KeepTag(CNPTag* tag, uint32_t generation) {
        if (m_holdsCache) ResetCache();
        m_handle = reinterpret_cast<CNBindScriptParser::Handle>(tag);
        m_number = generation;
        m_kept = Kept::Tag;
    }
    // Drops a kept handle or tag, whatever its generation: the parser's generations start over.
    void ForgetName() {
        if (m_kept == Kept::Handle || m_kept == Kept::Tag) m_kept = Kept::None;
    }

    // A literal's place in its parser's constant pool; -1 when it has none. Neither copied nor
    // moved, as it belongs to the parser's pool.
    int32_t GetConstantIndex() const { return m_kept == Kept::Constant ? static_cast<int32_t>(m_number) : -1; }
    void SetConstantIndex(uint32_t index) {
        m_number = index;
        m_kept = Kept::Constant;
    }

    // In place of a constant index: the value of a literal that nothing writes (an operand, a
    // pair's result), which every code with the same literal reads (tags/bind_code.cpp holds it).
    // Neither copied nor moved, as the code that set it looks after it.
    CNValue* GetSharedConstant() const { return m_kept == Kept::Shared ? m_shared : nullptr; }
    void SetSharedConstant(CNValue* value) {
        if (m_holdsCache) ResetCache();
        m_shared = value;
        m_kept = Kept::Shared;
    }

    // A call's function as the connection point numbered it for this token's text, asked once:
    // the number for CallFunctionById and whether the function reads its arguments in place. The
    // holder of the token forgets it when it calls through another point (ForgetFunctionOfPoint).
    struct FunctionRef {
        int32_t id;
        bool inPlace;
    };
    FunctionRef FunctionFor(CNBindScriptParser::ConnectionPoint& point) {
        if (m_kept != Kept::Function) {
            const int32_t id = point.FindFunction(m_text.Get());
            m_inPlace = point.ReadsArgumentsInPlace(m_text.Get());
            m_number = static_cast<uint32_t>(id);
            m_kept = Kept::Function;
        }
        return {static_cast<int32_t>(m_number), m_inPlace};
    }
    // The next FunctionFor asks its point again; the cache stays.
    void ForgetFunctionOfPoint() {
        if (m_kept == Kept::Function) m_kept = Kept::None;
    }

private:
    static constexpr int8_t kTableUnknown = -1;
    static constexpr int8_t kTableNo = 0;
    static constexpr int8_t kTableYes = 1;
    int8_t LookUpTableText() const;
    // Moves other's cache, if it holds one, into this token, which holds none.
    void TakeCache(CTagParserToken& other);
    void ForgetFunction() {
        m_kept = Kept::None;
        m_cacheCurrent = false;
    }

    // What a run reads of every token comes first, in one line with the kept meaning: the
    // thousands of binds of a tick read their tokens from memory, not from the cache.
    uint8_t m_kind = static_cast<uint8_t>(TAGTOKENKIND::End);  // a TAGTOKENKIND
    bool m_cacheCurrent = false;
    // Whether m_text is in the priority table; unknown until asked.
    mutable int8_t m_tableText = kTableUnknown;
    // Which of the kept meanings below holds: a token is a name, a call or a literal, never two.
    enum class Kept : uint8_t { None, Handle, Tag, Function, Constant, Shared };
    Kept m_kept = Kept::None;
    int32_t m_position = -1;
    int8_t m_operator = kNoOperator;
    // A call's function reads its arguments in place (with Kept::Function).
    bool m_inPlace = false;
    // Whether the shared word below is a call's cache (owned).
    bool m_holdsCache = false;
    // The generation of the name map a handle or tag was kept from, a call's function number or
    // a literal's constant index, as m_kept says.
    uint32_t m_number = 0;
    // A name's handle (or the tag it stands for) or a literal's shared value, as m_kept says, or
    // a call's cache while m_holdsCache is set.
    union {
        CNBindScriptParser::Handle m_handle = 0;
        CNValue* m_shared;
        VALUECACHE* m_cache;
    };
    tags::TokenText m_text;
};

// Where compiling or evaluating stopped: code, line, column and the code's text followed by the
// offending token's text.
class CTagParserCompilerError {
public:
    static constexpr int32_t kMaxCode = 21;

    CTagParserCompilerError() { Reset(); }
    // Code 0, line and column -1, "No Compilation Error ".
    void Reset();
    // False (record unchanged) for a code outside 0..21.
    bool Set(int32_t code, int32_t line, int32_t column, std::u16string_view tokenText);

    int32_t GetCode() const { return m_code; }
    int32_t GetLine() const { return m_line; }
    int32_t GetColumn() const { return m_column; }
    // The text of code 0 is shared: the many records that never see an error hold no text.
    const platform::String& GetMessage() const {
        return m_code == 0 && m_message.IsEmpty() ? NoErrorMessage() : m_message;
    }

    // The text of a code ("Invalid token " ...); empty outside 0..21.
    static std::u16string_view GetCodeText(int32_t code);

private:
    static const platform::String& NoErrorMessage();

    int32_t m_code = 0;
    int32_t m_line = -1;
    int32_t m_column = -1;
    platform::String m_message;
};

// The keywords of the bind language.
inline constexpr std::u16string_view g_TagParserKeywords[] = {u"null", u"default"};

struct TAGOPERATORPRIORITY {
    std::u16string_view text;
    int32_t priority;
};

// Operator text to priority: higher binds tighter.
inline constexpr TAGOPERATORPRIORITY g_TagParserOperatorPriority[] = {
    {u";", -100}, {u"{", 0},  {u"}", 0},       {u",", 1},       {u"=", 2},       {u"+=", 2}, {u"-=", 2}, {u"*=", 2},
    {u"/=", 2},   {u"&=", 2}, {u"|=", 2},      {u"||", 3},      {u"&&", 4},      {u"|", 5},  {u"&", 6},  {u"==", 7},
    {u"!=", 7},   {u"<>", 7}, {u"<", 8},       {u">", 8},       {u"<=", 8},      {u">=", 8}, {u"+", 9},  {u"-", 9},
    {u"*", 10},   {u"/", 10}, {u"unary!", 11}, {u"unary-", 11}, {u"unary+", 11}, {u"(", 12}, {u")", 12},
};
static_assert(std::size(g_TagParserOperatorPriority) == 31);

namespace tags {

// True for "null" and "default" (exact case).
bool IsTagParserKeyword(std::u16string_view text);
// False (priority untouched) for a text that is not in the priority table.
bool FindTagParserOperatorPriority(std::u16string_view text, int32_t& priority);

}  // namespace tags
