// CNBindScriptParserImpl: a compiled bind expression text. It holds the condition/value pairs in
// postfix order (tags/bind_code.h) and the names they use, resolves the names through its connection point and
// evaluates the pairs with a value stack. The browser's parsers derive from it.
// Not here: the outer bind text (objects/bind_text.h) or the functions an expression calls (the
// connection point's host runs those).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/bind_script_parser.h"
#include "platform/string.h"
#include "tags/bind_code.h"
#include "tags/bind_reference_map.h"
#include "tags/tag_parser_token.h"
#include "tags/tag_parser_tokenizer.h"

class CNBindScriptParserImpl : public CNBindScriptParser {
public:
    // The deepest nesting of parentheses, calls and unary operators a text may have; deeper
    // texts fail to compile instead of exhausting the stack.
    static constexpr int32_t kMaxNesting = 200;

    using ReferenceMap = BindReferenceMap;

    // A parser without a host until SetConnectionPoint; Delete destroys it.
    CNBindScriptParserImpl() = default;

    // Compiles the expression text, replacing the pairs compiled before; false on a syntax error
    // (recorded in the tokenizer), with the pairs before the failing one kept.
    bool Parse(std::u16string_view text) override;
    // Resolves every name in name order; false when not parsed or a name cannot be resolved (the
    // names resolved by this call are released again then).
    bool Start(int32_t argument) override;
    // Releases every name and empties the name map; false unless parsed and started, or when a
    // release failed.
    bool Stop(int32_t argument) override;
    // The value of the first pair whose condition holds (count 1, the caller releases it); null
    // when not parsed or started, no condition holds, or a run fails.
    CNValue* Evaluate(int32_t argument) override;
    // The same into the caller's empty value, without a heap value.
    bool EvaluateInto(int32_t argument, CNValue& value) override;
    void GetReferenceNames(std::vector<platform::String>& names) override;
    void Delete() override { delete this; }
    bool IsStarted() const { return m_started; }
    bool IsParsed() const { return m_parsed; }

    std::span<const BINDPAIR> GetPairs() const { return m_code.Pairs(); }
    std::span<const CTagParserToken> ConditionOf(const BINDPAIR& pair) const { return m_code.Condition(pair); }
    std::span<const CTagParserToken> ExpressionOf(const BINDPAIR& pair) const { return m_code.Expression(pair); }
    const ReferenceMap& GetReferenceMap() const { return m_references; }
    const CTagParserTokenizer& GetTokenizer() const { return m_tokenizer; }

protected:
    // Releases the names still resolved: no subscription outlives the parser.
    ~CNBindScriptParserImpl() override;
    // Releases the non-zero handles and sets them to 0; true when every release succeeded. A
    // derived parser that answers GetSubscriber calls it from its own destructor, while the
    // answer is still its own.
    bool ReleaseAll(int32_t argument);

private:
    struct Run;
    // The containers of one run. The thread keeps those of its last run, emptied, for the next
    // one of any parser: evaluating then allocates no working storage, and the storage the
    // binds of one tick share stays in the cache instead of one set per parser.
    struct RunStorage {
        // Enough for the values of a long expression; more are freed at the end of a run.
        static constexpr size_t kMaxSpareValues = 32;
        RunStorage() = default;
        RunStorage(const RunStorage&) = delete;
        RunStorage& operator=(const RunStorage&) = delete;
        ~RunStorage();
        std::vector<CNValue*> stack;
        CNValue::ArgumentList arguments;
        std::vector<CNValue*> created;
        std::vector<std::pair<const CNValue*, Handle>> references;
        // The values a run makes, taken in order: between runs every one is an empty value of an
        // earlier run, one reference each, for the next runs to take.
        std::vector<CNValue*> values;
    };

    // Compiles the text into pairs of lists in one token list; false on a syntax error, with the
    // pairs before the failing one kept.
    bool CompilePairs(std::u16string_view text, std::vector<BINDPAIR>& pairs, std::vector<CTagParserToken>& tokens);
    // The handle of a name or reference token's entry in the name map; false when the map has none.
    bool FindReference(CTagParserToken& token, Handle& handle);
    // A name token's value, read through the point; false when the name has no entry or the
    // point gives nothing.
    bool ReadName(ConnectionPoint& point, CTagParserToken& token, int32_t argument, CNValue& value);
    // The handles change: the tokens look their names up again.
    // A token keeps the generation in 32 bits: when they start over, no token keeps anything.
    void ForgetKeptHandles() {
        if (++m_referenceGeneration != 0) return;
        for (CTagParserToken& token : m_code.Tokens()) token.ForgetName();
    }

    // Runs one postfix list into result; false (error recorded) when the run fails.
    bool RunList(std::span<CTagParserToken> list, CNValue& result, int32_t argument);
    // left op right; the result is owned by the run (left itself for an assignment), null when
    // the operator is none the evaluator knows.
    CNValue* ApplyBinaryOperator(CNValue* left, const CTagParserToken& op, CNValue* right, Run& run);
    // The thread's spare storage; null while a run holds it (a run nested in a function call
    // makes its own).
    static std::unique_ptr<RunStorage>& SpareRun();

    // What a run reads first comes first, right after the base's fields, within the bytes a
    // sweep fetches of a parser ahead of it (kDerivedFetchBytes).
    bool m_parsed = false;
    bool m_started = false;
    // Moves on whenever the map drops entries or a handle changes, so that tokens find their
    // names again.
    uint32_t m_referenceGeneration = 0;
    BindCode m_code;
    CTagParserTokenizer m_tokenizer;
    ReferenceMap m_references;
};
