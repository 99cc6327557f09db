// The expression compiler's two phases. Phase 1 follows the grammar rule by rule; the binary
// operator chain and argument lists loop instead of recursing, and true nesting is capped so a
// hostile script gets an error, not a stack overflow. Phase 2 orders places in the infix list;
// the statement's store copies the tokens from there, and the list keeps their buffers.
// Not here: the statement parsers that start an expression and check its terminator.
#include "script/expression_parser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

#include "script/tokenizer.h"

using platform::String;
using script::ErrorCode;
using script::TokenKind;

namespace {

constexpr std::u16string_view kResultPrefix = u"$$$$$.";
constexpr std::u16string_view kEmptyArgument = u"#N/A#";
constexpr int kBottomPriority = -100;

bool IsOperatorKind(TokenKind k) {
    return k == TokenKind::Arithmetic || k == TokenKind::Comparison || k == TokenKind::Assignment ||
           k == TokenKind::Ampersand || k == TokenKind::Bar;
}

bool IsTerminator(TokenKind k) {
    return k == TokenKind::CloseParen || k == TokenKind::CloseBracket || k == TokenKind::Comma ||
           k == TokenKind::Semicolon;
}

bool IsMarker(TokenKind k) {
    return (k >= TokenKind::CallMarker && k <= TokenKind::NewPlain) || k == TokenKind::ResultCall;
}

// The postfix kind of an operator text; kinds of texts outside this table stay as they are.
bool BinaryOperatorKind(std::u16string_view text, TokenKind& kind) {
    struct Entry {
        std::u16string_view text;
        TokenKind kind;
    };
    static constexpr Entry kTable[] = {
        {u"+", TokenKind::Add},        {u"+=", TokenKind::AddAssign},
        {u"-", TokenKind::Subtract},   {u"-=", TokenKind::SubtractAssign},
        {u"*", TokenKind::Multiply},   {u"*=", TokenKind::MultiplyAssign},
        {u"/", TokenKind::Divide},     {u"/=", TokenKind::DivideAssign},
        {u"=", TokenKind::Assign},     {u"==", TokenKind::Equal},
        {u">", TokenKind::Greater},    {u">=", TokenKind::GreaterEqual},
        {u"<", TokenKind::Less},       {u"<=", TokenKind::LessEqual},
        {u"!=", TokenKind::NotEqual},  {u"<>", TokenKind::NotEqual},
        {u"&", TokenKind::BitAnd},     {u"&&", TokenKind::LogicalAnd},
        {u"&=", TokenKind::AndAssign}, {u"|", TokenKind::BitOr},
        {u"||", TokenKind::LogicalOr}, {u"|=", TokenKind::OrAssign},
    };
    // Every operator of an expression asks: the texts are one or two ASCII units, so each first
    // unit holds its one-unit kind and the entries of its two-unit texts, found without a search
    // of the whole table.
    static_assert(std::size(kTable) <= 32);
    struct FirstUnit {
        int alone = -1;      // the entry of the unit as a text of its own
        uint32_t pairs = 0;  // bit n: entry n is a two-unit text starting with the unit
    };
    static constexpr auto kFirstUnits = [] {
        std::array<FirstUnit, 128> units{};
        for (size_t i = 0; i < std::size(kTable); ++i) {
            const std::u16string_view t = kTable[i].text;
            if (t.size() == 1) units[t[0]].alone = static_cast<int>(i);
            if (t.size() == 2) units[t[0]].pairs |= uint32_t{1} << i;
        }
        return units;
    }();
    static_assert(std::all_of(std::begin(kTable), std::end(kTable), [](const Entry& e) {
        return (e.text.size() == 1 || e.text.size() == 2) && e.text[0] < 128;
    }));
    if (text.empty() || text.size() > 2 || text[0] >= kFirstUnits.size()) return false;
    const FirstUnit& unit = kFirstUnits[text[0]];
    if (text.size() == 1) {
        if (unit.alone < 0) return false;
        kind = kTable[unit.alone].kind;
        return true;
    }
    for (uint32_t entries = unit.pairs; entries != 0; entries &= entries - 1) {
        const Entry& e = kTable[std::countr_zero(entries)];
        if (e.text[1] == text[1]) {
            kind = e.kind;
            return true;
        }
    }
    return false;
}

// A token's priority while it waits on the operator stack: markers 0, operators by the table.
int StackPriority(const CToken& t) {
    if (IsMarker(t.kind)) return 0;
    int priority = 0;
    script::OperatorPriority(t.text.view(), priority);
    return priority;
}

bool StripResultPrefix(CToken& t) {
    if (!t.text.StartsWith(kResultPrefix)) return false;
    t.text.str().erase(0, kResultPrefix.size());
    return true;
}

}  // namespace

