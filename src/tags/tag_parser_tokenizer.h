// CTagParserTokenizer: reads the tokens of one bind expression text in order and keeps the error
// record of its compilation and evaluation, with line and column. Not here: the grammar (the
// compiler in bind_compiler.cpp) or the outer bind text (objects/bind_text.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/string.h"
#include "tags/tag_parser_token.h"

class CTagParserTokenizer {
public:
    // Starts over on text at position 0 with a fresh error record.
    void Reset(std::u16string_view text);

    // Reads the token at the read position into token (its cache kept) and moves past it; the end
    // of the text gives an end token (";", position -1) every time. False only for an error token.
    bool NextToken(CTagParserToken& token);
    // NextToken into the current token.
    bool Advance() { return NextToken(GetCurrentToken()); }
    CTagParserToken& GetCurrentToken();
    // Ends reading until the next Reset: a compiled parser keeps its tokenizer for the error
    // record and the places of its run errors, not for reading. The current token goes, and so
    // does a text of one line without tabs, whose places need only its length.
    void EndReading();

    // Records code at token, with its line and column; codes outside 0..21 are not recorded.
    void SetError(int32_t code, const CTagParserToken& token);
    // As SetError with a text of its own in place of the token's.
    void SetError(int32_t code, const CTagParserToken& token, std::u16string_view text);
    const CTagParserCompilerError& GetError() const { return m_kept && m_kept->error ? *m_kept->error : NoError(); }
    // "ERROR: <message> Line <line>, Col <column>".
    platform::String GetErrorText() const;

    // Line (from 1) and column of a position of the text; the end position -1 counts as the end.
    void GetLineAndColumn(int32_t position, int32_t& line, int32_t& column) const;

    int32_t GetReadPosition() const { return m_position; }

private:
    // What reading needs, and the error record. A compiled parser keeps the text only when its
    // places need more than its length, and the record only for an error: thousands of parsers
    // hold none of it.
    struct Kept {
        platform::String text;
        CTagParserToken current;
        // Made by the first error recorded; null stands for "No Compilation Error".
        std::unique_ptr<CTagParserCompilerError> error;
    };
    static const CTagParserCompilerError& NoError();
    std::u16string_view Text() const { return m_kept ? m_kept->text.view() : std::u16string_view(); }
    Kept& MakeKept() {
        if (!m_kept) m_kept = std::make_unique<Kept>();
        return *m_kept;
    }

    std::unique_ptr<Kept> m_kept;
    int32_t m_position = 0;
    // The length of a text let go by EndReading; -1 while the text is kept.
    int32_t m_endedLength = -1;
};
