// The bind expression compiler: checks each braced part of a "{condition}{value}, ..." text into
// an infix list, converts it to postfix order by operator priority and marks assignment targets.
// Nesting is capped, so a hostile text fails to compile instead of exhausting the stack.
// Not here: evaluation (bind_evaluator.cpp) or resolving names (bind_script_parser_impl.cpp).
#include <algorithm>
#include <iterator>
#include <utility>

#include "tags/bind_script_parser_impl.h"

using platform::String;
using Kind = TAGTOKENKIND;

namespace {

bool IsBinaryOperatorKind(Kind kind) {
    return kind == Kind::Operator || kind == Kind::Operator2 || kind == Kind::Assignment || kind == Kind::BitAnd ||
           kind == Kind::BitOr;
}

bool IsOperandKind(Kind kind) {
    return kind == Kind::Name || kind == Kind::String || kind == Kind::Bool || kind == Kind::Integer ||
           kind == Kind::Real || kind == Kind::Omitted;
}

// The evaluator's code of a binary operator: a CNValue::Operator, kAssign for "=", the plain
// operator's code for a compound assignment, kNoOperator for anything else.
int32_t OperatorCode(std::u16string_view text) {
    using Op = CNValue::Operator;
    static constexpr struct {
        std::u16string_view text;
        Op code;
    } kCodes[] = {
        {u"+", Op::Add},           {u"-", Op::Subtract},      {u"*", Op::Multiply},      {u"/", Op::Divide},
        {u"==", Op::Equal},        {u"!=", Op::NotEqual},     {u"<>", Op::NotEqual},     {u">", Op::Greater},
        {u">=", Op::GreaterEqual}, {u"<", Op::Less},          {u"<=", Op::LessEqual},    {u"&&", Op::And},
        {u"||", Op::Or},           {u"&", Op::BitAnd},        {u"|", Op::BitOr},         {u"+=", Op::Add},
        {u"-=", Op::Subtract},     {u"*=", Op::Multiply},     {u"/=", Op::Divide},       {u"&=", Op::BitAnd},
        {u"|=", Op::BitOr},        {u"unary+", Op::Multiply}, {u"unary-", Op::Multiply}, {u"unary!", Op::Not},
    };
    if (text == u"=") return CTagParserToken::kAssign;
    for (const auto& entry : kCodes) {
        if (entry.text == text) return static_cast<int32_t>(entry.code);
    }
    return CTagParserToken::kNoOperator;
}

class BindCompiler {
public:
    BindCompiler(CTagParserTokenizer& tokenizer, CNBindScriptParserImpl::ReferenceMap& references,
                 std::vector<CTagParserToken>& infix)
        : m_tokenizer(tokenizer), m_references(references), m_infix(infix) {}

    // part := "{" "default" "}" | "{" chain "}". The current token is the "{"; afterwards it is
    // the "}". out is the part in postfix order, empty for "default".
    bool CompilePart(std::vector<CTagParserToken>& out) {
        out.clear();
        if (Current().GetKind() != Kind::OpenBrace) return Fail(2);
        Next();
        if (Current().GetText() == u"default") {
            Next();
            if (Current().GetKind() != Kind::CloseBrace) return Fail(2);
            return true;
        }
        m_infix.clear();
        m_depth = 0;
        const ChainEnd end = CheckChain();
        if (end == ChainEnd::Failed) return false;
        if (end != ChainEnd::Other || Current().GetKind() != Kind::CloseBrace) return Fail(2);
        return ToPostfix(out);
    }

    CTagParserToken& Current() { return m_tokenizer.GetCurrentToken(); }
    void Next() { m_tokenizer.Advance(); }  // an error token is refused where it stands
    bool Fail(int32_t code) {
        m_tokenizer.SetError(code, Current());
        return false;
    }

private:
    enum class ChainEnd { Failed, CloseParen, Comma, End, Other };

    // chain := operand { operator operand }. Ends at the first token after an operand that is
    // not an operator.
    ChainEnd CheckChain() {
        if (!CheckOperand()) return ChainEnd::Failed;
        while (IsBinaryOperatorKind(Current().GetKind())) {
            m_infix.push_back(Current());
            Next();
            if (Current().GetKind() == Kind::End) {
                Fail(1);
                return ChainEnd::Failed;
            }
            if (!CheckOperand()) return ChainEnd::Failed;
        }
        switch (Current().GetKind()) {
            case Kind::CloseParen:
                return ChainEnd::CloseParen;
            case Kind::Comma:
                return ChainEnd::Comma;
            case Kind::End:
                return ChainEnd::End;
            default:
                return ChainEnd::Other;
        }
    }