namespace script {

bool OperatorPriority(std::u16string_view text, int& priority) {
    struct Entry {
        std::u16string_view text;
        int priority;
    };
    static constexpr Entry kTable[] = {
        {u"{", 0},       {u"}", 0},    {u",", 1},       {u":", 1},       {u"=", 3},
        {u"+=", 3},      {u"-=", 3},   {u"*=", 3},      {u"/=", 3},      {u"|=", 3},
        {u"&=", 3},      {u"||", 4},   {u"&&", 5},      {u"|", 6},       {u"&", 7},
        {u"==", 8},      {u"!=", 8},   {u"<>", 8},      {u"<", 9},       {u">", 9},
        {u"<=", 9},      {u">=", 9},   {u"+", 10},      {u"-", 10},      {u"*", 11},
        {u"/", 11},      {u"new", 12}, {u"delete", 12}, {u"unary!", 12}, {u"unary-", 12},
        {u"unary+", 12}, {u"++", 12},  {u"--", 12},     {u"c", 12},      {u"^", 13},
        {u"(", 14},      {u")", 14},   {u"[", 14},      {u"]", 14},      {u";", kBottomPriority},
    };
    // Most texts asked about are names: no operator text is longer than six units, and a text
    // whose first unit and length start no operator text ("count" after "c") is turned away by
    // one look-up. The one-unit texts, the most frequent operators, are answered by the same.
    constexpr int kNoOperator = kBottomPriority - 1;
    constexpr size_t kLongest = 6;
    struct FirstUnit {
        uint8_t lengths = 0;      // bit n: an operator text of n units starts with the unit
        int alone = kNoOperator;  // the priority of the unit as a text of its own
    };
    static constexpr auto kFirstUnits = [] {
        std::array<FirstUnit, 128> units{};
        for (const Entry& e : kTable) {
            units[e.text[0]].lengths |= static_cast<uint8_t>(1u << e.text.size());
            if (e.text.size() == 1) units[e.text[0]].alone = e.priority;
        }
        return units;
    }();
    static_assert(std::all_of(std::begin(kTable), std::end(kTable),
                              [](const Entry& e) { return !e.text.empty() && e.text.size() <= kLongest; }));
    if (text.empty() || text.size() > kLongest || text[0] >= kFirstUnits.size() ||
        !(kFirstUnits[text[0]].lengths & (1u << text.size())))
        return false;
    if (text.size() == 1) {
        if (kFirstUnits[text[0]].alone == kNoOperator) return false;
        priority = kFirstUnits[text[0]].alone;
        return true;
    }
    for (const Entry& e : kTable) {
        if (e.text.size() == text.size() && e.text[0] == text[0] && e.text == text) {
            priority = e.priority;
            return true;
        }
    }
    return false;
}

}  // namespace script

namespace {

// Infix lists left by finished expressions, their room kept: a compile makes one expression
// parser per expression, and a fresh list each time cost an allocation and its release.
std::vector<script::InfixList>& SpareInfixLists() {
    thread_local std::vector<script::InfixList> t_spare;
    return t_spare;
}

}  // namespace

CExpressionParser::CExpressionParser(CQMTokenizer& tokenizer, ISCTreeObject* scriptObject) : CQMParser(tokenizer) {
    m_scriptObject = scriptObject;
    std::vector<script::InfixList>& spare = SpareInfixLists();
    if (spare.empty()) {
        m_infix.reserve(16);
    } else {
        m_infix = std::move(spare.back());
        spare.pop_back();
    }
}

