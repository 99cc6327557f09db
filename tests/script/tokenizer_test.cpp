// The script tokenizer: every lexical rule as a table of inputs to (kind, text, position), the
// name limits, every lexical error with its record and line, comments, and the word tables.
#include "script/tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "script/char_class.h"

#include "script_test_support.h"

namespace {

using script_test::Lex;
using script_test::Tok;

struct LexCase {
    const char* name;
    std::u16string source;
    std::vector<Tok> tokens;
};

std::u16string Repeat(char16_t c, int n) { return std::u16string(static_cast<size_t>(n), c); }

TEST(Tokenizer, TokensOfEveryRule) {
    const std::vector<LexCase> cases = {
        // Names, keywords and booleans.
        {"plain name", u"abc_1", {{7, u"abc_1", 0}}},
        {"underscore first", u"_x", {{7, u"_x", 0}}},
        {"dotted name", u"abc.def", {{7, u"abc.def", 0}}},
        {"dot before blank stays apart", u"abc. x", {{7, u"abc", 0}, {23, u".", 3}, {7, u"x", 5}}},
        {"dot at the end stays apart", u"a.b.", {{7, u"a.b", 0}, {23, u".", 3}}},
        {"digit after a dot", u"abc.x1 abc.1x", {{7, u"abc.x1", 0}, {7, u"abc.1x", 7}}},
        {"two dots", u"abc..def", {{7, u"abc", 0}, {23, u".", 3}, {6, u".def", 4}}},
        {"keywords", u"var if this", {{0, u"var", 0}, {0, u"if", 4}, {0, u"this", 7}}},
        {"keyword kinds of their own",
         u"new delete c null",
         {{20, u"new", 0}, {21, u"delete", 4}, {22, u"c", 11}, {0, u"null", 13}}},
        {"dotted keyword is a name", u"this.x parent.y", {{7, u"this.x", 0}, {7, u"parent.y", 7}}},
        {"booleans exactly",
         u"T F TRUE FALSE true False",
         {{2, u"T", 0}, {2, u"F", 2}, {2, u"TRUE", 4}, {2, u"FALSE", 9}, {7, u"true", 15}, {7, u"False", 20}}},
        {"root name", u"::Foo.Bar", {{7, u"::Foo.Bar", 0}}},
        {"root name skips keywords", u"::if ::T", {{7, u"::if", 0}, {7, u"::T", 5}}},
        {"colons without a letter",
         u"::_x :: y",
         {{31, u":", 0}, {31, u":", 1}, {7, u"_x", 2}, {31, u":", 5}, {31, u":", 6}, {7, u"y", 8}}},
        {"member names", u".Caption .a.b", {{6, u".Caption", 0}, {6, u".a.b", 9}}},
        {"dot before underscore or digit", u"._x .5", {{23, u".", 0}, {7, u"_x", 1}, {23, u".", 4}, {3, u"5", 5}}},
        {"unicode letters and digits", u"温度１.値 ｘ", {{7, u"温度１.値", 0}, {7, u"ｘ", 6}}},
        // Numbers.
        {"hexadecimal", u"0x1F 0X1f", {{3, u"0x1F", 0}, {3, u"0X1f", 5}}},
        {"hex prefix without digit", u"0xg", {{3, u"0", 0}, {7, u"xg", 1}}},
        {"hex run ends at a letter", u"0x1Fg", {{3, u"0x1F", 0}, {7, u"g", 4}}},
        {"integer and real", u"007 12.5", {{3, u"007", 0}, {4, u"12.5", 4}}},
        {"real with a bare dot", u"12. 12.x", {{4, u"12.", 0}, {4, u"12.", 4}, {7, u"x", 7}}},
        {"second dot ends a real", u"1.2.3", {{4, u"1.2", 0}, {23, u".", 3}, {3, u"3", 4}}},
        {"no sign in numbers", u"-2", {{13, u"-", 0}, {3, u"2", 1}}},
        // Character constants, strings and "#" literals.
        {"character constant", u"'A' ' ' '''", {{3, u"65", 0}, {3, u"32", 4}, {3, u"39", 8}}},
        {"unicode character constant", u"'温'", {{3, u"28201", 0}}},
        {"doubled quotes", u"\"a\"\"b\"", {{1, u"\"a\"b\"", 0}}},
        {"empty string", u"\"\" x", {{1, u"\"\"", 0}, {7, u"x", 3}}},
        {"only a quote inside", u"\"\"\"\"", {{1, u"\"\"\"", 0}}},
        {"string keeps blanks and slashes", u"\"a // b\"", {{1, u"\"a // b\"", 0}}},
        {"value literals",
         u"#N/A# #NOTHING# #&0000001F#",
         {{1, u"#N/A#", 0}, {1, u"#NOTHING#", 6}, {1, u"#&0000001F#", 16}}},
        {"date literal", u"#2024/05/17 10:00:00#", {{1, u"#2024/05/17 10:00:00#", 0}}},
        // Operators.
        {"single operators",
         u"+ - * / < > = | &",
         {{13, u"+", 0},
          {13, u"-", 2},
          {13, u"*", 4},
          {13, u"/", 6},
          {14, u"<", 8},
          {14, u">", 10},
          {18, u"=", 12},
          {34, u"|", 14},
          {33, u"&", 16}}},
        {"comparison pairs",
         u"== >= <= != <> && ||",
         {{14, u"==", 0},
          {14, u">=", 3},
          {14, u"<=", 6},
          {14, u"!=", 9},
          {14, u"<>", 12},
          {14, u"&&", 15},
          {14, u"||", 18}}},
        {"assignment pairs",
         u"+= -= *= /= |= &=",
         {{18, u"+=", 0}, {18, u"-=", 3}, {18, u"*=", 6}, {18, u"/=", 9}, {18, u"|=", 12}, {18, u"&=", 15}}},
        {"no blanks", u"a!=b", {{7, u"a", 0}, {14, u"!=", 1}, {7, u"b", 3}}},
        {"bang apart from equals", u"! =", {{19, u"!", 0}, {18, u"=", 2}}},
        {"not-equal and equal",
         u"x<>y a==b a=b",
         {{7, u"x", 0},
          {14, u"<>", 1},
          {7, u"y", 3},
          {7, u"a", 5},
          {14, u"==", 6},
          {7, u"b", 8},
          {7, u"a", 10},
          {18, u"=", 11},
          {7, u"b", 12}}},
        {"no step operators", u"x++ --", {{7, u"x", 0}, {13, u"+", 1}, {13, u"+", 2}, {13, u"-", 4}, {13, u"-", 5}}},
        {"punctuation",
         u", : { } [ ] ( ) ; .",
         {{30, u",", 0},
          {31, u":", 2},
          {24, u"{", 4},
          {25, u"}", 6},
          {28, u"[", 8},
          {29, u"]", 10},
          {26, u"(", 12},
          {27, u")", 14},
          {32, u";", 16},
          {23, u".", 18}}},
        // Blanks and comments.
        {"blanks", u" \t\r\n x\r\n\ty", {{7, u"x", 5}, {7, u"y", 9}}},
        {"line comment", u"a // c ; d\nb", {{7, u"a", 0}, {7, u"b", 11}}},
        {"block comments", u"a /* c\n */ b/**/d", {{7, u"a", 0}, {7, u"b", 11}, {7, u"d", 16}}},
        {"slash star slash is a whole comment", u"/*/b", {{7, u"b", 3}}},
        {"comment at the end", u"a // no newline", {{7, u"a", 0}}},
    };
    CQMTokenizer tokenizer;
    for (const LexCase& c : cases) {
        EXPECT_EQ(Lex(tokenizer, c.source), c.tokens) << c.name;
        EXPECT_EQ(tokenizer.GetError().code, 0) << c.name;
    }
}

TEST(Tokenizer, EndTokenRepeatsAndKeepsThePosition) {
    CQMTokenizer tokenizer;
    for (const std::u16string source : {u"", u"  \n\t", u"// only a comment", u"/* c */  "}) {
        tokenizer.SetSource(platform::String(source));
        CToken t(script::TokenKind::Name, platform::String(u"stale"), 5);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(tokenizer.GetNextToken(t));
            EXPECT_EQ(script_test::ToTok(t), (Tok{65, u"", -1}));
        }
        EXPECT_EQ(tokenizer.GetPosition(), 0);
    }
}