    // operand := name | name "(" arguments ")" | literal | "(" chain ")" | unary operand
    //          | (nothing, before "," or the end)
    bool CheckOperand() {
        if (m_depth >= CNBindScriptParserImpl::kMaxNesting) return Fail(2);
        ++m_depth;
        const bool ok = CheckOperandAt();
        --m_depth;
        return ok;
    }

    bool CheckOperandAt() {
        CTagParserToken token = Current();
        switch (token.GetKind()) {
            case Kind::Name:
                Next();
                if (Current().GetKind() == Kind::OpenParen) {
                    token.SetKind(Kind::Function);
                    m_infix.push_back(std::move(token));
                    m_infix.push_back(Current());
                    Next();
                    return CheckArguments();
                }
                ++m_references[token.GetText()].readCount;
                m_infix.push_back(std::move(token));
                return true;
            case Kind::String:
            case Kind::Bool:
            case Kind::Integer:
            case Kind::Real:
                m_infix.push_back(std::move(token));
                Next();
                if (Current().GetKind() == Kind::Assignment) return Fail(6);
                return true;
            case Kind::OpenParen: {
                m_infix.push_back(std::move(token));
                Next();
                if (Current().GetKind() == Kind::End) return Fail(1);
                const ChainEnd end = CheckChain();
                if (end == ChainEnd::Failed) return false;
                if (end != ChainEnd::CloseParen) return Fail(2);
                m_infix.push_back(Current());
                Next();
                return true;
            }
            case Kind::Operator:
            case Kind::Not: {
                const String& text = token.GetText();
                if (token.GetKind() == Kind::Operator && text != u"+" && text != u"-") return Fail(2);
                token.SetKind(Kind::Unary);
                m_infix.push_back(std::move(token));
                Next();
                const Kind next = Current().GetKind();
                if (next != Kind::Integer && next != Kind::Real && next != Kind::Name && next != Kind::OpenParen) {
                    return Fail(2);
                }
                return CheckOperand();
            }
            case Kind::Comma:
                // An argument left out; the comma stays current for the argument list.
                m_infix.emplace_back(Kind::Omitted, String(), token.GetPosition());
                return true;
            case Kind::End:
                return true;
            default:
                return Fail(2);
        }
    }

    // arguments := ")" | chain { "," chain } ")". The current token is the one after "(";
    // empty parentheses stand for the single argument 0.
    bool CheckArguments() {
        if (Current().GetKind() == Kind::CloseParen) {
            m_infix.emplace_back(Kind::Integer, String(u"0"), Current().GetPosition());
            m_infix.push_back(Current());
            Next();
            return true;
        }
        for (;;) {
            switch (CheckChain()) {
                case ChainEnd::Failed:
                    return false;
                case ChainEnd::Comma:
                    m_infix.push_back(Current());
                    Next();
                    break;
                case ChainEnd::CloseParen:
                    m_infix.push_back(Current());
                    Next();
                    return true;
                default:
                    return Fail(2);
            }
        }
    }

    // Priority of a token waiting on the operator stack: brackets and calls 0, a comma 1.
    static int32_t StackPriority(const CTagParserToken& token) {
        switch (token.GetKind()) {
            case Kind::OpenParen:
            case Kind::Function:
                return 0;
            case Kind::Comma:
                return 1;
            default: {
                int32_t priority = 0;
                tags::FindTagParserOperatorPriority(token.GetText().view(), priority);
                return priority;
            }
        }
    }

    // Operator-precedence conversion of the infix list, then the assignment-target pass.
    bool ToPostfix(std::vector<CTagParserToken>& out) {
        std::vector<CTagParserToken> stack;
        auto moveTop = [&] {
            CTagParserToken top = std::move(stack.back());
            stack.pop_back();
            if (top.GetKind() != Kind::OpenParen) {
                top.SetOperator(OperatorCode(top.GetText().view()));
                out.push_back(std::move(top));
            }
        };
        for (CTagParserToken& token : m_infix) {
            switch (token.GetKind()) {
                case Kind::OpenParen:
                case Kind::Function:
                    stack.push_back(std::move(token));
                    break;
                case Kind::CloseParen:
                    while (!stack.empty() && stack.back().GetKind() != Kind::OpenParen) moveTop();
                    if (!stack.empty()) stack.pop_back();
                    if (!stack.empty() && stack.back().GetKind() == Kind::Function) moveTop();
                    break;
                default: {
                    if (IsOperandKind(token.GetKind())) {
                        out.push_back(std::move(token));
                        break;
                    }
                    if (token.GetKind() == Kind::Unary) token.SetText(u"unary" + token.GetText());
                    int32_t priority = 2;  // a comma arriving
                    if (token.GetKind() != Kind::Comma) {
                        tags::FindTagParserOperatorPriority(token.GetText().view(), priority);
                    }
                    while (!stack.empty() && priority <= StackPriority(stack.back())) moveTop();
                    stack.push_back(std::move(token));
                    break;
                }
            }
        }
        while (!stack.empty()) moveTop();
        m_infix.clear();
        return MarkTargets(out);
    }

