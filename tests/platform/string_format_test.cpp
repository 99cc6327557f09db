// Format against glibc's snprintf: one table of cases run in the "C" locale and again under
// a decimal-comma locale, then the rules C leaves undefined (mismatched, missing arguments).
#include "platform/string_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "support/scoped_locale.h"

namespace {

using platform::Format;
using platform::String;

template <typename... A>
std::string CFormat(const char* fmt, A... args) {
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string s(static_cast<size_t>(n), '\0');
    std::snprintf(s.data(), s.size() + 1, fmt, args...);
    return s;
}

template <typename... A>
std::string OurFormat(std::u16string_view fmt, A... args) {
    return Format(fmt, args...).ToUtf8();
}

// One case: the narrow format for snprintf and the same text as UTF-16 for Format, with the
// same arguments; every case has one at least, so snprintf never gets a bare format.
struct Case {
    const char* m_fmt;
    std::string (*m_c)();
    std::string (*m_ours)();
};

#define FORMAT_CASE(fmt, ...)                                                                         \
    Case {                                                                                            \
        fmt, [] { return CFormat(fmt, __VA_ARGS__); }, [] { return OurFormat(u"" fmt, __VA_ARGS__); } \
    }

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr long long kI64Min = std::numeric_limits<long long>::min();
constexpr long long kI64Max = std::numeric_limits<long long>::max();
constexpr int kI32Min = std::numeric_limits<int>::min();
constexpr int kI32Max = std::numeric_limits<int>::max();
const char* volatile kNullText = nullptr;  // volatile: keeps the compiler from warning on it

const std::vector<Case> kCases = {
    // integers, flags, widths, precisions
    FORMAT_CASE("%d|%i", 0, -7),
    FORMAT_CASE("%d", 42),
    FORMAT_CASE("%d", kI32Min),
    FORMAT_CASE("%d", kI32Max),
    FORMAT_CASE("[%5d][%-5d][%05d]", 42, 42, -42),
    FORMAT_CASE("[%+d][% d][%+ d][% d]", 5, 5, 5, -5),
    FORMAT_CASE("[%-+6d][%-06d][%+06d]", 5, 5, 5),
    FORMAT_CASE("[%.3d][%8.3d][%08.3d][%-8.3d]", 7, -7, 7, 7),
    FORMAT_CASE("[%.0d][%5.0d][%.0u][%.0x]", 0, 0, 0u, 0u),
    FORMAT_CASE("[%u][%x][%X][%o]", -1, -1, -1, -1),
    FORMAT_CASE("%d", 0xFFFFFFFFu),
    FORMAT_CASE("[%x][%X][%#x][%#X][%#x]", 255, 255, 255, 255, 0),
    FORMAT_CASE("[%#o][%#o][%#.0o][%#5o][%#.3o]", 8, 0, 0, 8, 8),
    FORMAT_CASE("[%#08x][%-#8x][%08X][%#10.4x]", 255, 255, 255, 255),
    FORMAT_CASE("[% u][%+u][%+x]", 1u, 1u, 1u),
    FORMAT_CASE("[%lld][%lld][%llu][%llx]", kI64Min, kI64Max, -1LL, -1LL),
    FORMAT_CASE("[%020lld][%+lld][%-20llX]", -123456789012LL, 1LL, 0xABCDEF0123ULL),
    FORMAT_CASE("[%llo][%#llo]", 01777777777777777777777ULL, 1ULL),
    // characters, texts, percent
    FORMAT_CASE("[%c][%3c][%-3c][%03c]", 'A', 'b', 'c', 'd'),
    FORMAT_CASE("[%s][%8s][%-8s][%.2s][%8.2s][%-8.2s][%08s]", "abc", "abc", "abc", "abc", "abc", "abc", "abc"),
    FORMAT_CASE("[%s][%.3s][%.6s][%8s]", kNullText, kNullText, kNullText, kNullText),
    FORMAT_CASE("[%%]%d", 1),
    // fixed
    FORMAT_CASE("%f", 0.5),
    FORMAT_CASE("[%.0f][%.0f][%.0f][%.0f][%.0f]", 0.5, 1.5, 2.5, 3.5, -0.5),
    FORMAT_CASE("[%.2f][%.2f][%.1f]", 2.675, 1.005, 0.25),
    FORMAT_CASE("[%10.3f][%-10.3f][%010.3f][%+.3f][% .3f][%+010.2f]", 3.14159, 3.14159, -3.14159, 3.14159, 3.14159,
                -2.5),
    FORMAT_CASE("[%#.0f][%#f][%F]", 3.0, 1.0, 1.0),
    FORMAT_CASE("%f", 1e300),
    FORMAT_CASE("[%f][%.3f][%+f]", -0.0, -0.0, 0.0),
    FORMAT_CASE("%.50f", 0.1),
    FORMAT_CASE("%.400f", 1e300),
    FORMAT_CASE("%.8f", 123456.123456789),
    FORMAT_CASE("%.3f", 1e-10),
    // exponent
    FORMAT_CASE("[%e][%e][%E]", 0.0, 12345.678, 12345.678),
    FORMAT_CASE("[%e][%e][%e]", 1e-300, 1e300, 5e-324),
    FORMAT_CASE("[%.0e][%.0e][%#.0e][%#.0E]", 2.5, 3.5, 1.0, 10.0),
    FORMAT_CASE("[%12.3e][%-12.3e][%012.3e][%+e]", -1234.5, 1234.5, 1234.5, 1.0),
    FORMAT_CASE("%.30e", 1e-300),
    FORMAT_CASE("%e", -0.0),
    // general
    FORMAT_CASE("[%g][%g][%g][%g]", 1e-5, 1e-4, 0.0001234, 0.5),
    FORMAT_CASE("[%g][%g][%g][%g]", 100000.0, 123456.0, 1234567.0, 1e15),
    FORMAT_CASE("[%g][%g][%.0g][%.1g][%.1g]", 2.5, 0.0, 2.5, 0.05, 15.0),
    FORMAT_CASE("[%g][%g][%g]", std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                std::numeric_limits<double>::denorm_min()),
    FORMAT_CASE("[%.17g][%.20g][%.3g][%G]", 0.1, 1e23, 1234.5, 1e-10),
    FORMAT_CASE("[%#g][%#g][%#.3g][%#.1g][%#.0g][%#G]", 1.0, 1e-5, 100.0, 10.0, 0.5, 1.5e20),
    FORMAT_CASE("[%#g][%#.2g][%#.10g]", 0.0, 99.4, 1.0 / 3),
    FORMAT_CASE("[%10g][%-10g][%010g][%+g][% g]", 1.5, 1.5, -1.5, 1.5, 1.5),
    FORMAT_CASE("[%g][%+g]", -0.0, 0.0),
    // inf and nan
    FORMAT_CASE("[%f][%f][%F][%F]", kInf, -kInf, kInf, -kInf),
    FORMAT_CASE("[%e][%E][%g][%G]", kNan, kNan, kNan, -kInf),
    FORMAT_CASE("[%f][%+f][% f]", -kNan, kNan, kInf),
    FORMAT_CASE("[%6f][%-6f|][%06f][%+06.2f][%#f]", kInf, kInf, kInf, -kInf, kNan),
    // '*' for width and precision
    FORMAT_CASE("[%*d][%-*d][%*d]", 5, 42, 5, 42, -5, 42),
    FORMAT_CASE("[%.*f][%.*f]", 2, 3.14159, -1, 3.14159),
    FORMAT_CASE("[%*.*e]", 12, 3, 31415.9),
    FORMAT_CASE("[%.*g][%.*g]", 17, 0.1, 0, 2.5),
    FORMAT_CASE("[%.*d][%0*d]", 0, 0, 6, -42),
    FORMAT_CASE("[%*s][%-*.*s]", 6, "ab", 6, 1, "xyz"),
    // length modifiers that agree with the argument
    FORMAT_CASE("[%ld][%lu][%hd][%zu]", 1L, 2UL, 3, 4UL),
    FORMAT_CASE("[%lf][%lg]", 1.5, 2.5),
};

TEST(Format, EqualsSnprintfInTheCLocale) {
    const testsupport::ScopedLocale classic(LC_ALL, "C");
    ASSERT_TRUE(classic.ok());
    for (const Case& c : kCases) EXPECT_EQ(c.m_ours(), c.m_c()) << "format: " << c.m_fmt;
}

// Starts in the C locale; the process's own locale comes back afterwards.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_locale.ok());
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        std::setlocale(LC_ALL, "C");
    }
    testsupport::ScopedLocale m_locale{LC_ALL, "C"};
};