TEST(Tokenizer, NameLimitsCountUtf16Units) {
    struct LimitCase {
        const char* name;
        std::u16string text;
        bool ok;
        const char16_t* description;
    };
    const std::u16string dotted127 = Repeat(u'a', 63) + u"." + Repeat(u'b', 63);  // 127 units
    const std::vector<LimitCase> cases = {
        {"64 plain", Repeat(u'a', 64), true, nullptr},
        {"65 plain", Repeat(u'a', 65), false, u"Variable name exceeds 64 characters"},
        {"65 plain letters of another script", Repeat(u'値', 65), false, u"Variable name exceeds 64 characters"},
        {"128 dotted", dotted127 + u"b", true, nullptr},
        {"129 dotted", dotted127 + u"bb", false, u"Variable name exceeds 128 characters"},
        {"64 root", u"::" + Repeat(u'a', 62), true, nullptr},
        {"65 root", u"::" + Repeat(u'a', 63), false, u"Variable name exceeds 64 characters"},
        {"129 dotted root", u"::" + Repeat(u'a', 62) + u"." + Repeat(u'b', 64), false,
         u"Variable name exceeds 128 characters"},
        {"128 member", u"." + Repeat(u'a', 127), true, nullptr},
        {"129 member", u"." + Repeat(u'a', 128), false, u"Variable name exceeds 128 characters"},
    };
    CQMTokenizer tokenizer;
    for (const LimitCase& c : cases) {
        tokenizer.SetSource(platform::String(u"x " + c.text + u" y"));
        CToken t;
        ASSERT_TRUE(tokenizer.GetNextToken(t));
        EXPECT_EQ(tokenizer.GetNextToken(t), c.ok) << c.name;
        EXPECT_EQ(t.position, 2) << c.name;
        EXPECT_EQ(tokenizer.GetPosition(), 2 + static_cast<int>(c.text.size())) << c.name;
        if (c.ok) {
            EXPECT_EQ(t.text.str(), c.text) << c.name;
            EXPECT_EQ(tokenizer.GetError().code, 0) << c.name;
        } else {
            EXPECT_EQ(t.kind, script::TokenKind::Error) << c.name;
            EXPECT_EQ(t.text, c.description) << c.name;
            EXPECT_EQ(tokenizer.GetError().code, 2) << c.name;
            EXPECT_EQ(tokenizer.GetError().message, u"Invalid token " + platform::String(c.description)) << c.name;
        }
    }
}

