// The number format record on its own: keys set and read by name, grouping and symbol texts,
// the difference text, formatting and parsing under a record, and the decimal rounding helpers.
// Records are built from key texts as a project would write them. References and the table
// are in number_format_table_test.cpp.
#include "util/number_format_ops.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "support/scoped_locale.h"
#include "util/global.h"

using platform::String;
using NUMBERFORMAT = CQGlobal::NUMBERFORMAT;

namespace {

// Applies "key=value;key=value" through SetValue.
void Apply(NUMBERFORMAT& record, std::u16string_view keys) {
    if (keys.empty()) return;
    for (const String& item : String(keys).Split(u';')) {
        const int eq = item.Find(u'=');
        EXPECT_TRUE(record.SetValue(item.Left(eq).view(), item.Mid(eq + 1))) << item.ToUtf8();
    }
}

NUMBERFORMAT Record(std::u16string_view keys) {
    NUMBERFORMAT record;
    Apply(record, keys);
    return record;
}

std::string Text(const NUMBERFORMAT& record, double value, int32_t decimals = -1) {
    String out;
    record.Format(out, CQGlobal::kQualityGood, false, value, CQGlobal::kStatusByQuality, decimals);
    return out.ToUtf8();
}

std::string Utf8(std::u16string_view text) { return String(text).ToUtf8(); }

// ---- Keys.

TEST(NumberFormatKeys, SetThenGetGivesTheKeyText) {
    struct Case {
        const char16_t* key;
        const char16_t* value;
        const char16_t* readBack;
    };
    const Case cases[] = {
        {u"Base", u"16s", u"16s"},
        {u"Base", u"16", u"16"},
        {u"Base", u"12", u"10"},
        {u"Base", u"x", u"10"},
        {u"Base", u" 8", u"8"},
        {u"DecimalPlaces", u" -2x", u"-2"},
        {u"D", u"", u"0"},
        {u"M", u"+3", u"3"},
        {u"DecimalSymbol", u",", u","},
        {u"DS", u"$SP", u"$SP"},
        {u"SeparatorSymbol", u"$SP", u"$SP"},
        {u"SS", u"'x", u"'"},
        {u"Separator", u"true", u"T"},
        {u"S", u"2", u"T"},
        {u"S", u"0", u"F"},
        {u"S", u"", u"F"},
        {u"SeparatorGrouping", u"3:2", u"3:2"},
        {u"SG", u"", u""},
        {u"SG", u"3:x:", u"3:0:0"},
        {u"SG", u"\"3\":2", u"3:2"},  // split as a CSV line
        {u"PositiveSign", u" ", u" "},
        {u"N", u"\u2212", u"\u2212"},
        {u"NF", u"7", u"7"},
        {u"DisplayLeadingZero", u"f", u"F"},
        {u"L", u"12abc", u"12"},
        {u"PS", u"*", u"*"},
        {u"Header", u"Total$SP", u"Total$SP"},
        {u"F", u"$SPkg", u"$SPkg"},
        {u"QU", u"?", u"?"},
        {u"QualityBad", u"$VALUE", u"$VALUE"},
        {u"QN", u"n/a", u"n/a"},
    };
    for (const Case& c : cases) {
        NUMBERFORMAT record;
        ASSERT_TRUE(record.SetValue(c.key, c.value)) << Utf8(c.key);
        String out = u"old";
        ASSERT_TRUE(record.GetValue(c.key, out)) << Utf8(c.key);
        EXPECT_EQ(out.ToUtf8(), Utf8(c.readBack)) << Utf8(c.key) << "=" << Utf8(c.value);
    }
}

TEST(NumberFormatKeys, ValuesLandInTheirFields) {
    NUMBERFORMAT record = Record(u"Base=16s;SS=$SP;DS=,;H=Total$SP;P= ;SG=3:2;QB=$VALUE");
    EXPECT_EQ(record.Base, 16);
    EXPECT_FALSE(record.UpperCaseHex);
    EXPECT_EQ(record.SeparatorSymbol, u' ');
    EXPECT_EQ(record.DecimalSymbol, u',');
    EXPECT_EQ(record.Header, u"Total ");
    EXPECT_EQ(record.PositiveSign, u" ");
    EXPECT_EQ(record.SeparatorGrouping, (std::vector<int32_t>{3, 2}));
    EXPECT_TRUE(record.BadShowsValue);

    ASSERT_TRUE(record.SetValue(u"QB", u"***"));
    EXPECT_FALSE(record.BadShowsValue);
    ASSERT_TRUE(record.SetValue(u"Base", u"16"));
    EXPECT_TRUE(record.UpperCaseHex);
    ASSERT_TRUE(record.SetValue(u"SG", u""));
    EXPECT_TRUE(record.SeparatorGrouping.empty());
    ASSERT_TRUE(record.SetValue(u"DS", u""));
    EXPECT_EQ(record.DecimalSymbol, u'\0');
}

TEST(NumberFormatKeys, UnknownKeysChangeNothing) {
    for (const char16_t* key : {u"base", u"All", u"d", u"X", u"", u"Header "}) {
        NUMBERFORMAT record = Record(u"D=2");
        const NUMBERFORMAT before = record;
        EXPECT_FALSE(record.SetValue(key, u"5")) << Utf8(key);
        EXPECT_EQ(record, before);
        String out = u"untouched";
        EXPECT_FALSE(record.GetValue(key, out));
        EXPECT_EQ(out, u"untouched");
    }
}

TEST(NumberFormatKeys, SymbolTexts) {
    EXPECT_EQ(CQGlobal::SymbolFromText(u"$SP"), u' ');
    EXPECT_EQ(CQGlobal::SymbolFromText(u"$SPx"), u'$');
    EXPECT_EQ(CQGlobal::SymbolFromText(u""), u'\0');
    EXPECT_EQ(CQGlobal::SymbolToText(u' '), u"$SP");
    EXPECT_EQ(CQGlobal::SymbolToText(u'\''), u"'");
}

TEST(NumberFormatKeys, GroupingFromLocaleDigits) {
    struct Case {
        const char16_t* text;
        std::vector<int32_t> list;
    };
    const Case cases[] = {
        {u"3;0", {3}}, {u"3", {3, 0}}, {u"3;2;0", {3, 2}}, {u"3;2", {3, 2, 0}}, {u"", {}}, {u"0", {}},
    };
    for (const Case& c : cases) {
        NUMBERFORMAT record;
        record.SetGroupingFromLocale(c.text);
        EXPECT_EQ(record.SeparatorGrouping, c.list) << Utf8(c.text);
    }
}

// ---- Difference text.

TEST(NumberFormatDifference, ShortAndLongParts) {
    const NUMBERFORMAT hex = Record(u"Base=16;SG=4;SS=$SP");
    struct Case {
        const char16_t* base;
        const char16_t* changes;  // applied on top of the base
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Base=16;SG=4;SS=$SP", u"S=T;F=h", u".S<Footer=h>"},
        {u"", u"D=2;P=+", u".2P"},
        {u"D=3", u"D=-1", u""},
        {u"", u"", u""},
        {u"", u"M=-2;L=8", u".M-2L8"},
        {u"", u"S=T;SG=3:2", u".S3:2"},
        {u"", u"S=T;SG=", u".S<SeparatorGrouping=>"},
        {u"", u"SG=3:2", u"<SeparatorGrouping=3:2>"},
        {u"S=T", u"S=F", u"<Separator=F>"},
        {u"", u"D=0;M=3;S=T;SG=3:0;P=+;L=6", u".0M3S3:0PL6"},
        {u"", u"Base=16s", u"<Base=16s>"},
        {u"Base=16s", u"Base=16", u"<Base=16>"},
        {u"", u"DS=,;SS=$SP", u"<DecimalSymbol=,;SeparatorSymbol=$SP>"},
        {u"", u"P=pos;N=neg;NF=3;DZ=F",
         u"<PositiveSign=pos;NegativeSign=neg;NegativeNumberFormat=3;DisplayLeadingZero=F>"},
        {u"", u"PS=$SP;H=a b;F=$SPkg", u"<PaddingSymbol=$SP;Header=a$SPb;Footer=$SPkg>"},
        {u"", u"QU=?;QB=***;QN=n/a", u"<QualityUncertain=?;QualityBad=***;QualityNA=n/a>"},
    };
    for (const Case& c : cases) {
        const NUMBERFORMAT base = Record(c.base);
        NUMBERFORMAT record = base;
        Apply(record, c.changes);
        String out = u"old";
        record.ToString(out, base);
        EXPECT_EQ(out.ToUtf8(), Utf8(c.expected)) << Utf8(c.changes);
    }
    String out;
    hex.ToString(out, hex);
    EXPECT_TRUE(out.IsEmpty());
}

// ---- Formatting.

struct FormatCase {
    const char16_t* keys;
    double value;
    int32_t decimals;
    const char* expected;
};

TEST(NumberFormatFormat, EdgeCasesTable) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const FormatCase cases[] = {
        // The default record ("@ANSI").
        {u"", 1234.5, -1, "1234.5"},
        {u"", -1234.5, -1, "-1234.5"},
        {u"", 0.0, -1, "0"},
        {u"", -0.0, 2, "0.00"},
        {u"", 1.0 / 3, -1, "0.33333333"},
        {u"", 2.0, -1, "2"},
        {u"", -1e-9, -1, "-0"},  // the sign is taken before rounding
        {u"D=3", 1.5, -1, "1.500"},
        {u"D=3", 1.5, 1, "1.5"},  // the argument wins over the record
        {u"D=3", 1.5, 0, "2"},
        // Grouping.
        {u"S=T;D=2", 1234567.891, -1, "1,234,567.89"},
        {u"S=T;D=2;SG=3:2", 1234567.891, -1, "12,34,567.89"},
        {u"S=T;D=2;SG=3:0", 1234567.891, -1, "1234,567.89"},
        {u"S=T", 123, -1, "123"},
        {u"S=T", -1234, -1, "-1,234"},
        {u"S=T;SG=", 1234567, -1, "1234567"},
        {u"S=T;SG=-1", 1234567, -1, "1234567"},  // a negative size ends the grouping
        {u"S=T;SG=1", 1234, -1, "1,2,3,4"},
        {u"S=F;SG=2", 1234, -1, "1234"},
        {u"DS=,;SS=.;S=T;D=2", 1234.5, -1, "1.234,50"},
        {u"DS=,", 0.25, -1, "0,25"},
        // Width and fill, grouped with the digits.
        {u"L=8", 42, -1, "00000042"},
        {u"L=8;S=T", 42, -1, "00,000,042"},
        {u"L=6;PS=*;S=T", 42, -1, "***,*42"},
        {u"L=2", 12345, -1, "12345"},
        {u"L=-3", 5, -1, "5"},
        {u"L=6;D=2", -1.5, -1, "-001.50"},
        // Bases.
        {u"Base=16;SG=4;SS=$SP;S=T", 65536.0, -1, "1 0000"},
        {u"Base=16", 43981, -1, "ABCD"},
        {u"Base=16s", 43981, -1, "abcd"},
        {u"Base=16", -255, -1, "-FF"},
        {u"Base=16", 255.9, 2, "FF"},
        {u"Base=16", 4294967295.0, -1, "FFFFFFFF"},
        {u"Base=16", 4294967296.0, -1, "0"},
        {u"Base=16", 1e300, -1, "0"},
        {u"Base=2", 5, -1, "101"},
        {u"Base=2;SG=4;SS=$SP;S=T", 255, -1, "1111 1111"},
        {u"Base=8", 8, -1, "10"},
        {u"Base=8;SG=4;SS=$SP;S=T", 4294967295.0, -1, "377 7777 7777"},
        // Sign layouts.
        {u"NF=0", -5, -1, "(5)"},
        {u"NF=0;P=+", 5, -1, "5"},
        {u"NF=1;P=+", 5, -1, "+5"},
        {u"NF=2", -5, -1, "- 5"},
        {u"NF=3", -5, -1, "5-"},
        {u"NF=4;P=+", 5, -1, "5 +"},
        {u"NF=4", 5, -1, "5"},
        {u"NF=7", -5, -1, "5"},
        {u"NF=-1", -5, -1, "5"},
        {u"N=neg;NF=2", -5, -1, "neg 5"},
        // Leading zero.
        {u"DZ=F;D=2", 0.5, -1, ".50"},
        {u"DZ=F;D=2", -0.004, -1, "-.00"},
        {u"DZ=F;D=2", 1.5, -1, "1.50"},
        {u"DZ=F;DS=,", 0.5, -1, ",5"},
        // Moving the decimal point.
        {u"M=3", 1.5, -1, "1500"},
        {u"M=-2", 1234, -1, "12.34"},
        {u"Base=16;M=1", 1, -1, "10"},
        {u"M=-2147483648", 5, -1, "0"},  // the widest moves stay inside 64-bit arithmetic
        {u"M=2147483647", 5, -1, "inf"},
        // Header and footer.
        {u"H=T=;F=$SPkg", 12, -1, "T=12 kg"},
        {u"H=[;F=];NF=0", -5, -1, "[(5)]"},
        // Very large and very small numbers, NaN and infinity.
        {u"", 1e20, 2, "100000000000000000000.00"},
        {u"S=T", 1e15, -1, "1,000,000,000,000,000"},
        {u"", 1e-300, -1, "0"},
        {u"", 5e-324, 2, "0.00"},
        {u"", 123456789.123456789, -1, "123456789.12345679"},
        {u"", inf, -1, "inf"},
        {u"", -inf, 2, "-inf"},
        {u"", nan, -1, "nan"},
        {u"", -nan, 2, "nan"},
        {u"Base=16", nan, -1, "0"},
        {u"S=T", inf, -1, "inf"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Text(Record(c.keys), c.value, c.decimals), c.expected) << Utf8(c.keys) << " " << c.value;
    }
    // A width from a format text is clamped: 2^31 - 1 once asked for 4 GiB of padding.
    EXPECT_EQ(Text(Record(u"L=2147483647;PS=*"), 5), std::string(4095, '*') + "5");
}

