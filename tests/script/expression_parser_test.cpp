// The expression compiler: postfix sequences (texts and kinds) of the language's forms, the
// errors at the tokens where they are raised, `with` names, root calls and nesting limits.
#include "script/expression_parser.h"

#include <gtest/gtest.h>

#include "script_test_support.h"

namespace {

using script_test::CompileExpression;
using script_test::Post;

struct PostfixCase {
    const char* name;
    std::u16string source;
    std::vector<Post> postfix;
    std::vector<std::u16string> withNames = {};
};

const Post kEnd{u";", 32};

TEST(ExpressionParser, PostfixSequences) {
    const std::vector<PostfixCase> cases = {
        {"call with arguments",
         u"x = f(a, b + 1);",
         {{u"x", 7}, {u"a", 7}, {u"b", 7}, {u"1", 3}, {u"+", 44}, {u",", 30}, {u"f", 8}, {u"=", 52}, kEnd}},
        {"unary minus",
         u"y = -z * 2;",
         {{u"y", 7}, {u"z", 7}, {u"unary-", 42}, {u"2", 3}, {u"*", 48}, {u"=", 52}, kEnd}},
        {"member of a call's result",
         u"o.List(1).Count;",
         {{u"1", 3}, {u"o.List", 8}, {u"Count", 36}, {u"^", 35}, kEnd}},
        {"new with arguments", u"new Timer(5);", {{u"5", 3}, {u"Timer", 10}, {u"new", 20}, kEnd}},
        {"range index", u"a[1:3];", {{u"1", 3}, {u"3", 3}, {u":", 31}, {u"a", 9}, kEnd}},
        {"assignment groups from the left",
         u"a = b = k;",
         {{u"a", 7}, {u"b", 7}, {u"=", 52}, {u"k", 7}, {u"=", 52}, kEnd}},
        {"priority", u"1 + 2 * 3;", {{u"1", 3}, {u"2", 3}, {u"3", 3}, {u"*", 48}, {u"+", 44}, kEnd}},
        {"parentheses", u"(1 + 2) * 3;", {{u"1", 3}, {u"2", 3}, {u"+", 44}, {u"3", 3}, {u"*", 48}, kEnd}},
        {"left grouping of equals", u"a - b - k;", {{u"a", 7}, {u"b", 7}, {u"-", 46}, {u"k", 7}, {u"-", 46}, kEnd}},
        {"logical priorities",
         u"a || b && k == d;",
         {{u"a", 7}, {u"b", 7}, {u"k", 7}, {u"d", 7}, {u"==", 53}, {u"&&", 60}, {u"||", 63}, kEnd}},
        {"bit operators", u"a | b & k;", {{u"a", 7}, {u"b", 7}, {u"k", 7}, {u"&", 59}, {u"|", 62}, kEnd}},
        {"comparisons",
         u"x = y > 1 && z <= 2;",
         {{u"x", 7},
          {u"y", 7},
          {u"1", 3},
          {u">", 54},
          {u"z", 7},
          {u"2", 3},
          {u"<=", 57},
          {u"&&", 60},
          {u"=", 52},
          kEnd}},
        {"other comparison kinds", u"a >= b < k;", {{u"a", 7}, {u"b", 7}, {u">=", 55}, {u"k", 7}, {u"<", 56}, kEnd}},
        {"not equal both ways", u"x<>y != z;", {{u"x", 7}, {u"y", 7}, {u"<>", 58}, {u"z", 7}, {u"!=", 58}, kEnd}},
        {"compound assignments", u"x += y -= z;", {{u"x", 7}, {u"y", 7}, {u"+=", 45}, {u"z", 7}, {u"-=", 47}, kEnd}},
        {"more compound assignments",
         u"a *= b /= k |= d &= e;",
         {{u"a", 7},
          {u"b", 7},
          {u"*=", 49},
          {u"k", 7},
          {u"/=", 51},
          {u"d", 7},
          {u"|=", 64},
          {u"e", 7},
          {u"&=", 61},
          kEnd}},
        {"division", u"a / b;", {{u"a", 7}, {u"b", 7}, {u"/", 50}, kEnd}},
        {"empty argument", u"f();", {{u"#N/A#", 3}, {u"f", 8}, kEnd}},
        {"post increment", u"x++;", {{u"x", 7}, {u"++", 38}, kEnd}},
        {"post decrement", u"x--;", {{u"x", 7}, {u"--", 39}, kEnd}},
        {"pre decrement", u"--x;", {{u"x", 7}, {u"--", 40}, kEnd}},
        {"pre increment", u"++x;", {{u"x", 7}, {u"++", 41}, kEnd}},
        {"step binds tighter", u"x++ + 1;", {{u"x", 7}, {u"++", 38}, {u"1", 3}, {u"+", 44}, kEnd}},
        {"unary minus of a call", u"-f(2);", {{u"2", 3}, {u"f", 8}, {u"unary-", 42}, kEnd}},
        {"unary plus and not", u"+1 + !a;", {{u"1", 3}, {u"unary+", 43}, {u"a", 7}, {u"unary!", 19}, {u"+", 44}, kEnd}},
        {"unary of a group", u"-(a + b);", {{u"a", 7}, {u"b", 7}, {u"+", 44}, {u"unary-", 42}, kEnd}},
        {"unary of an index", u"-a[1];", {{u"1", 3}, {u"a", 9}, {u"unary-", 42}, kEnd}},
        {"root method call", u"::Foo(1);", {{u"1", 3}, {u"root.Foo", 8}, kEnd}},
        {"root name", u"::a.b = 1;", {{u"root.a.b", 7}, {u"1", 3}, {u"=", 52}, kEnd}},
        {"this and parent", u"this = parent;", {{u"this", 7}, {u"parent", 7}, {u"=", 52}, kEnd}},
        {"array list", u"x = c(1, 2);", {{u"x", 7}, {u"1", 3}, {u"2", 3}, {u",", 30}, {u"c", 22}, {u"=", 52}, kEnd}},
        {"array list in a sum", u"c(1) + 2;", {{u"1", 3}, {u"c", 22}, {u"2", 3}, {u"+", 44}, kEnd}},
        {"omitted first index", u"a[,1];", {{u"#N/A#", 3}, {u"1", 3}, {u",", 30}, {u"a", 9}, kEnd}},
        {"omitted last index", u"a[1,];", {{u"1", 3}, {u"#N/A#", 3}, {u",", 30}, {u"a", 9}, kEnd}},
        {"empty index", u"a[];", {{u"#N/A#", 3}, {u"a", 9}, kEnd}},
        {"array creation",
         u"new Variable[3, 4];",
         {{u"3", 3}, {u"4", 3}, {u",", 30}, {u"Variable", 11}, {u"new", 20}, kEnd}},
        {"plain creation", u"new Timer;", {{u"Timer", 12}, {u"new", 20}, kEnd}},
        {"creation in a sum", u"new Tm(1) + 2;", {{u"1", 3}, {u"Tm", 10}, {u"new", 20}, {u"2", 3}, {u"+", 44}, kEnd}},
        {"delete", u"delete x;", {{u"x", 7}, {u"delete", 21}, kEnd}},
        {"member call of a result", u"o.f(1).g(2);", {{u"1", 3}, {u"o.f", 8}, {u"2", 3}, {u"g", 37}, {u"^", 35}, kEnd}},
        {"nested calls", u"f(g(1), 2);", {{u"1", 3}, {u"g", 8}, {u"2", 3}, {u",", 30}, {u"f", 8}, kEnd}},
        {"call in a sum", u"f(a) * 2;", {{u"a", 7}, {u"f", 8}, {u"2", 3}, {u"*", 48}, kEnd}},
        {"literals",
         u"s = \"a\" & 'A' | T + 2.5 + #N/A#;",
         {{u"s", 7},
          {u"\"a\"", 1},
          {u"65", 3},
          {u"&", 59},
          {u"T", 2},
          {u"2.5", 4},
          {u"+", 44},
          {u"#N/A#", 1},
          {u"+", 44},
          {u"|", 62},
          {u"=", 52},
          kEnd}},
        {"empty expression", u";", {kEnd}},
        {"member inside with", u".x = 1;", {{u"obj.x", 7}, {u"1", 3}, {u"=", 52}, kEnd}, {u"obj"}},
        {"innermost with wins", u".Caption(1);", {{u"1", 3}, {u"Label1.Caption", 8}, kEnd}, {u"Form1", u"Label1"}},
        {"with on a root name", u".x;", {{u"root.W.x", 7}, kEnd}, {u"::W"}},
        {"with on new and delete", u"new .T; delete .o;", {{u"w.T", 12}, {u"new", 20}, kEnd}, {u"w"}},
    };
    CQMTokenizer tokenizer;
    for (const PostfixCase& c : cases) {
        const auto r = CompileExpression(tokenizer, c.source, c.withNames);
        ASSERT_TRUE(r.ok) << c.name << ": " << platform::Utf16ToUtf8(r.error.message.str());
        EXPECT_EQ(r.postfix, c.postfix) << c.name;
        EXPECT_EQ(tokenizer.GetWithCount(), 0);
    }
}

TEST(ExpressionParser, TerminatorsAndPositions) {
    CQMTokenizer tokenizer;
    auto r = CompileExpression(tokenizer, u"x = f(a, b + 1);");
    EXPECT_EQ(r.terminator, (script_test::Tok{32, u";", 15}));
    EXPECT_EQ(r.first, 0);
    EXPECT_EQ(r.last, 14);

    struct TerminatorCase {
        std::u16string source;
        int kind;
    };
    for (const TerminatorCase& c :
         std::vector<TerminatorCase>{{u"a + 1) x", 27}, {u"a] x", 29}, {u"a, b", 30}, {u"f(1)\n;", 32}}) {
        r = CompileExpression(tokenizer, c.source);
        EXPECT_TRUE(r.ok) << platform::Utf16ToUtf8(c.source);
        EXPECT_EQ(r.terminator.kind, c.kind) << platform::Utf16ToUtf8(c.source);
    }

    // A "var" initialiser ends at the "," before the next declarator; the comma is not converted.
    r = CompileExpression(tokenizer, u"  v = 1, w");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.postfix, (std::vector<Post>{{u"v", 7}, {u"1", 3}, {u"=", 52}, kEnd}));
    EXPECT_EQ(r.first, 2);
    EXPECT_EQ(r.last, 6);