TEST(Tokenizer, LexicalErrorsGiveCodeMessageAndLine) {
    struct ErrorCase {
        const char* name;
        std::u16string bad;           // follows two lines of text
        const char16_t* description;  // the error token's text
        int positionAfter;            // relative to the start of `bad`; -1: source length - 1
    };
    const std::vector<ErrorCase> cases = {
        {"character constant of two", u"'ab' x", u"Invalid Character constant", 3},
        {"quote at the very end", u"'", u"Invalid Character constant", 1},
        {"unclosed string", u"\"abc\n def", u"End Quotes missing", -1},
        {"string closed by a pair only", u"\"ab\"\"", u"End Quotes missing", -1},
        {"unclosed literal", u"#N/A x", u"End # missing", -1},
        {"literal that is no value", u"#abc# x", u"Check the # token usage", 5},
        {"character of no token", u"^x", u"^ Invalid character found", 1},
        {"back quote", u"`", u"` Invalid character found", 1},
        {"form feed is no blank", u"\f", u"\f Invalid character found", 1},
        {"digit of another script first", u"１", u"１ Invalid character found", 1},
    };
    CQMTokenizer tokenizer;
    for (const ErrorCase& c : cases) {
        for (const std::u16string prefix : {u"a\nb\n", u"a\r\nb\r\n"}) {
            const std::u16string source = prefix + c.bad;
            tokenizer.SetSource(platform::String(source));
            CToken t;
            ASSERT_TRUE(tokenizer.GetNextToken(t));
            ASSERT_TRUE(tokenizer.GetNextToken(t));
            EXPECT_FALSE(tokenizer.GetNextToken(t)) << c.name;
            EXPECT_EQ(t.kind, script::TokenKind::Error) << c.name;
            EXPECT_EQ(t.text, c.description) << c.name;
            EXPECT_EQ(t.position, static_cast<int>(prefix.size())) << c.name;
            const int expectedAfter = c.positionAfter < 0 ? static_cast<int>(source.size()) - 1
                                                          : static_cast<int>(prefix.size()) + c.positionAfter;
            EXPECT_EQ(tokenizer.GetPosition(), expectedAfter) << c.name;
            const CCompilerError& e = tokenizer.GetError();
            EXPECT_EQ(e.code, 2) << c.name;
            EXPECT_EQ(e.message, u"Invalid token " + platform::String(c.description)) << c.name;
            EXPECT_EQ(e.line, 3) << c.name;
        }
    }
}