CExpressionParser::~CExpressionParser() {
    // Parsers nest (a "for" holds three at once), so a few lists are kept; a huge one is not.
    constexpr size_t kKeptLists = 8;
    constexpr size_t kKeptTokens = 1024;
    std::vector<script::InfixList>& spare = SpareInfixLists();
    if (spare.size() >= kKeptLists || m_infix.capacity() > kKeptTokens || m_infix.capacity() == 0 ||
        m_infix.HoldsLargeText())
        return;
    m_infix.clear();
    spare.push_back(std::move(m_infix));
}

bool CExpressionParser::Read(CToken& t) { return m_tokenizer.GetNextToken(t); }

void CExpressionParser::ApplyWithPrefix(CToken& t) const {
    if (t.kind != TokenKind::Member || m_tokenizer.GetWithCount() == 0) return;
    t.text.str().insert(0, m_tokenizer.GetInnermostWith().view());
    t.kind = TokenKind::Name;
}

void CExpressionParser::AppendEmptyArgument() { m_infix.emplace_back(TokenKind::Integer, kEmptyArgument, -1); }

// expression: operand { binary-operator operand } terminator
bool CExpressionParser::ParseExpression(CToken& t) {
    for (;;) {
        if (!ParseOperand(t)) return false;
        if (IsOperatorKind(t.kind)) {
            Read(t);
            Append(t);
            if (t.kind == TokenKind::Semicolon) return Fail(ErrorCode::UnexpectedSemicolon, t);
            continue;
        }
        if (IsTerminator(t.kind)) return true;
        return Fail(ErrorCode::InvalidToken, t);
    }
}

bool CExpressionParser::ParseOperand(CToken& t) {
    if (m_infix.empty()) Append(t);  // a caller that forgot to append the first token
    if (m_depth >= kMaxNesting) return Fail(ErrorCode::InvalidToken, t);
    ++m_depth;
    const bool ok = ParseOperandRules(t);
    --m_depth;
    return ok;
}

// operand: literal | name [step | arguments] | unary operand | new NAME [list] | delete NAME
//        | c "(" list | "(" expression ")" | ";" | this | parent
bool CExpressionParser::ParseOperandRules(CToken& t) {
    if (t.kind == TokenKind::Member && m_tokenizer.GetWithCount() > 0) {
        ApplyWithPrefix(t);
        m_infix.back() = t;
    }
    switch (t.kind) {
        case TokenKind::Literal:
        case TokenKind::Bool:
        case TokenKind::Integer:
        case TokenKind::Real:
            Read(t);
            Append(t);
            if (t.kind == TokenKind::Assignment) return Fail(ErrorCode::AssignToConstant, t);
            return true;

        case TokenKind::Name: {
            CToken& name = m_infix.back();
            name.kind = TokenKind::Name;
            // Most names have no colon at all.
            if (name.text.view().find(u':') != std::u16string_view::npos && name.text.Find(u"::") >= 0)
                name.text.Replace(u"::", u"root.");
            Read(t);
            if (t.kind == TokenKind::Arithmetic && (t.text == u"+" || t.text == u"-") &&
                m_tokenizer.CharAt(t.position + 1) == t.text[0]) {
                t.kind = TokenKind::PostStep;
                t.text += t.text[0];
                Append(t);
                Read(t);  // the second character of the pair
                Read(t);
                Append(t);
                return true;
            }
            if (t.kind == TokenKind::OpenParen || t.kind == TokenKind::OpenBracket) {
                m_infix.back().kind = t.kind == TokenKind::OpenParen ? TokenKind::CallMarker : TokenKind::IndexMarker;
                Append(t);
                return ParseArguments(t);
            }
            Append(t);
            return true;
        }

        case TokenKind::Arithmetic:
        case TokenKind::Not:
            if (t.text == u"+" || t.text == u"-" || t.text == u"!") {
                const CToken op = t;
                const int32_t position = m_tokenizer.GetPosition();
                if (ParseUnary(t)) return true;
                m_tokenizer.RaiseError(ErrorCode::InvalidToken, t);
                t = op;
                m_tokenizer.SetPosition(position);
                return false;
            }
            return Fail(ErrorCode::InvalidToken, t);

        case TokenKind::New:
            return ParseCreation(t);

        case TokenKind::Delete:
            Read(t);
            ApplyWithPrefix(t);
            if (t.kind != TokenKind::Name) return Fail(ErrorCode::MissingIdentifier, t);
            Append(t);
            Read(t);
            Append(t);
            return true;

        case TokenKind::ArrayList:
            Read(t);
            Append(t);
            if (t.kind != TokenKind::OpenParen) {
                t.text.Empty();
                return Fail(ErrorCode::MissingOpenParen, t);
            }
            return ParseArguments(t);

        case TokenKind::OpenParen:
            Read(t);
            Append(t);
            if (t.kind == TokenKind::Semicolon) return Fail(ErrorCode::UnexpectedSemicolon, t);
            if (!ParseExpression(t)) return false;
            if (t.kind == TokenKind::CloseParen) {
                Read(t);
                Append(t);
                return true;
            }
            return Fail(t.kind == TokenKind::CloseBracket ? ErrorCode::UnmatchedCloseBracket : ErrorCode::InvalidToken,
                        t);

        case TokenKind::Semicolon:
            return true;  // the empty expression of "return;"

        default:
            if (t.text == u"this" || t.text == u"parent") {
                m_infix.back() = t;
                m_infix.back().kind = TokenKind::Name;
                Read(t);
                Append(t);
                return true;
            }
            return Fail(ErrorCode::InvalidToken, t);
    }
}