TEST_F(DecimalCommaLocale, FormatKeepsTheCLocaleOutput) {
    std::vector<std::string> expected;
    for (const Case& c : kCases) expected.push_back(c.m_c());

    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale did not switch the decimal point";

    for (size_t i = 0; i < kCases.size(); ++i) {
        EXPECT_EQ(kCases[i].m_ours(), expected[i]) << "format: " << kCases[i].m_fmt;
    }
}

struct Expect {
    String m_actual;
    const char16_t* m_expected;
};

void CheckAll(const std::vector<Expect>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].m_actual, String(cases[i].m_expected)) << "case " << i;
    }
}

enum class Small : int8_t { Minus = -2 };
enum Plain { kSeven = 7 };

TEST(Format, ArgumentsFormatAtTheirOwnWidth) {
    CheckAll({
        {Format(u"%d", int64_t{1} << 40), u"1099511627776"},
        {Format(u"%u", int64_t{-1}), u"18446744073709551615"},
        {Format(u"%x", int64_t{-1}), u"ffffffffffffffff"},
        {Format(u"%x", -1), u"ffffffff"},
        {Format(u"%llx", int32_t{-1}), u"ffffffff"},
        {Format(u"%hhd|%hd", 300, 70000), u"300|70000"},
        {Format(u"%I64d|%I64u", std::numeric_limits<int64_t>::min(), uint64_t{1} << 63),
         u"-9223372036854775808|9223372036854775808"},
        {Format(u"%zu|%zd", size_t{7}, ptrdiff_t{-7}), u"7|-7"},
        {Format(u"%lu", -2), u"4294967294"},
        {Format(u"%d", uint64_t{0xFFFFFFFFFFFFFFFF}), u"-1"},
        {Format(u"%d %d", true, false), u"1 0"},
        {Format(u"%d %d %x", Small::Minus, kSeven, Small::Minus), u"-2 7 fffffffe"},
        {Format(u"%d %c", u'A', u'A'), u"65 A"},
        {Format(u"%c%c", 0x263A, u'\u00E9'), u"\u263A\u00E9"},
        {Format(u"%c", 'x'), u"x"},
        {Format(u"%p", reinterpret_cast<void*>(0x1234)), u"00001234"},
        {Format(u"%p|%p", nullptr, static_cast<const int*>(nullptr)), u"00000000|00000000"},
        {Format(u"%p", reinterpret_cast<void*>(0xABCDEF0123)), u"ABCDEF0123"},
        {Format(u"[%10p][%-10p]", 0xBEEFu, 0xBEEFu), u"[  0000BEEF][0000BEEF  ]"},
        {Format(u"%.2f|%g", 1.5f, 0.1f), u"1.50|0.1"},
    });
}