TEST(NumberFormatFormat, QualityTextsInTheirOrder) {
    struct Case {
        int32_t status;
        int32_t quality;
        bool noValue;
        const char16_t* keys;
        const char* expected;
    };
    const Case cases[] = {
        {2, 0, false, u"QU=?;QB=***;QN=n/a", "5"},
        {0, 0, false, u"QU=?;QB=***;QN=n/a", "?"},
        {0, 1, true, u"QU=?;QB=***;QN=n/a", "?"},  // the status comes first
        {1, 2, true, u"QU=?;QB=***;QN=n/a", "***"},
        {1, 2, false, u"QU=?;QB=$VALUE;QN=n/a", "?"},  // bad shows the value, quality goes on
        {1, 0, true, u"QU=?;QB=$VALUE;QN=n/a", "n/a"},
        {1, 0, false, u"QU=?;QB=$VALUE;QN=n/a", "5"},
        {2, 1, false, u"QU=?;QB=***;QN=n/a", "***"},
        {2, 1, false, u"QU=?;QB=$VALUE;QN=n/a", "5"},
        {2, 1, true, u"QU=?;QB=$VALUE;QN=n/a", "n/a"},
        {2, 2, true, u"QU=?;QB=***;QN=n/a", "?"},
        {2, 2, false, u"QB=***", ""},
        {2, 0, true, u"QU=?;QB=***;QN=n/a", "n/a"},
        {2, 0, true, u"H=<;F=>", ""},
        {2, 1, false, u"QB=***;H=<;F=>", "***"},  // no header or footer round a quality text
        {9, 0, false, u"QU=?;QB=***;QN=n/a", "5"},
    };
    for (const Case& c : cases) {
        String out = u"old";
        Record(c.keys).Format(out, c.quality, c.noValue, 5, c.status, -1);
        EXPECT_EQ(out.ToUtf8(), c.expected) << c.status << "/" << c.quality << "/" << c.noValue << " " << Utf8(c.keys);
    }
}

