// Number readers against glibc's strtoll/strtol/strtod in the "C" locale (32-bit results
// modelled by clamping), the same tables under a decimal-comma locale, and the cases C
// cannot show: 32-bit wcstoul, non-ASCII text, bad bases and the _wtol family.
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/string.h"
#include "support/scoped_locale.h"

namespace {

using platform::ParsedNumber;

struct IntCase {
    const char* m_text;
    int m_base;
};

const std::vector<IntCase> kIntCases = {
    {"", 10},
    {"   ", 10},
    {"42", 10},
    {"  -42xyz", 10},
    {"+7", 10},
    {"\t\n\v\f\r 12", 10},
    {"- 5", 10},
    {"+-5", 10},
    {"+", 10},
    {"-", 10},
    {"0", 10},
    {"-0", 10},
    {"1,5", 10},
    {"0x1A", 16},
    {"0X1a", 0},
    {"0x", 16},
    {"0x", 0},
    {"0xg", 16},
    {" -0x1f", 0},
    {"  +0x", 0},
    {"1A", 16},
    {"0x10", 10},
    {"010", 0},
    {"  00017  ", 0},
    {"09", 0},
    {"08", 8},
    {"777", 8},
    {"z", 36},
    {"Zz", 36},
    {"12abc", 16},
    {"101012", 2},
    {"2147483647", 10},
    {"2147483648", 10},
    {"-2147483648", 10},
    {"-2147483649", 10},
    {"0x7FFFFFFF", 0},
    {"-0x80000000", 0},
    {"0xFFFFFFFF", 16},
    {"4294967296", 10},
    {"9223372036854775807", 10},
    {"9223372036854775808", 10},
    {"-9223372036854775808", 10},
    {"-9223372036854775809", 10},
    {"99999999999999999999999abc", 10},
    {"0x1ffffffffffffffff", 16},
};

struct IntExpect {
    long long m_value;
    int m_end;
    bool m_range;
};

IntExpect CStrtoll(const IntCase& c) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(c.m_text, &end, c.m_base);
    return {v, static_cast<int>(end - c.m_text), errno == ERANGE};
}

// wcstol of a 32-bit long: the 64-bit result clamped, out of range when either overflowed.
IntExpect ClampTo32(IntExpect e) {
    if (e.m_value > std::numeric_limits<int32_t>::max()) return {std::numeric_limits<int32_t>::max(), e.m_end, true};
    if (e.m_value < std::numeric_limits<int32_t>::min()) return {std::numeric_limits<int32_t>::min(), e.m_end, true};
    return e;
}

template <typename T>
void ExpectSame(const ParsedNumber<T>& got, const IntExpect& want, const char* text) {
    EXPECT_EQ(static_cast<long long>(got.m_value), want.m_value) << "text: '" << text << "'";
    EXPECT_EQ(got.m_end, want.m_end) << "text: '" << text << "'";
    EXPECT_EQ(got.m_outOfRange, want.m_range) << "text: '" << text << "'";
}

void CheckIntegersAgainst(const std::vector<IntExpect>& want) {
    for (size_t i = 0; i < kIntCases.size(); ++i) {
        const IntCase& c = kIntCases[i];
        const std::u16string text = platform::Utf8ToUtf16(c.m_text);
        ExpectSame(platform::ParseInt64(text, c.m_base), want[i], c.m_text);
        ExpectSame(platform::ParseLong(text, c.m_base), ClampTo32(want[i]), c.m_text);
    }
}

std::vector<std::string> DoubleTexts() {
    std::vector<std::string> texts = {
        "",
        " ",
        "1.5",
        "  -1.5e3x",
        "+.5",
        ".",
        "-.",
        "5.",
        "1e",
        "1e+",
        "1e+5",
        "1.5E-3",
        "1e-5",
        "  +0.000001e+6",
        "0.1",
        "1,5",
        "123456789012345678901234567890",
        "2.2250738585072014e-308",
        "4.9e-324",
        "1e400",
        "-1e400",
        "1e-400",
        "inf",
        "-Infinity",
        "infinit",
        "INFINITYx",
        "nan",
        "-nan",
        "NAN(123)",
        "nan(",
        "nan(abc_1)x",
        "nan(a b)",
        "0x1.8p3",
        "0X1P-2",
        "-0x.8",
        "0x",
        "0x.p1",
        "0x1p",
        "0x1.fffffffffffffp1023",
        "0x1p-1080",
        "-0",
        "1e-320",
    };
    // Longer than any stack buffer: the digits of 2^-1074 need every one of their places.
    texts.push_back("0." + std::string(323, '0') + "4940656458412465441765687928682213723651");
    texts.push_back(std::string(400, '9') + "e-300");
    return texts;
}