TEST(Tokenizer, UnclosedBlockCommentFailsWithoutRecording) {
    CQMTokenizer tokenizer;
    tokenizer.SetSource(platform::String(u"x\r\n /* never closed"));
    CToken t;
    ASSERT_TRUE(tokenizer.GetNextToken(t));
    EXPECT_FALSE(tokenizer.GetNextToken(t));
    EXPECT_EQ(script_test::ToTok(t), (Tok{66, u"", 4}));
    EXPECT_EQ(tokenizer.GetPosition(), tokenizer.GetSourceLength() - 1);
    EXPECT_EQ(tokenizer.GetError().code, 0);
    EXPECT_EQ(tokenizer.GetError().message, u"No Compilation Error ");
}

TEST(Tokenizer, ErrorLinesAndReset) {
    CQMTokenizer tokenizer;
    tokenizer.SetSource(platform::String(u"a\nb\r\nc"));
    tokenizer.RaiseError(script::ErrorCode::MissingSemicolon, CToken(script::TokenKind::Name, u"x", 0));
    EXPECT_EQ(tokenizer.GetError().line, 1);
    // The newline itself belongs to the line it ends.
    tokenizer.RaiseError(script::ErrorCode::MissingSemicolon, CToken(script::TokenKind::Name, u"x", 1));
    EXPECT_EQ(tokenizer.GetError().line, 2);
    tokenizer.RaiseError(script::ErrorCode::MissingSemicolon, CToken(script::TokenKind::Name, u"x", 5));
    EXPECT_EQ(tokenizer.GetError().line, 3);
    EXPECT_EQ(tokenizer.GetError().message, u"Missing ; x");
    tokenizer.RaiseError(script::ErrorCode::IllegalBreak, CToken(script::TokenKind::Name, u"x", -1));
    EXPECT_EQ(tokenizer.GetError().line, 1);
    EXPECT_EQ(tokenizer.GetError().message, u"Illegal 'break' statement");
    // A position past this source (a token of an earlier compile) counts up to the end only.
    tokenizer.RaiseError(script::ErrorCode::UnresolvedIdentifier, CToken(script::TokenKind::Name, u"x", 900));
    EXPECT_EQ(tokenizer.GetError().line, 3);

    tokenizer.IncrementLoopDepth();
    tokenizer.IncrementSwitchDepth();
    CToken t;
    tokenizer.GetNextToken(t);
    tokenizer.SetSource(platform::String(u"y"));
    EXPECT_EQ(tokenizer.GetError().code, 0);
    EXPECT_EQ(tokenizer.GetError().line, 1);
    EXPECT_EQ(tokenizer.GetError().message, u"No Compilation Error ");
    EXPECT_EQ(tokenizer.GetPosition(), 0);
    EXPECT_EQ(tokenizer.GetLoopDepth(), 0);
    EXPECT_EQ(tokenizer.GetSwitchDepth(), 0);
}

// A compiled script drops its text; the errors of its later runs still name the lines.
TEST(Tokenizer, ReleasedSourceKeepsTheLines) {
    CQMTokenizer tokenizer;
    tokenizer.SetSource(platform::String(u"a\nb\r\nc // longer than a short string holds"));
    tokenizer.ReleaseSource();
    EXPECT_TRUE(tokenizer.GetSource().IsEmpty());
    EXPECT_LT(tokenizer.GetSource().str().capacity(), 8u);
    EXPECT_EQ(tokenizer.GetSourceLength(), 0);
    EXPECT_EQ(tokenizer.CharAt(0), u'\0');
    EXPECT_TRUE(tokenizer.AtEnd());
    EXPECT_EQ(tokenizer.CountChar(0, 9, u'b'), 0);
    const struct {
        int32_t position;
        int32_t line;
    } cases[] = {{0, 1}, {1, 2}, {5, 3}, {-1, 1}, {900, 3}};
    for (const auto& c : cases) {
        tokenizer.RaiseError(script::ErrorCode::MissingSemicolon, CToken(script::TokenKind::Name, u"x", c.position));
        EXPECT_EQ(tokenizer.GetError().line, c.line) << c.position;
    }
    CToken t;
    EXPECT_TRUE(tokenizer.GetNextToken(t));
    EXPECT_EQ(t.kind, script::TokenKind::End);
    // A new source counts its own lines again.
    tokenizer.SetSource(platform::String(u"y"));
    tokenizer.RaiseError(script::ErrorCode::MissingSemicolon, CToken(script::TokenKind::Name, u"x", 900));
    EXPECT_EQ(tokenizer.GetError().line, 1);
}

