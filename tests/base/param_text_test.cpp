// Parameter texts: the key scan, the count, the typed getters on the text and on the parsed map.
#include "base/param_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using platform::String;

TEST(ParamTextTest, GetParamAndCount) {
    const String text(u"+Name='A+B'+Size=10");
    struct Case {
        const char16_t* text;
        const char16_t* key;
        int result;
        const char16_t* value;
    } cases[] = {
        {u"+Name='A+B'+Size=10", u"Name", 1, u"A+B"},
        {u"+Name='A+B'+Size=10", u"Size", 1, u"10"},
        {u"+Name='A+B'+Size=10", u"size", 0, u""},  // keys are case-sensitive
        {u"+Name='A+Size=3'", u"Size", 0, u""},     // inside quotes
        {u"+Open='x", u"Open", 0, u""},             // no closing quote
        {u"+A=1+B=", u"B", 1, u""},
        {u"junk+K=v", u"K", 1, u"v"},
        {u"", u"K", 0, u""},
    };
    for (const Case& c : cases) {
        String out(u"old");
        EXPECT_EQ(GetParam(out, c.text, c.key), c.result) << String(c.key).ToUtf8();
        EXPECT_EQ(out, String(c.value)) << String(c.key).ToUtf8();
    }
    EXPECT_EQ(CountParams(text), 2);
    EXPECT_EQ(CountParams(u"a+b'+'+c"), 2);
    EXPECT_EQ(GetParamSeparator(), String(u"+"));
}

TEST(ParamTextTest, TypedValuesOnTheTextAndOnTheMap) {
    const String text(u"+On=yes+Off=no+Big=4294967295+Neg=-2+Byte=300+Real=2.5+Empty=+Name='x y'");
    CQParamMap map;
    map.Parse(text);

    bool flag = false;
    EXPECT_EQ(GetParamValue(u"On", text, flag, false), 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(GetParamValue(u"Off", text, flag, true), 1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(GetParamValue(u"Missing", text, flag, true), 0);
    EXPECT_TRUE(flag);  // the default is written
    uint32_t big = 0;
    EXPECT_EQ(GetParamValue(u"Big", text, big, 1u), 1);
    EXPECT_EQ(big, 4294967295u);
    int32_t negative = 0;
    EXPECT_EQ(GetParamValue(u"Neg", text, negative, 0), 1);
    EXPECT_EQ(negative, -2);
    uint8_t byte = 0;
    EXPECT_EQ(GetParamValue(u"Byte", text, byte, uint8_t{1}), 1);
    EXPECT_EQ(byte, 44);  // low 8 bits of 300
    uint16_t word = 0;
    EXPECT_EQ(GetParamValue(u"Neg", text, word, uint16_t{1}), 1);
    EXPECT_EQ(word, 0xFFFE);
    int16_t shortValue = 0;
    EXPECT_EQ(GetParamValue(u"Empty", text, shortValue, int16_t{9}), 1);
    EXPECT_EQ(shortValue, 9);  // an empty value gives the default
    double real = 0;
    EXPECT_EQ(GetParamValue(u"Real", text, real, 1.0), 1);
    EXPECT_DOUBLE_EQ(real, 2.5);
    String name;
    EXPECT_EQ(GetParamValue(u"Name", text, name, u"none"), 1);
    EXPECT_EQ(name, String(u"x y"));
    char16_t buffer[16] = u"junk";
    EXPECT_EQ(GetParamValue(u"Missing", text, buffer, u"dflt"), 0);
    EXPECT_EQ(std::u16string(buffer), u"dflt");

    // The map: same conversions; a missing key leaves the value alone.
    EXPECT_EQ(map.GetValue(u"On", u"", flag, false), 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(map.GetValue(u"Big", u"", big, 1u), 1);
    EXPECT_EQ(big, 4294967295u);
    EXPECT_EQ(map.GetValue(u"Empty", u"", shortValue, int16_t{5}), 1);
    EXPECT_EQ(shortValue, 5);
    EXPECT_EQ(map.GetValue(u"Name", u"", buffer, u""), 1);
    EXPECT_EQ(std::u16string(buffer), u"x y");
    negative = 77;
    EXPECT_EQ(map.GetValue(u"Missing", u"", negative, 0), 0);
    EXPECT_EQ(negative, 77);
}

TEST(ParamTextTest, MapParseRules) {
    struct Case {
        const char16_t* text;
        std::vector<std::pair<std::u16string, std::u16string>> pairs;  // present keys
        std::vector<std::u16string> absent;
    } cases[] = {
        {u"+a=1+b='x+y'+a=3", {{u"a", u"3"}, {u"b", u"x+y"}}, {u"c"}},
        {u"+a+b=1", {{u"a+b", u"1"}}, {u"a", u"b"}},  // a "+" inside the key belongs to it
        {u"+a=1+b", {{u"a", u"1"}}, {u"b"}},          // no further "=": the walk ends
        {u"+a='open+b=2", {}, {u"a", u"b"}},          // a quoted value without its end
        {u"+a='q'junk+b=2", {{u"a", u"q"}, {u"b", u"2"}}, {}},
    };
    for (const Case& c : cases) {
        CQParamMap map;
        map.Parse(c.text);
        for (const auto& [key, value] : c.pairs) {
            String out;
            EXPECT_EQ(map.GetValue(String(key), u"", out, u""), 1) << String(c.text).ToUtf8();
            EXPECT_EQ(out, String(value)) << String(c.text).ToUtf8();
        }
        for (const auto& key : c.absent) {
            String out(u"kept");
            EXPECT_EQ(map.GetValue(String(key), u"", out, u""), 0) << String(c.text).ToUtf8();
            EXPECT_EQ(out, String(u"kept"));
        }
    }
}

}  // namespace