    // Nothing with a position: the bounds stay at their starting values.
    r = CompileExpression(tokenizer, u";");
    EXPECT_EQ(r.first, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(r.last, std::numeric_limits<int32_t>::min());
}

TEST(ExpressionParser, StatementParsersAppendMadeUpTokens) {
    // As the declaration "var a[3] = b" builds "a = new Variable[3] = b".
    CQMTokenizer tokenizer;
    tokenizer.SetSource(platform::String(u"a[3] = b;"));
    CExpressionParser parser(tokenizer);
    CToken name;
    ASSERT_TRUE(tokenizer.GetNextToken(name));
    CToken t;
    ASSERT_TRUE(tokenizer.GetNextToken(t));  // "["
    parser.Append(name);
    parser.Append(CToken(script::TokenKind::Assignment, u"="));
    parser.Append(CToken(script::TokenKind::New, u"new"));
    parser.Append(CToken(script::TokenKind::NewArray, u"Variable"));
    parser.Append(t);
    ASSERT_TRUE(tokenizer.GetNextToken(t));
    parser.Append(t);
    ASSERT_TRUE(parser.ParseExpression(t));
    ASSERT_EQ(t.kind, script::TokenKind::CloseBracket);
    ASSERT_TRUE(tokenizer.GetNextToken(t));  // "="
    parser.Append(t);
    ASSERT_TRUE(tokenizer.GetNextToken(t));
    parser.Append(t);
    ASSERT_TRUE(parser.ParseExpression(t));
    ASSERT_TRUE(parser.ToPostfix());
    std::vector<Post> got;
    for (auto it = parser.GetPostfix().rbegin(); it != parser.GetPostfix().rend(); ++it) {
        got.push_back(Post{it->text.str(), static_cast<int>(it->kind)});
    }
    EXPECT_EQ(got,
              (std::vector<Post>{
                  {u"a", 7}, {u"3", 3}, {u"Variable", 11}, {u"new", 20}, {u"=", 52}, {u"b", 7}, {u"=", 52}, kEnd}));
    EXPECT_EQ(parser.GetPostfix().front().kind, script::TokenKind::Semicolon);
    EXPECT_EQ(parser.GetPostfix().front().position, -1);
    EXPECT_EQ(parser.TakePostfix().size(), 8u);
    EXPECT_TRUE(parser.GetPostfix().empty());
}

TEST(ExpressionParser, ErrorsAtTheirTokens) {
    struct ErrorCase {
        const char* name;
        std::u16string source;
        int code;
        std::u16string message;
        int line = 1;
        std::vector<std::u16string> withNames = {};
    };
    const std::vector<ErrorCase> cases = {
        {"assignment to a literal", u"5 = x;", 6, u"Assigment operation on a constant ="},
        {"assignment to a string", u"\"s\" += x;", 6, u"Assigment operation on a constant +="},
        {"unclosed call", u"f(1;", 2, u"Invalid token ;"},
        {"bracket closes a group", u"(a];", 7, u"Unmatching token ] ]"},
        {"comma in a group", u"(a, b);", 2, u"Invalid token ,"},
        {"semicolon after an open group", u"( ;", 1, u"Unexpected Semicolon ;"},
        {"semicolon after an operator", u"x =\n ;", 1, u"Unexpected Semicolon ;", 2},
        {"new without a name", u"new ;", 11, u"Missing Identifier ;"},
        {"new of a number", u"new 5;", 11, u"Missing Identifier 5"},
        {"delete of a literal", u"delete \"x\";", 11, u"Missing Identifier \"x\""},
        {"unclosed creation index", u"new Variable[3;", 3, u"Missing token ] ;"},
        {"unclosed creation arguments", u"new Timer(5;", 4, u"Missing token ) ;"},
        {"empty creation list", u"new Variable[];", 2, u"Invalid token ]"},
        {"c without parenthesis", u"c 1;", 9, u"Missing token ( "},
        {"bracket after an operator in an index", u"a[1+];", 7, u"Unmatching token ] ]"},
        {"range in a call", u"f(1:2);", 2, u"Invalid token :"},
        {"decrement between names", u"a--b;", 2, u"Invalid token b"},
        {"member outside with", u".x = 1;", 2, u"Invalid token .x"},
        {"null is no expression", u"null;", 2, u"Invalid token null"},
        {"other keywords", u"x = if;", 2, u"Invalid token if"},
        {"star as unary", u"* 2;", 2, u"Invalid token *"},
        {"unary before nothing", u"- ;", 2, u"Invalid token ;"},
        {"unary before a string", u"-\"a\";", 2, u"Invalid token \"a\""},
        {"double not", u"!!a;", 2, u"Invalid token !"},
        {"two operands", u"a b;", 2, u"Invalid token b"},
        {"call of this", u"this(1);", 2, u"Invalid token ("},
        {"lexical error inside", u"x = \"abc", 2, u"Invalid token End Quotes missing"},
        {"unclosed comment inside", u"x =\r\n /* abc", 2, u"Invalid token ", 2},
        {"unfinished expression", u"x = 1", 2, u"Invalid token "},
        {"bad member of a result", u"f()." + std::u16string(129, u'm') + u";", 2,
         u"Invalid token Variable name exceeds 128 characters"},
    };
    CQMTokenizer tokenizer;
    for (const ErrorCase& c : cases) {
        const auto r = CompileExpression(tokenizer, c.source, c.withNames);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error.code, c.code) << c.name;
        EXPECT_EQ(r.error.message.str(), c.message) << c.name;
        EXPECT_EQ(r.error.line, c.line) << c.name;
    }
}