// new NAME [ "[" expression { "," expression } "]" | "(" expression { "," expression } ")" ]
bool CExpressionParser::ParseCreation(CToken& t) {
    Read(t);
    ApplyWithPrefix(t);
    if (t.kind != TokenKind::Name) return Fail(ErrorCode::MissingIdentifier, t);
    t.kind = TokenKind::NewPlain;
    Append(t);
    Read(t);
    const bool array = t.kind == TokenKind::OpenBracket;
    if (!array && t.kind != TokenKind::OpenParen) {
        Append(t);
        return true;
    }
    m_infix.back().kind = array ? TokenKind::NewArray : TokenKind::NewWithArgs;
    Append(t);
    do {
        Read(t);
        Append(t);
        if (!ParseExpression(t)) return false;
    } while (t.kind == TokenKind::Comma);
    if (array && t.kind != TokenKind::CloseBracket) return Fail(ErrorCode::MissingCloseBracket, t);
    if (!array && t.kind != TokenKind::CloseParen) return Fail(ErrorCode::MissingCloseParen, t);
    Read(t);
    Append(t);
    return true;
}

// unary: ("+" | "-" | "!") (literal | name [arguments] | "(" ...) | ("++" | "--") NAME
bool CExpressionParser::ParseUnary(CToken& t) {
    const CToken op = t;
    const char16_t opChar = op.text[0];
    const char16_t after = m_tokenizer.CharAt(op.position + 1);
    if (after != opChar || after == u'!') {
        Read(t);
        const TokenKind k = t.kind;
        if (k == TokenKind::Bool || k == TokenKind::Integer || k == TokenKind::Real || k == TokenKind::Name) {
            m_infix.back() = CToken(TokenKind::Unary, op.text, op.position);
            Append(t);
            Read(t);
            Append(t);
            if (t.kind == TokenKind::OpenParen || t.kind == TokenKind::OpenBracket) {
                m_infix.pop_back();
                m_infix.back().kind = t.kind == TokenKind::OpenParen ? TokenKind::CallMarker : TokenKind::IndexMarker;
                Append(t);
                return ParseArguments(t);
            }
            return true;
        }
        if (k == TokenKind::OpenParen) {
            m_infix.back() = CToken(TokenKind::Unary, op.text, op.position);
            Append(t);
            return ParseOperand(t);
        }
        return false;
    }
    Read(t);  // the second character of the pair
    Read(t);
    if (t.kind != TokenKind::Name) return false;
    String doubled = op.text;
    doubled += opChar;
    m_infix.back() = CToken(TokenKind::PreStep, std::move(doubled), op.position);
    Append(t);
    Read(t);
    Append(t);
    return true;
}