struct DoubleExpect {
    double m_value;
    int m_end;
    bool m_range;
};

DoubleExpect CStrtod(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return {v, static_cast<int>(end - text.c_str()), errno == ERANGE};
}

void CheckDoublesAgainst(const std::vector<std::string>& texts, const std::vector<DoubleExpect>& want) {
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto got = platform::ParseDouble(platform::Utf8ToUtf16(texts[i]));
        const std::string label = "text: '" + texts[i].substr(0, 40) + "'";
        if (std::isnan(want[i].m_value)) {
            EXPECT_TRUE(std::isnan(got.m_value)) << label;
        } else {
            EXPECT_EQ(got.m_value, want[i].m_value) << label;
        }
        EXPECT_EQ(std::signbit(got.m_value), std::signbit(want[i].m_value)) << label;
        EXPECT_EQ(got.m_end, want[i].m_end) << label;
        EXPECT_EQ(got.m_outOfRange, want[i].m_range) << label;
    }
}

TEST(NumberText, IntegersReadAsStrtolInTheCLocale) {
    const testsupport::ScopedLocale classic(LC_ALL, "C");
    ASSERT_TRUE(classic.ok());
    std::vector<IntExpect> want;
    for (const IntCase& c : kIntCases) want.push_back(CStrtoll(c));
    CheckIntegersAgainst(want);
}

TEST(NumberText, DoublesReadAsStrtodInTheCLocale) {
    const testsupport::ScopedLocale classic(LC_ALL, "C");
    ASSERT_TRUE(classic.ok());
    const auto texts = DoubleTexts();
    std::vector<DoubleExpect> want;
    for (const auto& t : texts) want.push_back(CStrtod(t));
    CheckDoublesAgainst(texts, want);
}

// Whole numbers of up to 15 digits are read without the C library: they, and the shapes next to
// them that must still go to it (a longer run, a run that goes on after the digits), against it.
TEST(NumberText, WholeNumbersReadAsStrtod) {
    const testsupport::ScopedLocale classic(LC_ALL, "C");
    ASSERT_TRUE(classic.ok());
    const std::vector<std::string> texts = {
        "0",
        "-0",
        "+0",
        "7",
        "-7",
        "+42",
        "  120",
        "\t-3",
        "007",
        "5 ",
        "9x",
        "12-3",
        "12+",
        "1-",
        "--5",
        "+-5",
        "-",
        "+",
        "42e1",
        "42.",
        "42.5",
        "1_",
        "2(",
        "0x1A",
        "1,000",
        "123456789012345",
        "-999999999999999",
        "1234567890123456",
        "9007199254740993",
        "000000000000000000001",
        "-00",
    };
    std::vector<DoubleExpect> want;
    for (const auto& t : texts) want.push_back(CStrtod(t));
    CheckDoublesAgainst(texts, want);
}

// Starts in the C locale; the process's own locale comes back afterwards.
class DecimalCommaReaders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_locale.ok());
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        std::setlocale(LC_ALL, "C");
    }
    testsupport::ScopedLocale m_locale{LC_ALL, "C"};
};

TEST_F(DecimalCommaReaders, ReadersKeepTheCLocaleRules) {
    const auto texts = DoubleTexts();
    std::vector<DoubleExpect> doubles;
    for (const auto& t : texts) doubles.push_back(CStrtod(t));
    std::vector<IntExpect> integers;
    for (const IntCase& c : kIntCases) integers.push_back(CStrtoll(c));

    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the locale did not switch the decimal point";

    const auto comma = platform::ParseDouble(u"1,5");
    EXPECT_EQ(comma.m_value, 1.0);
    EXPECT_EQ(comma.m_end, 1);
    const auto point = platform::ParseDouble(u"1.5");
    EXPECT_EQ(point.m_value, 1.5);
    EXPECT_EQ(point.m_end, 3);
    EXPECT_EQ(platform::Atof(u"1,5"), 1.0);
    CheckDoublesAgainst(texts, doubles);
    CheckIntegersAgainst(integers);
}