TEST(ExpressionParser, NestingIsCappedAndChainsDoNotRecurse) {
    CQMTokenizer tokenizer;
    auto nested = [](int depth) {
        return std::u16string(static_cast<size_t>(depth), u'(') + u"1" +
               std::u16string(static_cast<size_t>(depth), u')') + u";";
    };
    auto r = CompileExpression(tokenizer, nested(CExpressionParser::kMaxNesting - 1));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.postfix, (std::vector<Post>{{u"1", 3}, kEnd}));

    r = CompileExpression(tokenizer, nested(100000));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.code, 2);
    EXPECT_EQ(r.error.message, u"Invalid token (");

    std::u16string calls = u"o";
    for (int i = 0; i < 10000; ++i) calls += u".f()";
    r = CompileExpression(tokenizer, calls + u";");
    EXPECT_FALSE(r.ok);

    // A long chain of binary operators loops instead of recursing.
    std::u16string sum = u"x = 1";
    for (int i = 0; i < 20000; ++i) sum += u" + 1";
    r = CompileExpression(tokenizer, sum + u";");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.postfix.size(), 2u + 2u * 20000u + 2u);
    EXPECT_EQ(r.postfix[r.postfix.size() - 2], (Post{u"=", 52}));
}

// Every operator text has its priority; names, near misses and texts outside the table have none.
TEST(ExpressionParser, OperatorPriorities) {
    const std::pair<std::u16string_view, int> operators[] = {
        {u"{", 0},       {u"}", 0},       {u",", 1},       {u":", 1},   {u"=", 3},    {u"+=", 3},   {u"-=", 3},
        {u"*=", 3},      {u"/=", 3},      {u"|=", 3},      {u"&=", 3},  {u"||", 4},   {u"&&", 5},   {u"|", 6},
        {u"&", 7},       {u"==", 8},      {u"!=", 8},      {u"<>", 8},  {u"<", 9},    {u">", 9},    {u"<=", 9},
        {u">=", 9},      {u"+", 10},      {u"-", 10},      {u"*", 11},  {u"/", 11},   {u"new", 12}, {u"delete", 12},
        {u"unary!", 12}, {u"unary-", 12}, {u"unary+", 12}, {u"++", 12}, {u"--", 12},  {u"c", 12},   {u"^", 13},
        {u"(", 14},      {u")", 14},      {u"[", 14},      {u"]", 14},  {u";", -100},
    };
    for (const auto& [text, expected] : operators) {
        int priority = -1;
        EXPECT_TRUE(script::OperatorPriority(text, priority)) << platform::String(text).ToUtf8();
        EXPECT_EQ(priority, expected) << platform::String(text).ToUtf8();
    }
    for (const std::u16string_view text : {u"", u"count", u"x", u"news", u"cc", u"del", u"unary", u"!", u"=>", u"+++",
                                           u"deletes", u"\u00e9", u"\u3042"}) {
        int priority = 42;
        EXPECT_FALSE(script::OperatorPriority(text, priority)) << platform::String(text).ToUtf8();
        EXPECT_EQ(priority, 42);
    }
}

}  // namespace
