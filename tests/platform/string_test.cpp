// The UTF-16 string: substrings, searches, edits, ASCII-only case and UTF-8.
#include "platform/string.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/utf8_assign.h"

using platform::String;

TEST(String, SubstringsClampInsteadOfFailing) {
    const String s = u"abcdef";
    EXPECT_EQ(s.Mid(2, 3), u"cde");
    EXPECT_EQ(s.Mid(4, 100), u"ef");
    EXPECT_EQ(s.Mid(-3, 2), u"ab");
    EXPECT_EQ(s.Mid(10), u"");
    EXPECT_EQ(s.Left(-1), u"");
    EXPECT_EQ(s.Left(3), u"abc");
    EXPECT_EQ(s.Right(2), u"ef");
    EXPECT_EQ(s.Right(99), u"abcdef");
}

TEST(String, SearchesReportMinusOneOnMiss) {
    const String s = u"a.b.c";
    EXPECT_EQ(s.Find(u'.'), 1);
    EXPECT_EQ(s.Find(u'.', 2), 3);
    EXPECT_EQ(s.Find(u'.', 9), -1);
    EXPECT_EQ(s.Find(u"b.c"), 2);
    EXPECT_EQ(s.Find(u"x"), -1);
    EXPECT_EQ(s.ReverseFind(u'.'), 3);
    EXPECT_EQ(s.FindOneOf(u"cb"), 2);
    EXPECT_EQ(String(u"xxABc").FindNoCase(u"abC"), 2);
}

TEST(String, ReplaceTrimSplit) {
    String s = u"one, two, , three";
    EXPECT_EQ(s.Replace(u", ", u";"), 3);
    EXPECT_EQ(s, u"one;two;;three");
    const auto parts = s.Split(u';');
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2], u"");
    EXPECT_EQ(parts[3], u"three");
    EXPECT_EQ(String().Split(u',').size(), 1u);

    String t = u" \t padded \r\n";
    EXPECT_EQ(t.Trim(), u"padded");
    String u = u"xxhixx";
    EXPECT_EQ(u.TrimLeft(u"x"), u"hixx");
    EXPECT_EQ(u.TrimRight(u"x"), u"hi");

    String e = u"abc";
    e.Insert(1, u"XY");
    EXPECT_EQ(e, u"aXYbc");
    e.Delete(1, 2);
    EXPECT_EQ(e, u"abc");
    e.Delete(7, 2);
    EXPECT_EQ(e, u"abc");
}

TEST(String, CaseFoldingTouchesOnlyAsciiLetters) {
    // A-umlaut, e-acute, Greek sigma and a full-width A keep their case.
    String s = u"abcXYZ\u00e4\u00c9\u03c3\uff21";
    EXPECT_EQ(s.ToUpper(), u"ABCXYZ\u00e4\u00c9\u03c3\uff21");
    EXPECT_EQ(s.ToLower(), u"abcxyz\u00e4\u00c9\u03c3\uff21");
    EXPECT_EQ(String(u"ABC").CompareNoCase(u"abc"), 0);
    EXPECT_NE(String(u"\u00c4").CompareNoCase(u"\u00e4"), 0);
    EXPECT_LT(String(u"abc").CompareNoCase(u"ABD"), 0);
    EXPECT_GT(String(u"abcd").CompareNoCase(u"ABC"), 0);
    EXPECT_TRUE(String(u"Hello.TXT").EndsWithNoCase(u".txt"));
}

TEST(String, Utf8RoundTripAndRepair) {
    const std::string text = "a\xc3\xa4\xe6\x97\xa5\xf0\x9f\x98\x80";  // a, a-umlaut, a CJK ideograph, an emoji
    const String s = String::FromUtf8(text);
    EXPECT_EQ(s.GetLength(), 5);  // the emoji is a surrogate pair
    EXPECT_EQ(s.ToUtf8(), text);
    EXPECT_EQ(String::FromUtf8("\xff"
                               "a"),
              u"\ufffda");
    EXPECT_EQ(String::FromUtf8("\xc0\xaf"), u"\ufffd");  // overlong
    EXPECT_EQ(String::FromUtf8("\xe6\x97"), u"\ufffd");  // truncated
    EXPECT_EQ(String(std::u16string(1, char16_t(0xD800))).ToUtf8(), "\xef\xbf\xbd");
}

// A leading ASCII run is widened without the decoder's checks. Against the decoder alone (a
// text behind a non-ASCII character goes through it whole), into a buffer that held a longer
// and a shorter text before.
TEST(String, Utf8AssignAgreesWithTheFullDecoder) {
    const std::string texts[] = {
        "",
        "a",
        "Width",
        "120",
        "a\xc3\xa4",
        "\xc3\xa4"
        "a",
        "ab\xe6\x97\xa5",
        "a\xff",
        "abc\xe6\x97",
        "x\xc0\xaf"
        "y",
        "\x7f\x80",
        "tail \xf0\x9f\x98\x80",
        "&amp;\xc3\xa9&lt;",
    };
    for (const std::string& text : texts) {
        const std::u16string whole = platform::Utf8ToUtf16("\xc3\xa9" + text);
        ASSERT_FALSE(whole.empty());
        const std::u16string want = whole.substr(1);
        for (const std::u16string& before : {std::u16string(40, u'z'), std::u16string(u"q")}) {
            std::u16string out = before;
            platform::AssignUtf8ToUtf16(text, out);
            EXPECT_EQ(out, want) << text;
        }
        EXPECT_EQ(platform::Utf8ToUtf16(text), want) << text;
    }
}