    // Runs the postfix list over a stack of operand indexes (-1 for an operator's result) and
    // turns every assignment's left operand into a reference.
    bool MarkTargets(std::vector<CTagParserToken>& out) {
        constexpr int32_t kComposite = -1;
        std::vector<int32_t> stack;
        std::vector<int32_t> targets;
        for (int32_t i = 0; i < static_cast<int32_t>(out.size()); ++i) {
            const CTagParserToken& token = out[static_cast<size_t>(i)];
            const Kind kind = token.GetKind();
            if (IsOperandKind(kind)) {
                stack.push_back(i);
            } else if (kind == Kind::Unary) {
                if (stack.empty()) return FailAt(token);
            } else if (kind == Kind::Comma) {
                if (stack.size() < 2) return FailAt(token);
                stack.pop_back();
            } else if (kind == Kind::Function) {
                if (stack.empty()) return FailAt(token);
                stack.back() = i;
            } else {
                if (stack.size() < 2) return FailAt(token);
                stack.pop_back();
                const int32_t left = stack.back();
                stack.back() = kComposite;
                if (kind == Kind::Assignment) {
                    if (left == kComposite) return FailAt(token);
                    targets.push_back(left);
                }
            }
        }
        for (int32_t target : targets) {
            CTagParserToken& token = out[static_cast<size_t>(target)];
            token.SetKind(Kind::Reference);
            if (auto found = m_references.find(token.GetText()); found != m_references.end()) {
                --found->second.readCount;
            }
        }
        return true;
    }

    bool FailAt(const CTagParserToken& token) {
        m_tokenizer.SetError(2, token);
        return false;
    }

    CTagParserTokenizer& m_tokenizer;
    CNBindScriptParserImpl::ReferenceMap& m_references;
    std::vector<CTagParserToken>& m_infix;
    int32_t m_depth = 0;
};

}  // namespace

bool CNBindScriptParserImpl::Parse(std::u16string_view text) {
    std::vector<BINDPAIR> pairs;
    std::vector<CTagParserToken> tokens;
    const bool parsed = CompilePairs(text, pairs, tokens);
    m_tokenizer.EndReading();
    m_code = BindCode(pairs, tokens);
    const tags::TokenText::SharingScope sharing;
    m_references.ShareNames(sharing);
    // What a run reads first, for the sweeps to fetch ahead: the block from its start (a long
    // one only in part).
    constexpr size_t kFetchCodeBytes = 512;
    SetFetchCode(m_code.Data(), static_cast<uint32_t>(std::min(kFetchCodeBytes, m_code.Bytes())));
    return parsed;
}

bool CNBindScriptParserImpl::CompilePairs(std::u16string_view text, std::vector<BINDPAIR>& pairs,
                                          std::vector<CTagParserToken>& tokens) {
    String source(text);
    if (source.StartsWith(u"{")) {
        source += u";";
    } else {
        source = u"{default}{" + source + u"};";
    }
    m_tokenizer.Reset(source.view());
    m_code = BindCode();
    m_parsed = false;
    // The infix form is needed only while a part compiles; no parser keeps it.
    std::vector<CTagParserToken> infix;
    std::vector<CTagParserToken> condition;
    std::vector<CTagParserToken> expression;
    BindCompiler compiler(m_tokenizer, m_references, infix);
    for (;;) {
        m_tokenizer.Advance();
        if (!compiler.CompilePart(condition)) return false;
        m_tokenizer.Advance();
        if (!compiler.CompilePart(expression)) return false;
        BINDPAIR pair;
        pair.condition = static_cast<uint32_t>(tokens.size());
        std::move(condition.begin(), condition.end(), std::back_inserter(tokens));
        pair.expression = static_cast<uint32_t>(tokens.size());
        std::move(expression.begin(), expression.end(), std::back_inserter(tokens));
        pair.end = static_cast<uint32_t>(tokens.size());
        pairs.push_back(pair);
        m_tokenizer.Advance();
        const Kind next = compiler.Current().GetKind();
        if (next == Kind::End) {
            m_parsed = true;
            return true;
        }
        if (next != Kind::Comma) return compiler.Fail(2);
    }
}