TEST(Format, TextArgumentsOfEveryKind) {
    const String s = u"str";
    const std::u16string u16 = u"u16";
    const std::u16string_view view = u"view";
    const char16_t* pointer = u"ptr";
    const std::string utf8 = "gr\xC3\xBC\xC3\x9F";  // "grüß"
    const char16_t* null16 = nullptr;
    CheckAll({
        {Format(u"%s %s %s %s %s", s, u16, view, pointer, u"lit"), u"str u16 view ptr lit"},
        {Format(u"%s|%s|%s", utf8, "caf\xC3\xA9", std::string_view("sv")), u"gr\u00FC\u00DF|caf\u00E9|sv"},
        {Format(u"[%.3s][%6s][%-6.2s]", utf8, utf8, String(u"\u00E4\u00F6\u00FC")),
         u"[gr\u00FC][  gr\u00FC\u00DF][\u00E4\u00F6    ]"},
        {Format(u"[%s][%ls][%.2s]", null16, null16, null16), u"[(null)][(null)][]"},
        {Format(u"%s", "bad \xFF byte"), u"bad \uFFFD byte"},
    });
    EXPECT_EQ(Format(u"%s", String(u"a\0b", 3)), String(u"a\0b", 3));
}

TEST(Format, MismatchedArgumentsNeverReadGarbage) {
    CheckAll({
        // a number under %s prints as its own conversion, with the %s width
        {Format(u"[%s][%5s][%-5s]", 42, -3, 7u), u"[42][   -3][7    ]"},
        {Format(u"[%s][%s][%s]", 1.5, u'x', uint64_t{1} << 63), u"[1.5][x][9223372036854775808]"},
        {Format(u"[%.1s]", 12345), u"[12345]"},
        // a text under a numeric conversion prints nothing, not even its padding
        {Format(u"<%d><%5x><%f><%c><%p>", u"a", String(u"b"), "c", u"d", std::string("e")), u"<><><><><>"},
        {Format(u"%d %s %d", u"x", u"y", 3), u" y 3"},
        // doubles under integer conversions truncate toward zero; integers under %f convert
        {Format(u"%d %d %d %u", 2.9, -2.9, kNan, 1e300), u"2 -2 0 9223372036854775807"},
        {Format(u"%f %.1e %g", 3, -2LL, 7u), u"3.000000 -2.0e+00 7"},
        {Format(u"%c", 66.7), u"B"},
        // '*' with a text or a double
        {Format(u"[%*d]", u"w", 5), u"[5]"},
        {Format(u"[%*d][%.*f]", 3.9, 5, 1.0, 2.25), u"[  5][2.2]"},
    });
}

