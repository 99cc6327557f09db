// The bind expression tokenizer: token kinds and texts, error tokens, line and column of errors.
#include "tags/tag_parser_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every token up to the end as "kind:text", joined by blanks; an error token ends the list.
std::string Tokens(std::u16string_view text) {
    CTagParserTokenizer tokenizer;
    tokenizer.Reset(text);
    std::string out;
    for (int guard = 0; guard < 100; ++guard) {
        CTagParserToken token;
        const bool ok = tokenizer.NextToken(token);
        if (!out.empty()) out += ' ';
        out += std::to_string(static_cast<int>(token.GetKind())) + ":" + token.GetText().ToUtf8();
        if (!ok || token.GetKind() == TAGTOKENKIND::End) break;
    }
    return out;
}

TEST(BindTokenizerTest, KindsAndTexts) {
    struct Case {
        const char16_t* text;
        const char* tokens;
    };
    const Case cases[] = {
        {u"0x1F 12 1.5 2. 0x", "3:0x1F 3:12 4:1.5 4:2. 3:0 7:x 23:;"},
        {u"TRUE F T FALSE True null default", "2:TRUE 2:F 2:T 2:FALSE 7:True 0:null 0:default 23:;"},
        {u"[Tag A] 'c d' $PROP$ B.AC2 x_1:2", "7:[Tag A] 7:c d 7:$PROP$ 7:B.AC2 7:x_1:2 23:;"},
        {u"[open", "7:[open 23:;"},
        {u"a+=b-=c*=d/=e|=f&=g", "7:a 12:+= 7:b 12:-= 7:c 12:*= 7:d 12:/= 7:e 12:|= 7:f 12:&= 7:g 23:;"},
        {u"== >= <= != <> && ||", "11:== 11:>= 11:<= 11:!= 11:<> 11:&& 11:|| 23:;"},
        {u"= | & + - * / < > !", "12:= 25:| 24:& 10:+ 10:- 10:* 10:/ 10:< 10:> 16:! 23:;"},
        {u"( ) , { } ;", "20:( 21:) 22:, 18:{ 19:} 23:;"},
        {u"\"a\"\"b\" \"\"", "1:\"a\"\"b\" 1:\"\" 23:;"},
        {u" \n\ta\t\n", "7:a 23:;"},
        {u"a .", "7:a 17:. 23:;"},
        {u".5", "7:.5 23:;"},
        {u"\"abc", "26:End Quotes missing"},
        {u"'abc", "26:End Quotes missing"},
        {u"a\rb", "7:a 26:\r Invalid character found"},
        {u"a #", "7:a 26:# Invalid character found"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tokens(c.text), c.tokens) << platform::String(c.text).ToUtf8();
    }
}

TEST(BindTokenizerTest, EndTokenRepeatsAndPositions) {
    CTagParserTokenizer tokenizer;
    tokenizer.Reset(u"  ab;");
    CTagParserToken token;
    ASSERT_TRUE(tokenizer.NextToken(token));
    EXPECT_EQ(token.GetPosition(), 2);
    ASSERT_TRUE(tokenizer.NextToken(token));
    EXPECT_EQ(token.GetKind(), TAGTOKENKIND::End);
    EXPECT_EQ(token.GetPosition(), 4);  // a written ";"
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tokenizer.NextToken(token));
        EXPECT_EQ(token.GetKind(), TAGTOKENKIND::End);
        EXPECT_EQ(token.GetPosition(), -1);  // the end of the text
        EXPECT_EQ(token.GetText().ToUtf8(), ";");
    }
}

TEST(BindTokenizerTest, ErrorRecordAndText) {
    CTagParserTokenizer tokenizer;
    tokenizer.Reset(u"ab\n\t\tcd");
    EXPECT_EQ(tokenizer.GetError().GetCode(), 0);
    EXPECT_EQ(tokenizer.GetError().GetLine(), -1);
    EXPECT_EQ(tokenizer.GetError().GetMessage().ToUtf8(), "No Compilation Error ");

    CTagParserToken first;
    CTagParserToken second;
    ASSERT_TRUE(tokenizer.NextToken(first));
    ASSERT_TRUE(tokenizer.NextToken(second));
    tokenizer.SetError(2, first);
    EXPECT_EQ(tokenizer.GetErrorText().ToUtf8(), "ERROR: Invalid token ab Line 1, Col 0");
    tokenizer.SetError(16, second);  // two tabs after the line feed count 4 each
    EXPECT_EQ(tokenizer.GetErrorText().ToUtf8(), "ERROR: Unable to Resolve Identifier cd Line 2, Col 11");
    tokenizer.SetError(22, first);  // past the last code: not recorded
    EXPECT_EQ(tokenizer.GetError().GetCode(), 16);
}

// A compiled parser ends reading: an error recorded before stays, and an error recorded after
// (a run's) is placed by what is kept of the text, its length or its lines.
TEST(BindTokenizerTest, EndedReadingKeepsTheErrorAndPlacesLaterOnes) {
    struct Case {
        std::u16string_view text;
        bool errorBefore;
        const char* atName;  // the second token's place after ending
        const char* atEnd;   // the end's place after ending
    };
    const Case cases[] = {
        {u"ab + cd", false, "Line 1, Col 5", "Line 1, Col 7"},
        {u"ab + cd", true, "Line 1, Col 5", "Line 1, Col 7"},
        {u"ab +\n cd", true, "Line 2, Col 2", "Line 2, Col 4"},
    };
    for (const Case& c : cases) {
        const std::string where = platform::String(c.text).ToUtf8();
        CTagParserTokenizer tokenizer;
        tokenizer.Reset(c.text);
        CTagParserToken first;
        CTagParserToken plus;
        CTagParserToken second;
        CTagParserToken end;
        ASSERT_TRUE(tokenizer.NextToken(first));
        ASSERT_TRUE(tokenizer.NextToken(plus));
        ASSERT_TRUE(tokenizer.NextToken(second));
        ASSERT_TRUE(tokenizer.NextToken(end));
        if (c.errorBefore) tokenizer.SetError(2, first);
        tokenizer.EndReading();
        tokenizer.EndReading();  // a second end changes nothing
        EXPECT_EQ(tokenizer.GetErrorText().ToUtf8(), c.errorBefore ? "ERROR: Invalid token ab Line 1, Col 0"
                                                                   : "ERROR: No Compilation Error  Line -1, Col -1")
            << where;
        tokenizer.SetError(16, second);
        EXPECT_EQ(tokenizer.GetErrorText().ToUtf8(), std::string("ERROR: Unable to Resolve Identifier cd ") + c.atName)
            << where;
        tokenizer.SetError(2, end);
        EXPECT_EQ(tokenizer.GetErrorText().ToUtf8(), std::string("ERROR: Invalid token ; ") + c.atEnd) << where;
        // The next text starts a fresh record.
        tokenizer.Reset(u"x");
        EXPECT_EQ(tokenizer.GetError().GetCode(), 0) << where;
    }
}

}  // namespace