TEST(Tokenizer, NewlineIndexAgreesWithCountingTheText) {
    // Newlines at every place of texts of 0 to 19 units, alone, in pairs and runs, beside units
    // that differ from a newline in one bit or by one, so the index's four-unit steps meet them
    // at each offset; every line is counted from every start to every end.
    const char16_t others[] = {u'a', u'\x0B', u'\x09', u'\x010A', u'\x0A00', u'\xFF0A', u'\r'};
    for (size_t length = 0; length <= 19; ++length) {
        for (size_t pattern = 0; pattern < 3 * std::size(others); ++pattern) {
            std::u16string text(length, others[pattern % std::size(others)]);
            for (size_t i = 0; i < length; ++i) {
                const size_t step = pattern / std::size(others) + 2;  // every 2nd, 3rd or 4th unit
                if ((i + pattern) % step == 0) text[i] = u'\n';
            }
            CQMTokenizer tokenizer;
            tokenizer.SetSource(platform::String(text));
            for (size_t from = 0; from <= length; ++from) {
                for (size_t to = from; to <= length; ++to) {
                    const auto expected = std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                                                     text.begin() + static_cast<std::ptrdiff_t>(to), u'\n');
                    EXPECT_EQ(tokenizer.CountChar(static_cast<int32_t>(from), static_cast<int32_t>(to - from), u'\n'),
                              expected)
                        << length << " " << pattern << " " << from << " " << to;
                }
            }
        }
    }
}

TEST(Tokenizer, PositionAtEndCountAndWithStack) {
    CQMTokenizer tokenizer;
    tokenizer.SetSource(platform::String(u"if (a) x;\n else y; \r\n\t"));
    CToken t;
    tokenizer.GetNextToken(t);  // if
    const int32_t afterIf = tokenizer.GetPosition();
    tokenizer.GetNextToken(t);
    EXPECT_EQ(t.text, u"(");
    tokenizer.SetPosition(afterIf);  // the look-ahead that gives a token back
    tokenizer.GetNextToken(t);
    EXPECT_EQ(t.text, u"(");
    EXPECT_FALSE(tokenizer.AtEnd());
    while (t.text != u"y") tokenizer.GetNextToken(t);
    tokenizer.GetNextToken(t);
    EXPECT_TRUE(tokenizer.AtEnd());
    EXPECT_EQ(tokenizer.CountChar(0, 12, u'\n'), 1);
    EXPECT_EQ(tokenizer.CountChar(0, 1000, u'\n'), 2);
    EXPECT_EQ(tokenizer.CountChar(-5, 3, u'\n'), 0);

    EXPECT_EQ(tokenizer.GetWithCount(), 0);
    EXPECT_TRUE(tokenizer.GetInnermostWith().IsEmpty());
    tokenizer.PushWith(u"Label1");
    tokenizer.PushWith(u"this");
    EXPECT_EQ(tokenizer.GetInnermostWith(), u"this");
    tokenizer.PopWith();
    EXPECT_EQ(tokenizer.GetInnermostWith(), u"Label1");
    tokenizer.PopWith();
    tokenizer.PopWith();
    EXPECT_EQ(tokenizer.GetWithCount(), 0);
}

TEST(Tokenizer, WordTables) {
    for (const char16_t* word :
         {u"var", u"function", u"null", u"event", u"if",     u"else", u"for",   u"continue", u"break", u"return",
          u"new", u"delete",   u"c",    u"this",  u"parent", u"with", u"while", u"switch",   u"case",  u"default"}) {
        EXPECT_TRUE(CQMTokenizer::IsKeyword(word)) << platform::Utf16ToUtf8(word);
    }
    for (const char16_t* word : {u"Var", u"T", u"true", u"root", u"", u"this.x"})
        EXPECT_FALSE(CQMTokenizer::IsKeyword(word));

    for (char16_t c : std::u16string(u"&*+-/<=>|")) EXPECT_TRUE(CQMTokenizer::IsOperatorChar(c));
    for (char16_t c : std::u16string(u"!^%.(")) EXPECT_FALSE(CQMTokenizer::IsOperatorChar(c));

    for (const char16_t* op :
         {u"+=", u"-=", u"/=", u"*=", u"==", u">=", u"<=", u"!=", u"<>", u"&&", u"||", u"|=", u"&="}) {
        EXPECT_TRUE(CQMTokenizer::IsTwoCharOperator(op)) << platform::Utf16ToUtf8(op);
    }
    for (const char16_t* op : {u"=", u"++", u"--", u"=<", u"><", u"//", u"!!", u"+=="})
        EXPECT_FALSE(CQMTokenizer::IsTwoCharOperator(op));

    for (const char16_t* op : {u"+=", u"-=", u"/=", u"*=", u"=", u"|=", u"&="})
        EXPECT_TRUE(CQMTokenizer::IsAssignOperator(op));
    for (const char16_t* op : {u"==", u"<=", u">=", u"!=", u""}) EXPECT_FALSE(CQMTokenizer::IsAssignOperator(op));
}

