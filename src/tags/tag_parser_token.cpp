// Tokens, the compiler's error record and the lookups in the keyword and priority tables of the
// bind expression language. Not here: the tokenizer or the compiler.
#include "tags/tag_parser_token.h"

#include <array>

using platform::String;

// ---- CTagParserToken.

CTagParserToken::CTagParserToken(const CTagParserToken& other)
    : m_kind(other.m_kind),
      m_tableText(other.m_tableText),
      m_position(other.m_position),
      m_operator(other.m_operator),
      m_text(other.m_text) {}

CTagParserToken& CTagParserToken::operator=(const CTagParserToken& other) {
    if (this != &other) {
        ResetCache();
        m_kind = other.m_kind;
        m_text = other.m_text;
        m_position = other.m_position;
        m_operator = other.m_operator;
        m_tableText = other.m_tableText;
        ForgetFunction();
    }
    return *this;
}

CTagParserToken::CTagParserToken(CTagParserToken&& other) noexcept
    : m_kind(other.m_kind),
      m_cacheCurrent(std::exchange(other.m_cacheCurrent, false)),
      m_tableText(other.m_tableText),
      m_position(other.m_position),
      m_operator(other.m_operator),
      m_text(std::move(other.m_text)) {
    TakeCache(other);
}

CTagParserToken& CTagParserToken::operator=(CTagParserToken&& other) noexcept {
    if (this != &other) {
        ResetCache();
        m_kind = other.m_kind;
        m_text = std::move(other.m_text);
        m_position = other.m_position;
        m_operator = other.m_operator;
        m_tableText = other.m_tableText;
        ForgetFunction();
        TakeCache(other);
        // The cache came with the kind and text it was made from.
        m_cacheCurrent = std::exchange(other.m_cacheCurrent, false);
    }
    return *this;
}

CTagParserToken::~CTagParserToken() { ResetCache(); }

void CTagParserToken::Assign(TAGTOKENKIND kind, String text, int32_t position) {
    m_kind = static_cast<uint8_t>(kind);
    m_text.Set(std::move(text));
    m_position = position;
    m_operator = kNoOperator;
    m_tableText = kTableUnknown;
    ForgetFunction();
}

int8_t CTagParserToken::LookUpTableText() const {
    int32_t priority = 0;
    return tags::FindTagParserOperatorPriority(m_text.Get().view(), priority) ? kTableYes : kTableNo;
}

void CTagParserToken::ResetCache() {
    if (m_holdsCache) {
        delete m_cache;
        m_handle = 0;
        m_holdsCache = false;
    }
    m_cacheCurrent = false;
}

void CTagParserToken::TakeCache(CTagParserToken& other) {
    if (!other.m_holdsCache) return;
    m_cache = std::exchange(other.m_cache, nullptr);
    m_holdsCache = true;
    other.m_holdsCache = false;
    other.m_handle = 0;
}

// ---- CTagParserCompilerError.

namespace {

constexpr std::array<std::u16string_view, CTagParserCompilerError::kMaxCode + 1> kCodeTexts = {
    u"No Compilation Error ",
    u"Unexpected Semicolon ",
    u"Invalid token ",
    u"Missing token ] ",
    u"Missing token ) ",
    u"Missing token } ",
    u"Assigment operation on a constant ",
    u"Unmatching token ] ",
    u"Missing token [ ",
    u"Missing token ( ",
    u"Missing token { ",
    u"Missing Identifier ",
    u"Missing ; ",
    u"Identifier contains dot character ",
    u"Duplicate declaration of Identifier ",
    u"Invalid Identifier ",
    u"Unable to Resolve Identifier ",
    u"Unable to create array ",
    u"Invalid Index value for colon operator ",
    u"Invalid number of arguments ",
    u"Cannot Create CNObject ",
    u"Function execution stops for ",
};

}  // namespace

void CTagParserCompilerError::Reset() {
    m_code = 0;
    m_line = -1;
    m_column = -1;
    std::u16string().swap(m_message.str());  // an assignment would keep the room
}

const String& CTagParserCompilerError::NoErrorMessage() {
    static const String text(kCodeTexts[0]);
    return text;
}

bool CTagParserCompilerError::Set(int32_t code, int32_t line, int32_t column, std::u16string_view tokenText) {
    if (code < 0 || code > kMaxCode) return false;
    m_code = code;
    m_line = line;
    m_column = column;
    m_message = String(kCodeTexts[static_cast<size_t>(code)]);
    m_message += tokenText;
    return true;
}

std::u16string_view CTagParserCompilerError::GetCodeText(int32_t code) {
    if (code < 0 || code > kMaxCode) return {};
    return kCodeTexts[static_cast<size_t>(code)];
}

// ---- Tables.

namespace tags {

bool IsTagParserKeyword(std::u16string_view text) {
    for (std::u16string_view keyword : g_TagParserKeywords) {
        if (keyword == text) return true;
    }
    return false;
}

bool FindTagParserOperatorPriority(std::u16string_view text, int32_t& priority) {
    for (const TAGOPERATORPRIORITY& entry : g_TagParserOperatorPriority) {
        if (entry.text == text) {
            priority = entry.priority;
            return true;
        }
    }
    return false;
}

}  // namespace tags
