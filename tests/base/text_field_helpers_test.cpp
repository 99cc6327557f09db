// Text fields, list items, hex dumps and XML escapes: one table per family.
#include "base/text_field_helpers.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using platform::String;

TEST(TextFieldHelpersTest, FieldsAndSplits) {
    EXPECT_EQ(TextBeforeChar(u"key=value", u'='), String(u"key"));
    EXPECT_EQ(TextBeforeChar(u"keyvalue", u'='), String(u"keyvalue"));
    EXPECT_EQ(TextAfterChar(u"key=value=x", u'='), String(u"value=x"));
    EXPECT_EQ(TextAfterChar(u"keyvalue", u'='), String());

    struct FieldCase {
        const char16_t* text;
        int n;
        const char16_t* expected;
    } fields[] = {{u"a;b;c", 0, u"a"}, {u"a;b;c", 2, u"c"}, {u"a;b;c", 3, u""}, {u"a;;c", 1, u""},
                  {u"a;b;", 2, u""},   {u"", 0, u""},       {u"a;b", -1, u""}};
    for (const FieldCase& c : fields) EXPECT_EQ(GetDelimitedField(c.text, c.n, u';'), String(c.expected)) << c.n;

    struct SplitCase {
        const char16_t* text;
        int result;
        const char16_t* left;
        const char16_t* right;
    } splits[] = {
        {u"", 0, u"", u""}, {u"abc", 3, u"abc", u""}, {u";abc", 2, u";abc", u"abc"}, {u"a;b;c", 1, u"a", u"b;c"}};
    for (const SplitCase& c : splits) {
        String left(u"old"), right(u"old");
        EXPECT_EQ(SplitAtChar(c.text, left, right, u';'), c.result);
        EXPECT_EQ(left, String(c.left));
        EXPECT_EQ(right, String(c.right));
    }

    struct TokenCase {
        const char16_t* text;
        const char16_t* token;
        const char16_t* rest;
    } tokens[] = {{u" a , b , c ", u"a", u"b , c"}, {u"  alone ", u"alone", u""}, {u",x", u"", u"x"}};
    for (const TokenCase& c : tokens) {
        String token, text(c.text);
        SplitFirstToken(token, text, u',');
        EXPECT_EQ(token, String(c.token));
        EXPECT_EQ(text, String(c.rest));
    }

    struct RemoveCase {
        const char16_t* text;
        const char16_t* marker;
        int result;
        const char16_t* after;
    } removes[] = {{u"a<!x>b<!y>c", u"<!", 1, u"ab<!y>c"},
                   {u"ab<!xyz", u"<!", 1, u"ab"},
                   {u"abc", u"<!", 0, u"abc"},
                   {u"a>b", u">", 1, u"a"}};
    for (const RemoveCase& c : removes) {
        String text(c.text);
        EXPECT_EQ(RemoveSection(text, c.marker, u'>'), c.result);
        EXPECT_EQ(text, String(c.after));
    }
}

TEST(TextFieldHelpersTest, ListItems) {
    struct Case {
        const char16_t* list;
        int index;
        char16_t quote;
        bool strip;
        int result;
        const char16_t* item;
    } cases[] = {
        {u"a,\"b,c\",d", 1, u'"', false, 1, u"\"b,c\""},
        {u"a,\"b,c\",d", 1, u'"', true, 1, u"b,c"},
        {u"a,\"b,c\",d", 2, u'"', false, 1, u"d"},
        {u"a,\"b,c\",d", 2, 0, false, 1, u"c\""},  // without quotes the separator inside counts
        {u"a,\"b,c\",d", 3, u'"', false, 0, u""},
        {u"", 0, 0, false, 1, u""},
        {u"", 1, 0, false, 0, u""},
        {u"a,", 1, 0, false, 1, u""},
        {u"a,b", -1, 0, false, 0, u""},
    };
    for (const Case& c : cases) {
        char16_t buffer[32] = u"junk";
        EXPECT_EQ(GetListItem(buffer, c.list, c.index, u',', c.quote, c.quote, c.strip), c.result) << c.index;
        EXPECT_EQ(std::u16string(buffer), c.item) << c.index;
    }

    struct PrefixCase {
        const char16_t* key;
        bool tail;
        const char16_t* expected;
    } prefixes[] = {{u"DSN=", true, u"plant"},
                    {u"DSN=", false, u"DSN=plant"},
                    {u"PWD=", true, u""},
                    {u"UID=op;", true, u""},
                    {u"", false, u"UID=op"}};
    for (const PrefixCase& c : prefixes) {
        char16_t buffer[64] = u"junk";
        FindListItemByPrefix(buffer, u"UID=op;DSN=plant;DB=main", c.key, u';', c.tail);
        EXPECT_EQ(std::u16string(buffer), c.expected);
    }
}

TEST(TextFieldHelpersTest, HexDumpsAndXmlEscapes) {
    const uint8_t bytes[] = {1, 171, 255, 0x12};
    struct Case {
        int count;
        int size;
        bool style;
        const char16_t* expected;
    } cases[] = {{3, 1, false, u"01 AB FF"}, {3, 1, true, u"0x01,0xAB,0xFF"}, {2, 2, false, u"AB0112FF"},
                 {2, 2, true, u"AB0112FF"},  {1, 4, false, u"12FFAB01"},      {1, 3, false, u""},
                 {0, 1, false, u""}};
    for (const Case& c : cases) {
        String out(u"old");
        EXPECT_EQ(FormatHexText(out, bytes, c.count, c.size, c.style), String(c.expected));
    }

    struct XmlCase {
        const char16_t* plain;
        const char16_t* escaped;
    } xml[] = {
        {u"a<b & \"c\"", u"a&lt;b &amp; &quot;c&quot;"},
        {u"one\r\ntwo", u"one%cret%two"},
        {u"one\ntwo", u"one%ret%two"},
        {u"it's >", u"it&#39;s &gt;"},
        {u"&lt;", u"&amp;lt;"},  // an escaped entity comes back as itself
    };
    for (const XmlCase& c : xml) {
        String text(c.plain);
        XmlEscapeInPlace(text);
        EXPECT_EQ(text, String(c.escaped));
        XmlUnescapeInPlace(text);
        EXPECT_EQ(text, String(c.plain));
        EXPECT_EQ(XmlEscaped(c.plain), String(c.escaped));
        EXPECT_EQ(XmlUnescaped(c.escaped), String(c.plain));
    }
}

}  // namespace