TEST(Format, MissingAndExtraArguments) {
    CheckAll({
        {Format(u"a%db%sc%fd"), u"abcd"},
        {Format(u"%d,%d,%s", 1), u"1,,"},
        {Format(u"[%*d]", 5), u"[]"},
        {Format(u"[%.*f]"), u"[]"},
        {Format(u"%d", 1, 2, u"three"), u"1"},
        {Format(u"no conversions", 1), u"no conversions"},
        {Format(u""), u""},
        {Format(u"%%"), u"%"},
        {Format(u"[%5%][%-5%]"), u"[%][%]"},
    });
}

TEST(Format, UnknownAndUnfinishedConversionsAreCopied) {
    CheckAll({
        {Format(u"[%k][%5k][%n]%d", 1), u"[%k][%5k][%n]1"},
        {Format(u"100%"), u"100%"},
        {Format(u"%5.2"), u"%5.2"},
        {Format(u"%1$s", u"x"), u"%1$s"},
    });
}

TEST(Format, LongOutputAndHugeWidths) {
    EXPECT_EQ(Format(u"%300d", 1).GetLength(), 300);
    EXPECT_EQ(Format(u"%.400f", -1e300).GetLength(), 1 + 301 + 1 + 400);
    // Widths and precisions beyond the limit are cut to it instead of exhausting memory.
    EXPECT_EQ(Format(u"%99999999999999d", 1).GetLength(), 65536);
    EXPECT_EQ(Format(u"%*d", std::numeric_limits<int>::min(), 1).GetLength(), 65536);
    EXPECT_EQ(Format(u"%.99999999999e", 1.0).GetLength(), 65536 + 6);
}

// glibc drops a digit when rounding carries into a new place under "%#g" ("1.e+02" for
// "%#.2g" of 99.5); C and the Windows runtime keep the precision's digits, and so do we.
TEST(Format, AltGeneralKeepsItsDigitsWhenRoundingCarries) {
    CheckAll({
        {Format(u"%#.2g", 99.5), u"1.0e+02"},
        {Format(u"%#.3g", 999.5), u"1.00e+03"},
        {Format(u"%#.6g", 999999.5), u"1.00000e+06"},
        {Format(u"%#.1g|%#.1g", 9.5, 0.95), u"1.e+01|0.9"},
        {Format(u"%.2g", 99.5), u"1e+02"},
    });
}

// Fixed notation is written by integer arithmetic below 2^53 and by to_chars above: both must
// round the exact binary value as glibc does, ties to even, on every precision and at the seams.
TEST(Format, FixedNotationEqualsSnprintfOverMagnitudesAndTies) {
    const testsupport::ScopedLocale classic(LC_ALL, "C");
    ASSERT_TRUE(classic.ok());
    std::vector<double> values = {0.0,
                                  5e-324,
                                  1e-310,
                                  2.2250738585072014e-308,
                                  1e-20,
                                  0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  0.375,
                                  1.005,
                                  2.675,
                                  0.045,
                                  1e15 + 0.5,
                                  4503599627370495.5,
                                  9007199254740991.0,
                                  9007199254740992.0,
                                  9007199254740993.0,
                                  1.8446744073709552e19,
                                  1e19,
                                  123456.789};
    // Ties at every scale the precisions meet: odd multiples of 2^-k.
    for (int k = 1; k <= 30; ++k) values.push_back(std::ldexp(3.0, -k));
    // A spread of magnitudes with arbitrary fractions.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        values.push_back(std::ldexp(unit, static_cast<int>(state % 80) - 30));
    }
    for (const double v : values) {
        for (int precision = 0; precision <= 21; ++precision) {
            for (const double signed_ : {v, -v}) {
                ASSERT_EQ(OurFormat(u"%.*f", precision, signed_), CFormat("%.*f", precision, signed_))
                    << "precision " << precision << " of " << CFormat("%.17g", signed_);
            }
        }
    }
    EXPECT_EQ(OurFormat(u"[%#.0f][%08.3f][%-9.1f]", 2.5, -0.0625, 1.25),
              CFormat("[%#.0f][%08.3f][%-9.1f]", 2.5, -0.0625, 1.25));
}

TEST(Format, AppendFormatAppends) {
    String out = u"x=";
    platform::AppendFormat(out, u"%d", 5);
    platform::AppendFormat(out, u", y=%s", u"z");
    platform::AppendFormat(out, u"");
    EXPECT_EQ(out, u"x=5, y=z");
}

}  // namespace