// arguments: opener ( closer | expression { separator expression } closer )
bool CExpressionParser::ParseArguments(CToken& t) {
    const TokenKind closer = t.kind == TokenKind::OpenParen ? TokenKind::CloseParen : TokenKind::CloseBracket;
    Read(t);
    if (t.kind == closer) {
        AppendEmptyArgument();
        Append(t);
        return FinishList(t);
    }
    Append(t);
    return ParseArgumentList(t, closer);
}

bool CExpressionParser::ParseArgumentList(CToken& t, TokenKind closer) {
    const bool index = closer == TokenKind::CloseBracket;
    for (;;) {
        if (!ParseExpression(t)) {
            // The error just recorded stays in the record when one of these forms recovers.
            if (index && t.kind == TokenKind::Colon) {  // a range: a[1:3]
                Read(t);
                Append(t);
                if (!ParseExpression(t)) return false;
            } else if (index && t.kind == TokenKind::Comma) {  // an omitted index: a[,1]
                m_infix.pop_back();
                AppendEmptyArgument();
                Append(t);
            } else if (index && t.kind == TokenKind::CloseBracket) {  // an omitted last index: a[1,]
                m_infix.pop_back();
                if (m_infix.empty() || m_infix.back().kind != TokenKind::Comma) {
                    Append(t);
                    return Fail(ErrorCode::UnmatchedCloseBracket, t);
                }
                AppendEmptyArgument();
                Append(t);
            } else {
                return Fail(ErrorCode::InvalidToken, t);
            }
        }
        if (t.kind == closer) return FinishList(t);
        if (IsOperatorKind(t.kind) || t.kind == TokenKind::Comma) {
            Read(t);
            Append(t);
            continue;
        }
        return Fail(ErrorCode::InvalidToken, t);
    }
}

// After a closer: "." starts a member of the call's or index's result ("^" and a "$$$$$." name).
bool CExpressionParser::FinishList(CToken& t) {
    if (m_tokenizer.CharAt(t.position + 1) == u'.') {
        m_infix.emplace_back(TokenKind::MemberOf, u"^", -1);
        // A lexical error here ends the expression; the tokenizer has recorded it.
        if (!Read(t)) return false;
        t.text.str().insert(0, kResultPrefix.substr(0, kResultPrefix.size() - 1));
        t.kind = TokenKind::Name;
        Append(t);
        return ParseOperand(t);
    }
    Read(t);
    Append(t);
    return true;
}

