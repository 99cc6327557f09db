// The script tokenizer: reads one object's script text token by token on demand and is the
// shared state of a compile (the current error record, the `with` names, loop and switch depth).
// Not here: the grammar (the parsers) and the value literal test (CNValue::IsValueLiteral).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/string.h"
#include "script/compiler_error.h"
#include "script/token.h"

class CQMTokenizer {
public:
    // Empty source, position 0, error record of code 0.
    CQMTokenizer() = default;

    // Starts a compile: position and both depths 0, the record reset to code 0 at line 1.
    void SetSource(platform::String text);
    // Frees the source once nothing reads it any more (a finished compile): the source reads as
    // empty from then on, but the errors raised later still count the lines of the old text.
    void ReleaseSource();
    const platform::String& GetSource() const { return m_source; }
    int32_t GetSourceLength() const { return m_length; }

    // Reads the next token into `token`. True for every token, the end token (kind 65, empty,
    // position -1) included; false for a lexical error (kind 66, the description as its text,
    // code 2 recorded, except for an unclosed block comment, which records nothing).
    bool GetNextToken(CToken& token);

    // Records `code` for the token in the error record; a token without a position gives line 1.
    void RaiseError(script::ErrorCode code, const CToken& token);
    const CCompilerError& GetError() const { return m_error; }

    // True when only blank, newline, tab and carriage return remain from the current position.
    bool AtEnd() const;
    // How often `ch` occurs in the `count` units from `from`; the range is clipped to the source.
    // Newlines are counted through an index of the source, so line numbers cost a search; the
    // index stays when the source is released.
    int32_t CountChar(int32_t from, int32_t count, char16_t ch) const;
    // The source unit at `index`; 0 outside the source.
    char16_t CharAt(int32_t index) const {
        return index >= 0 && index < m_length ? m_source.str()[static_cast<size_t>(index)] : u'\0';
    }

    // The place of the next read; a value outside the source is clipped to it.
    int32_t GetPosition() const { return m_position; }
    void SetPosition(int32_t position);

    // The names of the `with` statements around the current point, innermost last.
    void PushWith(platform::String name) { m_withStack.push_back(std::move(name)); }
    // Nothing happens on an empty stack.
    void PopWith() {
        if (!m_withStack.empty()) m_withStack.pop_back();
    }
    // Empty when no `with` statement is open.
    const platform::String& GetInnermostWith() const;
    int32_t GetWithCount() const { return static_cast<int32_t>(m_withStack.size()); }

    // The number of loops and of switch statements being parsed around the current point.
    void IncrementLoopDepth() { ++m_loopDepth; }
    void DecrementLoopDepth() { --m_loopDepth; }
    int32_t GetLoopDepth() const { return m_loopDepth; }
    void IncrementSwitchDepth() { ++m_switchDepth; }
    void DecrementSwitchDepth() { --m_switchDepth; }
    int32_t GetSwitchDepth() const { return m_switchDepth; }

    // The word tables of the language, compared exactly.
    static bool IsKeyword(std::u16string_view text);
    // One of & * + - / < = > |.
    static bool IsOperatorChar(char16_t c);
    // One of "+=", "-=", "/=", "*=", "==", ">=", "<=", "!=", "<>", "&&", "||", "|=", "&=".
    static bool IsTwoCharOperator(std::u16string_view text);
    // One of "+=", "-=", "/=", "*=", "=", "|=", "&=".
    static bool IsAssignOperator(std::u16string_view text);

private:
    // Steps 3 to 5 of a read: the name that starts at `scanFrom` (its text begins at the token's
    // position), with the 64/128 limits; `classify` says whether keywords and booleans apply.
    bool ReadName(CToken& token, int32_t scanFrom, script::TokenKind fixedKind, bool classify);
    bool ReadString(CToken& token);
    bool ReadHashLiteral(CToken& token);
    // Makes the token the lexical error `description` and records code 2; returns false.
    bool LexicalError(CToken& token, std::u16string_view description);
    void SetText(CToken& token, int32_t from, int32_t to) const;

    CCompilerError m_error;
    std::vector<platform::String> m_withStack;
    int32_t m_position = 0;
    platform::String m_source;
    // The positions of the source's newlines in order, made by SetSource, and the length they
    // were counted over; both outlive ReleaseSource.
    std::vector<int32_t> m_newlines;
    int32_t m_lineLength = 0;
    int32_t m_loopDepth = 0;
    int32_t m_switchDepth = 0;
    int32_t m_length = 0;
};
