// "StringFormat" called by name, and the text-only formatter behind it: "%s" with its flag,
// width and precision, "%%", other conversions written as they stand, value counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings_test_support.h"

namespace builtins {
namespace {

using test::Args;
using test::CallText;
using test::NoneValue;
using test::TextAt;

std::u16string CallFormat(const std::vector<CNValue>& values) {
    Args args;
    for (const CNValue& v : values) args.Add(v);
    const auto outcome = CallText(u"StringFormat", args);
    EXPECT_EQ(outcome.handled, 1);
    EXPECT_TRUE(outcome.result.IsStringAt(0));
    return TextAt(outcome.result);
}

TEST(StringFormat, ValuesTakePartAsTheirTexts) {
    struct Case {
        std::vector<CNValue> args;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        {{CNValue(u"%s-%s"), CNValue(u"A"), CNValue(12.0)}, u"A-12"},
        {{CNValue(u"100%% %s"), CNValue(true)}, u"100% T"},
        {{CNValue(u"100%%")}, u"100%%"},  // no values: the format as it is
        {{CNValue(u"[%s]"), NoneValue()}, u"[]"},
        {{CNValue(u"[%s]"), CNValue()}, u"[]"},
        {{CNValue(u"[%s]"), test::Texts({u"first", u"second"})}, u"[first]"},
        {{CNValue(u"%s"), CNValue(u"a"), CNValue(u"b")}, u"a"},  // texts without a conversion are ignored
        {{CNValue(u"%s|%s|%s"), CNValue(u"a")}, u"a||"},         // conversions without a text give nothing
        {{NoneValue()}, u"N/A"},
        {{NoneValue(), CNValue(u"x")}, u"N/A"},
        {{CNValue(u"")}, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(CallFormat(c.args), c.expected) << TextAt(c.args[0]).size();
}

TEST(StringFormat, TwentyValuesAreFormattedAndTwentyOneGiveAnEmptyText) {
    std::u16string format, expected;
    std::vector<CNValue> twenty, twentyOne;
    for (int i = 0; i < 20; ++i) {
        format += u"%s";
        expected += static_cast<char16_t>(u'0' + i % 10);
    }
    twenty.push_back(CNValue(format));
    twentyOne.push_back(CNValue(format + u"%s"));
    for (int i = 0; i < 21; ++i) {
        if (i < 20) twenty.push_back(CNValue(static_cast<double>(i % 10)));
        twentyOne.push_back(CNValue(static_cast<double>(i % 10)));
    }
    EXPECT_EQ(CallFormat(twenty), expected);
    EXPECT_EQ(CallFormat(twentyOne), u"");
}

TEST(StringFormat, OnlyTheTextConversionAndThePercentSignAreConverted) {
    const std::vector<platform::String> texts = {u"abc", u"xy"};
    struct Case {
        std::u16string_view format;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"%5s|%-5s|", u"  abc|xy   |"},
        {u"%.2s%.0s|", u"ab|"},
        {u"%-6.1s|%s|%s", u"a     |xy|"},
        {u"%ls,%ws", u"abc,xy"},
        {u"%d %n %5.2f %x %c %p", u"%d %n %5.2f %x %c %p"},  // no text is taken by these
        {u"%d%s", u"%dabc"},
        {u"%S|%hs|%05s|%-05s|%*s|%-*s", u"%S|%hs|%05s|%-05s|%*s|%-*s"},
        {u"50%", u"50%"},
        {u"%", u"%"},
        {u"%%s", u"%s"},
        {u"%%%s", u"%abc"},
        {u"%-", u"%-"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatTexts(c.format, texts).str(), c.expected) << c.format.size();
}

TEST(StringFormat, HugeWidthsAreCapped) {
    const std::vector<platform::String> texts = {u"x"};
    EXPECT_EQ(FormatTexts(u"%99999999999s", texts).GetLength(), 65536);
}

}  // namespace
}  // namespace builtins
