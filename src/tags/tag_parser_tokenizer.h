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
    const CTagParserCompilerError& GetError() const { return m_error ? *m_error : NoError(); }
    // "ERROR: <message> Line <line>, Col <column>".
    platform::String GetErrorText() const;

    // Line (from 1) and column of a position of the text; the end position -1 counts as the end.
    void GetLineAndColumn(int32_t position, int32_t& line, int32_t& column) const;

    int32_t GetReadPosition() const { return m_position; }

private:
    // What reading needs. A compiled parser keeps it only for a text whose places need more than
    // its length; thousands of parsers hold neither it nor an error record of their own.
    struct Reading {
        platform::String text;
        CTagParserToken current;
    };
    static const CTagParserCompilerError& NoError();
    std::u16string_view Text() const { return m_reading ? m_reading->text.view() : std::u16string_view(); }

    std::unique_ptr<Reading> m_reading;
    // Made by the first error recorded; null stands for "No Compilation Error".
    std::unique_ptr<CTagParserCompilerError> m_error;
    int32_t m_position = 0;
    // The length of a text let go by EndReading; -1 while the text is kept.
    int32_t m_endedLength = -1;
};