// The word look-up against a plain search of the word list, and the kind each word reads as: the
// words, every shortened, lengthened, re-cased or re-started variant of them, and units beyond
// ASCII in front.
TEST(Tokenizer, WordsAgreeWithASearchOfTheList) {
    const std::vector<std::u16string> words = {
        u"var", u"function", u"null", u"event", u"if",     u"else", u"for",   u"continue", u"break", u"return",
        u"new", u"delete",   u"c",    u"this",  u"parent", u"with", u"while", u"switch",   u"case",  u"default"};
    const auto listed = [&](const std::u16string& w) {
        return std::find(words.begin(), words.end(), w) != words.end();
    };
    const auto expectedKind = [&](const std::u16string& w) {
        if (w == u"T" || w == u"F" || w == u"TRUE" || w == u"FALSE") return 2;
        if (!listed(w)) return 7;
        return w == u"c" ? 22 : w == u"new" ? 20 : w == u"delete" ? 21 : 0;
    };
    std::vector<std::u16string> variants = {u"T", u"F", u"TRUE", u"FALSE", u"True", u"_if", u"\u00e9lse"};
    for (const std::u16string& w : words) {
        variants.push_back(w);
        variants.push_back(w.substr(0, w.size() - 1));
        variants.push_back(w.substr(1));
        variants.push_back(w + u"s");
        variants.push_back(w + u"_");
        std::u16string upper = w;
        upper[0] = static_cast<char16_t>(upper[0] - 0x20);
        variants.push_back(upper);
        for (char16_t first = u'a'; first <= u'z'; ++first) variants.push_back(first + w.substr(1));
    }
    CQMTokenizer tokenizer;
    for (const std::u16string& v : variants) {
        EXPECT_EQ(listed(v), CQMTokenizer::IsKeyword(v)) << platform::Utf16ToUtf8(v);
        if (v.empty()) continue;
        const std::vector<Tok> tokens = Lex(tokenizer, v);
        ASSERT_EQ(1u, tokens.size()) << platform::Utf16ToUtf8(v);
        EXPECT_EQ(expectedKind(v), tokens[0].kind) << platform::Utf16ToUtf8(v);
    }
}

// Which units continue a name and which separate tokens, unit by unit against the character
// classes: "a", the unit, "b" is one name exactly when the unit is a name character, and a blank
// between them leaves the two names alone.
TEST(Tokenizer, NameAndBlankUnitsAgreeWithTheCharacterClasses) {
    CQMTokenizer tokenizer;
    std::vector<char16_t> units;
    for (char16_t c = 1; c < 0x300; ++c) units.push_back(c);
    for (char16_t c : {u'\u0660', u'\u0969', u'\u3042', u'\u4e00', u'\uff10', char16_t{0xd800}, char16_t{0xdfff},
                       u'\ufeff', u'\uffff'})
        units.push_back(c);
    for (const char16_t c : units) {
        const std::u16string source = {u'a', c, u'b'};
        const std::vector<Tok> tokens = Lex(tokenizer, source);
        // A dot between name characters joins a dotted name.
        const bool nameChar = c == u'_' || c == u'.' || script::IsLetterOrDigit(c);
        const bool blank = c == u' ' || c == u'\n' || c == u'\t' || c == u'\r';
        ASSERT_FALSE(tokens.empty());
        if (nameChar) {
            EXPECT_EQ((std::vector<Tok>{{7, source, 0}}), tokens) << static_cast<int>(c);
        } else if (blank) {
            EXPECT_EQ((std::vector<Tok>{{7, u"a", 0}, {7, u"b", 2}}), tokens) << static_cast<int>(c);
        } else {
            EXPECT_EQ((Tok{7, u"a", 0}), tokens[0]) << static_cast<int>(c);
            EXPECT_GT(tokens.size(), 1u) << static_cast<int>(c);
        }
    }
}

}  // namespace
