// The compiled code of a bind expression in one block: its condition/value pairs, their postfix
// token lists one after the other, and the values of the literals a call may write into. A tick
// runs thousands of parsers that the sweep has not met since the last tick; each of them then
// reads one block from its start instead of two lists per pair and a value per literal spread over
// the heap. A literal that a run only reads (an operand, a pair's value) takes no room in the
// block: its token points to the value every code of that literal shares.
// Not here: compiling (bind_compiler.cpp) or running (bind_evaluator.cpp) the code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/value.h"
#include "tags/tag_parser_token.h"

// One condition and its value, each a postfix list in the code's tokens: the condition from its
// start to the value's, the value up to its end. An empty condition is always true.
struct BINDPAIR {
    uint32_t condition = 0;
    uint32_t expression = 0;
    uint32_t end = 0;
};

class BindCode {
public:
    BindCode() = default;
    // Takes the tokens over and gives every literal among them its value, in the block or shared.
    BindCode(std::span<const BINDPAIR> pairs, std::vector<CTagParserToken>& tokens);
    ~BindCode();
    BindCode(BindCode&& other) noexcept;
    BindCode& operator=(BindCode&& other) noexcept;
    BindCode(const BindCode&) = delete;
    BindCode& operator=(const BindCode&) = delete;

    std::span<const BINDPAIR> Pairs() const;
    std::span<CTagParserToken> Tokens() const;
    std::span<CTagParserToken> Condition(const BINDPAIR& pair) const {
        return Tokens().subspan(pair.condition, pair.expression - pair.condition);
    }
    std::span<CTagParserToken> Expression(const BINDPAIR& pair) const {
        return Tokens().subspan(pair.expression, pair.end - pair.expression);
    }
    // The value of the literal with that constant index (CTagParserToken::GetConstantIndex).
    CNValue& Constant(uint32_t index) const;
    // Notes the point the calls run through; true when it is another one than the last (the
    // calls' functions are numbered again then), false also for an empty code.
    bool NoteFunctionPoint(const void* point) const;
    // The block from its start, for a sweep to fetch ahead; null and 0 when empty.
    const void* Data() const { return m_block; }
    size_t Bytes() const;

private:
    struct Header;
    void Free();

    Header* m_block = nullptr;
};