TEST(NumberFormatFormat, FixedPointAgreesWithPrintf) {
    const double values[] = {0.125, 2.345, 2.5, 0.5, 1.005, 9.995, 1e300, 1.7976931348623157e308, 1e-300, 5e-324,
                             123456.789, 0.1 + 0.2, 1e22, 4.35, 0.045,
                             // Whole numbers of a last decimal place, up to and past 2^52 units.
                             10034.5, 0.1, 1e-8, 4503599627370495.0, 450359962737049.5, 45035996273704.96,
                             4503599627370497.0, 9007199254740993.0};
    const NUMBERFORMAT record;
    for (const double value : values) {
        for (const int decimals : {0, 1, 2, 3, 8, 17, 40, 80}) {
            std::vector<char> expected(400 + decimals);
            std::snprintf(expected.data(), expected.size(), "%.*f", decimals, value);
            EXPECT_EQ(Text(record, value, decimals), expected.data()) << value << " " << decimals;
        }
    }
}

TEST(NumberFormatFormat, ResultsIgnoreTheProcessLocale) {
    const NUMBERFORMAT grouped = Record(u"S=T;D=2");
    int32_t status = -1;
    std::string text;
    std::string shortest;
    double parsed = 0;
    String fixed;
    String rounded;
    {
        const testsupport::ScopedLocale german(LC_ALL, "de_DE.UTF-8");
        ASSERT_TRUE(german.ok()) << "the de_DE.UTF-8 locale is not installed";
        text = Text(grouped, 1234567.891);
        shortest = Text(NUMBERFORMAT(), 0.5);
        parsed = CQGlobal::ParseNumberText(grouped, u"1,234.5", status);
        CQGlobal::FormatDoubleFixed(fixed, 2.5, 3);
        CQGlobal::FormatRoundedNumber(rounded, 2.345, 0, 2, CQGlobal::kRoundHalfUp);
    }

    EXPECT_EQ(text, "1,234,567.89");
    EXPECT_EQ(shortest, "0.5");
    EXPECT_EQ(parsed, 1234.5);
    EXPECT_EQ(fixed, u"2.500");
    EXPECT_EQ(rounded, u"2.35");
}