script::PostfixOrder CExpressionParser::ToPostfixOrder() {
    m_lastPosition = std::numeric_limits<int32_t>::min();
    m_firstPosition = std::numeric_limits<int32_t>::max();
    // A "var" initialiser ends at the "," before the next declarator.
    while (!m_infix.empty() && m_infix.back().kind == TokenKind::Comma) m_infix.pop_back();

    // The operator stack and the output in evaluation order hold places in the infix list, so a
    // token is copied once, straight into the statement's store (a project holds many of them).
    // Both live in buffers of the thread that every expression
    // reuses (the conversion never nests). A stacked token's priority is taken as it is pushed:
    // nothing changes it on the stack.
    constexpr int32_t kBottom = -1;  // the ";" under everything, made at the end
    struct Stacked {
        int32_t index;
        int priority;
    };
    thread_local std::vector<Stacked> t_stack;
    thread_local std::vector<int32_t> t_output;
    std::vector<Stacked>& stack = t_stack;
    std::vector<int32_t>& output = t_output;
    stack.clear();
    output.clear();
    stack.push_back({kBottom, kBottomPriority});
    const auto kindOf = [&](const Stacked& s) {
        return s.index == kBottom ? TokenKind::Semicolon : m_infix[static_cast<size_t>(s.index)].kind;
    };
    auto moveTop = [&] {
        output.push_back(stack.back().index);
        stack.pop_back();
    };

    for (size_t i = 0; i < m_infix.size(); ++i) {
        CToken& x = m_infix[i];
        const auto index = static_cast<int32_t>(i);
        if (x.kind == TokenKind::Semicolon) break;
        if (x.position != -1) {
            m_firstPosition = std::min(m_firstPosition, x.position);
            m_lastPosition = std::max(m_lastPosition, x.position);
        }
        if (x.kind == TokenKind::Unary) x.text.str().insert(0, u"unary");
        int priority = 0;
        if (!script::OperatorPriority(x.text.view(), priority)) {
            if (IsMarker(x.kind)) {
                if (x.kind == TokenKind::CallMarker && StripResultPrefix(x)) x.kind = TokenKind::ResultCall;
                stack.push_back({index, StackPriority(x)});
            } else {
                if (StripResultPrefix(x)) x.kind = TokenKind::ResultMember;
                output.push_back(index);
            }
            continue;
        }
        BinaryOperatorKind(x.text.view(), x.kind);

        // A closed group on top is finished before the next operator: its operators, then the
        // call, index or creation marker that owns it. The bottom ";" is never moved.
        if (kindOf(stack.back()) == TokenKind::CloseBrace) {
            stack.pop_back();
            if (stack.size() == 1) break;
            while (stack.size() > 1 && kindOf(stack.back()) != TokenKind::OpenBrace) moveTop();
            if (stack.size() > 1) stack.pop_back();
            if (stack.size() > 1 && IsMarker(kindOf(stack.back()))) moveTop();
        }
        // On the stack the token waits at the priority of its text, a brace at 0.
        int waiting = priority;
        // "," and ":" at 2 never move one another; everything else groups from the left.
        if (priority == 1) priority = 2;
        while (stack.size() > 1 && priority <= stack.back().priority) moveTop();
        if (x.kind == TokenKind::OpenParen || x.kind == TokenKind::OpenBracket) {
            x.kind = TokenKind::OpenBrace;
            x.text.str().assign(u"{");
            waiting = 0;
        } else if (x.kind == TokenKind::CloseParen || x.kind == TokenKind::CloseBracket) {
            x.kind = TokenKind::CloseBrace;
            x.text.str().assign(u"}");
            waiting = 0;
        }
        stack.push_back({index, IsMarker(x.kind) ? 0 : waiting});
    }
    while (!stack.empty()) {
        const TokenKind kind = kindOf(stack.back());
        if (kind == TokenKind::OpenBrace || kind == TokenKind::CloseBrace) {
            stack.pop_back();
        } else {
            moveTop();
        }
    }

    // The bottom ";" is one token for every sequence: stores copy it, none changes it.
    thread_local CToken t_end(TokenKind::Semicolon, String(u";"), -1);
    thread_local std::vector<const CToken*> t_order;
    std::vector<const CToken*>& order = t_order;
    order.clear();
    order.reserve(output.size());
    for (auto it = output.rbegin(); it != output.rend(); ++it) {
        if (*it == kBottom) {
            order.push_back(&t_end);
            continue;
        }
        CToken& t = m_infix[static_cast<size_t>(*it)];
        if (t.kind == TokenKind::Unary) {
            t.kind = t.text == u"unary+"   ? TokenKind::UnaryPlus
                     : t.text == u"unary-" ? TokenKind::UnaryMinus
                                           : TokenKind::Not;
        } else if (t.kind == TokenKind::PostStep) {
            t.kind = t.text == u"++" ? TokenKind::PostIncrement : TokenKind::PostDecrement;
        } else if (t.kind == TokenKind::PreStep) {
            t.kind = t.text == u"++" ? TokenKind::PreIncrement : TokenKind::PreDecrement;
        }
        order.push_back(&t);
    }
    // The slots keep their tokens for the order until the next expression writes them.
    m_infix.clear();
    output.clear();
    // A huge expression does not leave its buffers behind for the thread's life.
    constexpr size_t kKeptTokens = 1024;
    if (output.capacity() > kKeptTokens) std::vector<int32_t>().swap(output);
    if (stack.capacity() > kKeptTokens) std::vector<Stacked>().swap(stack);
    return order;
}

bool CExpressionParser::ToPostfix() {
    const script::PostfixOrder order = ToPostfixOrder();
    script::Postfix postfix;
    postfix.reserve(order.size());
    for (const CToken* t : order) postfix.push_back(*t);
    m_postfix = std::move(postfix);
    return true;
}