TEST(NumberText, ULongIsThirtyTwoBitWcstoul) {
    struct Case {
        const char16_t* m_text;
        int m_base;
        uint32_t m_value;
        int m_end;
        bool m_range;
    };
    const Case cases[] = {
        {u"4294967295", 10, 0xFFFFFFFFu, 10, false},
        {u"4294967296", 10, 0xFFFFFFFFu, 10, true},
        {u"-1", 10, 0xFFFFFFFFu, 2, false},
        {u"-4294967295", 10, 1u, 11, false},
        {u"-4294967296", 10, 0xFFFFFFFFu, 11, true},
        {u"99999999999999999999999", 10, 0xFFFFFFFFu, 23, true},
        {u" 0x1F", 16, 31u, 5, false},
        {u"-0x10", 0, 0xFFFFFFF0u, 5, false},
        {u"ffffffff", 16, 0xFFFFFFFFu, 8, false},
        {u"100000000", 16, 0xFFFFFFFFu, 9, true},
        {u"0777", 0, 511u, 4, false},
        {u"0xg", 16, 0u, 1, false},
        {u"zz", 10, 0u, 0, false},
    };
    for (const Case& c : cases) {
        const auto got = platform::ParseULong(c.m_text, c.m_base);
        const std::string label = platform::Utf16ToUtf8(c.m_text);
        EXPECT_EQ(got.m_value, c.m_value) << label;
        EXPECT_EQ(got.m_end, c.m_end) << label;
        EXPECT_EQ(got.m_outOfRange, c.m_range) << label;
    }
}

TEST(NumberText, NonAsciiTextAndBadBasesReadNothing) {
    struct Case {
        std::u16string m_text;
        double m_double;
        int m_doubleEnd;
        int32_t m_long;
        int m_longEnd;
    };
    const Case cases[] = {
        {u"\uFF11\uFF12", 0, 0, 0, 0},  // full-width digits are not digits
        {u"\u30001", 0, 0, 0, 0},       // nor is the ideographic space white space
        {u"12\u00B3", 12, 2, 12, 2},    // a superscript digit ends the number
        {u"1.5\u20AC", 1.5, 3, 1, 1},   // as does any other non-ASCII character
        {std::u16string(u"1\0 2", 4), 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string label = platform::Utf16ToUtf8(c.m_text);
        const auto d = platform::ParseDouble(c.m_text);
        EXPECT_EQ(d.m_value, c.m_double) << label;
        EXPECT_EQ(d.m_end, c.m_doubleEnd) << label;
        const auto l = platform::ParseLong(c.m_text);
        EXPECT_EQ(l.m_value, c.m_long) << label;
        EXPECT_EQ(l.m_end, c.m_longEnd) << label;
    }
    for (const int base : {-1, 1, 37}) {
        const auto r = platform::ParseLong(u"12", base);
        EXPECT_EQ(r.m_value, 0) << base;
        EXPECT_EQ(r.m_end, 0) << base;
        EXPECT_EQ(platform::ParseULong(u"12", base).m_end, 0) << base;
        EXPECT_EQ(platform::ParseInt64(u"12", base).m_end, 0) << base;
    }
}

TEST(NumberText, AtolFamilyIgnoresTheRest) {
    EXPECT_EQ(platform::Atol(u"  123abc"), 123);
    EXPECT_EQ(platform::Atol(u"abc"), 0);
    EXPECT_EQ(platform::Atol(u""), 0);
    EXPECT_EQ(platform::Atol(u"010"), 10);
    EXPECT_EQ(platform::Atol(u"0x10"), 0);
    EXPECT_EQ(platform::Atol(u"12.9"), 12);
    EXPECT_EQ(platform::Atol(u"99999999999"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(platform::Atol(u"-99999999999"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(platform::Atoi64(u"-9223372036854775809"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(platform::Atoi64(u" 8589934592 "), int64_t{8589934592});
    EXPECT_EQ(platform::Atof(u"  2.5e1xyz"), 25.0);
    EXPECT_EQ(platform::Atof(u"-"), 0.0);
}

TEST(NumberText, ReadingLeavesErrnoAlone) {
    errno = EINTR;
    EXPECT_TRUE(platform::ParseDouble(u"1e999").m_outOfRange);
    EXPECT_EQ(errno, EINTR);
}

}  // namespace