// ---- Parsing.

TEST(NumberFormatParse, ReadsWhatFormatWrites) {
    struct Case {
        const char16_t* keys;
        const char16_t* text;
        double value;
        int32_t status;
    };
    const Case cases[] = {
        {u"NF=0", u"(12.5)", -12.5, 0},
        {u"NF=0", u" (12.5) ", -12.5, 0},
        {u"NF=1", u"-12.5", -12.5, 0},
        {u"NF=2", u"- 12.5", -12.5, 0},
        {u"NF=3", u"12.5-", -12.5, 0},
        {u"NF=4", u"12.5 -", -12.5, 0},
        {u"NF=3", u"12.5", 12.5, 0},
        {u"NF=7", u"(12.5)", 0, 0},  // no sign is recognised; the text reads as no number
        {u"H=T=;F=h", u"T=12h", 12, 0},
        {u"H=T=;F=h", u"12", 12, 0},
        {u"H=T=;F=h", u"T=h", 0, 2},
        {u"", u"", 0, 2},
        {u"", u"   ", 0, 2},
        {u"", u"abc", 0, 0},
        {u"", u"()", 0, 0},
        {u"NF=0", u"()", 0, 2},
        {u"S=T", u"1,234,567.5", 1234567.5, 0},
        {u"DS=,;SS=$SP", u"1 234,5", 1234.5, 0},
        {u"M=3", u"1500", 1.5, 0},
        {u"L=6;PS=*", u"****42", 42, 0},
        {u"L=6", u"000042", 42, 0},
        {u"Base=16", u"FF", 255, 0},
        {u"Base=16", u"ff", 255, 0},
        {u"Base=16", u"-FF", -255, 0},
        {u"Base=16;SG=4;SS=$SP", u"1 0000", 65536, 0},
        {u"Base=16", u"1FFFFFFFF", 4294967295.0, 0},
        {u"Base=2", u"101", 5, 0},
        {u"Base=8", u"17", 15, 0},
        {u"Base=16;M=1", u"10", 1, 0},
        {u"M=-2147483648", u"1", HUGE_VAL, 0},  // -M overflowed 32 bits
        {u"M=2147483647", u"1", 0, 0},
        {u"", u"1e3x", 1000, 0},
    };
    for (const Case& c : cases) {
        int32_t status = -1;
        const double value = CQGlobal::ParseNumberText(Record(c.keys), c.text, status);
        EXPECT_EQ(value, c.value) << Utf8(c.keys) << " [" << Utf8(c.text) << "]";
        EXPECT_EQ(status, c.status) << Utf8(c.keys) << " [" << Utf8(c.text) << "]";
    }
}

// ---- Decimal rounding.

TEST(NumberFormatRounding, DecimalTextRounding) {
    struct Case {
        double value;
        int32_t shift;
        int32_t decimals;
        int32_t mode;
        const char* expected;
    };
    const Case cases[] = {
        {2.345, 0, 2, 0, "2.35"},
        {2.345, 0, 2, 1, "2.34"},
        {2.345, 0, 2, 2, "2.35"},
        {2.3401, 0, 2, 2, "2.35"},
        {2.3400, 0, 2, 2, "2.34"},
        {2.3449, 0, 2, 0, "2.34"},
        {2.349, 0, 2, 7, "2.34"},  // any other mode truncates
        {2.5, 0, 0, 0, "3"},
        {2.4, 0, 0, 2, "3"},
        {9.995, 0, 2, 0, "10.00"},
        {99.5, 0, 0, 0, "100"},
        {1.2, 0, 4, 0, "1.2000"},
        {2, 0, 2, 0, "2.00"},
        {2, 0, 0, 0, "2"},
        {1.5, 2, -1, 0, "150"},
        {1.5, -2, -1, 0, "0.015"},
        {0.0015, 5, -1, 0, "150"},
        {0.0015, 2, -1, 0, "0.15"},
        {1234, -2, 1, 0, "12.3"},
        {1234, -2, 1, 2, "12.4"},
        {123.456, -2, 2, 0, "1.23"},
        {0, 3, -1, 0, "0"},
        {-2.345, 0, 2, 0, "-2.35"},
        {-2.345, 0, 2, 1, "-2.34"},
        {-0.001, 0, 2, 1, "-0.00"},
        {-1.5, 0, -1, 0, "-1.5"},
        {-1e-9, 0, -1, 0, "0"},
        {1e20, 0, 2, 0, "100000000000000000000.00"},
        {std::numeric_limits<double>::infinity(), 0, 2, 0, "inf"},
        {std::numeric_limits<double>::quiet_NaN(), 2, 2, 0, "nan"},
    };
    for (const Case& c : cases) {
        String out;
        CQGlobal::FormatRoundedNumber(out, c.value, c.shift, c.decimals, c.mode);
        EXPECT_EQ(out.ToUtf8(), c.expected)
            << c.value << " shift " << c.shift << " decimals " << c.decimals << " mode " << c.mode;
    }

    String digits;
    bool negative = false;
    CQGlobal::FormatRoundedDigits(digits, negative, -9.995, 0, 2, CQGlobal::kRoundHalfUp);
    EXPECT_EQ(digits, u"10.00");
    EXPECT_TRUE(negative);
}

TEST(NumberFormatRounding, RoundDoubleAndFixedText) {
    EXPECT_DOUBLE_EQ(CQGlobal::RoundDouble(-2.345, 0, 2, CQGlobal::kRoundHalfUp), -2.35);
    EXPECT_DOUBLE_EQ(CQGlobal::RoundDouble(2.345, 0, 2, CQGlobal::kRoundTruncate), 2.34);
    EXPECT_DOUBLE_EQ(CQGlobal::RoundDouble(1.5, 2, -1, CQGlobal::kRoundHalfUp), 150);
    EXPECT_EQ(CQGlobal::RoundDouble(2.345678, 0, -1, CQGlobal::kRoundHalfUp), 2.345678);  // unchanged

    String out;
    CQGlobal::FormatDoubleFixed(out, -1.5, -1);
    EXPECT_EQ(out, u"-1.5");
    CQGlobal::FormatDoubleFixed(out, -1.5, 3);
    EXPECT_EQ(out, u"-1.500");
    CQGlobal::FormatDoubleFixed(out, 2.5, 0);
    EXPECT_EQ(out, u"2");  // as printf rounds the binary value
}

}  // namespace
