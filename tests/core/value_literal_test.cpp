// Value literals: the writer over every kind and shape, the reader over valid, ragged and invalid
// lists, the element reader's quirks, the literal test, round trips, integer ranges, nesting
// limits, and a random-input loop that reads from exact-size buffers so that the sanitizer sees
// any read past the end of a short or unterminated literal.
#include "core/value.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "value_test_support.h"

namespace {

using platform::String;
using value_test::Counting;
using value_test::Numbers;
using value_test::Utc;
using Escape = CNValue::LiteralEscape;
using Kind = CNValue::Kind;

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

CNValue Parsed(std::u16string_view text, Escape escape = Escape::Plain) {
    CNValue v;
    v.ParseLiteral(text, escape);
    return v;
}

std::string Literal(const CNValue& v, Escape escape = Escape::Plain) { return Utf8(v.ToLiteral(escape)); }

TEST(ValueLiteralWriter, KindsAndShapes) {
    value_test::FixedZone zone;
    value_test::Tracked object;
    CNValue mixed;
    mixed.SetArraySize(3);
    mixed.SetNumberAt(1, 0);
    mixed.SetStringAt(u"x", 1);
    CNValue object1;
    object1.SetObject(&object);
    const uint32_t twoByOne[2] = {2, 1};
    CNValue pair;
    pair.SetDimensions(2, twoByOne);
    pair.SetNumberAt(1, 0);
    pair.SetNumberAt(2, 1);

    const std::pair<CNValue, std::string> cases[] = {
        {CNValue(), "#NOTHING#"},
        {CNValue(3.0), "3"},
        {CNValue(2.5), "2.5"},
        {CNValue(-7.0), "-7"},
        {CNValue(1e6), "1000000"},
        {CNValue(1.0 / 3.0), "0.33333333"},
        {CNValue(1e20), "100000000000000000000"},  // past the 64-bit integers
        {CNValue(CNValue::ELEMENT()), "#N/A#"},
        {CNValue(true), "T"},
        {CNValue(false), "F"},
        {CNValue(u"abc"), "\"abc\""},
        {CNValue(platform::FileTime{Utc(2024, 5, 17, 1)}), "#2024/05/17 10:00:00#"},
        {CNValue(platform::FileTime{Utc(2024, 5, 17, 1, 0, 0, 5)}), "#2024/05/17 10:00:00.5#"},
        {object1, Utf8(CQGlobal::PointerToTag(&object))},
        {mixed, "c(1,\"x\",#N/A#)"},
        {Numbers({1, 2}), "c(1,2)"},
        {Counting({2, 3}), "c(c(0,1,2),c(3,4,5))"},
        {Counting({2, 2, 2}), "c(c(c(0,1),c(2,3)),c(c(4,5),c(6,7)))"},
        {pair, "c(1,2)"},  // sizes 2 and 1 write like a pair
        {Counting({3, 0}), "c(,,)"},
        {Counting({0, 3}), "c()"},
    };
    for (const auto& [value, literal] : cases) EXPECT_EQ(Literal(value), literal);

    CNValue tricky(u"a\"b\\c\n\t");
    EXPECT_EQ(Literal(tricky, Escape::Escaped), "\"a\\\"b\\\\c\\n\\t\"");
    EXPECT_EQ(Literal(tricky, Escape::Plain), "\"a\"b\\c\n\t\"");
}

struct ReadCase {
    const char16_t* text;
    Escape escape;
    const char* literal;  // what the value read writes back (escaped)
    uint16_t dims;
};

TEST(ValueLiteralReader, ListsValidRaggedAndInvalid) {
    const ReadCase cases[] = {
        {u"#NOTHING#", Escape::Plain, "#NOTHING#", 0},
        {u"c()", Escape::Plain, "#NOTHING#", 0},
        {u"c(1, 2 ,3)", Escape::Plain, "c(1,2,3)", 1},
        {u" c(1,2)", Escape::Plain, "c(1,2)", 1},
        {u"c( c(1,2) , c(3,4) )", Escape::Plain, "c(c(1,2),c(3,4))", 2},
        {u"c(3)", Escape::Plain, "3", 1},
        {u"c(\"a,b\",#N/A#,T,-2.5)", Escape::Plain, "c(\"a,b\",#N/A#,T,-2.5)", 1},
        // Only the last list of each level sets its size: this ragged text still fits 3 x 2.
        {u"c(c(1,2,3),c(4),c(5,6))", Escape::Plain, "c(c(1,2),c(3,4),c(5,6))", 2},
        {u"c(c(1,2),c(3,4,5))", Escape::Plain, "#NOTHING#", 0},  // 2 x 3 sizes, five elements
        {u"c(c(1,2),c(c(3)))", Escape::Plain, "#NOTHING#", 0},   // deeper than the leading run
        {u"c(1,c(2,3))", Escape::Plain, "#NOTHING#", 0},         // "c(2" is an element; one ")" too many
        {u"c(1,2))", Escape::Plain, "#NOTHING#", 0},
        {u"c(1,2", Escape::Plain, "#NOTHING#", 0},
        {u"c(1,2) 3", Escape::Plain, "#NOTHING#", 0},  // an element outside every list
        {u"c(\"abc", Escape::Plain, "#NOTHING#", 0},   // unterminated string
        {u"c(#2024/01/01", Escape::Plain, "#NOTHING#", 0},
        {u"c(\"abc\\", Escape::Escaped, "#NOTHING#", 0},  // a backslash at the very end
        {u"c(", Escape::Plain, "#NOTHING#", 0},
        {u"c(c(", Escape::Plain, "#NOTHING#", 0},
        // With unescape an escaped quote stays in the string; without, it ends it.
        {u"c(\"a\\\"b\",1)", Escape::Escaped, "c(\"a\\\"b\",1)", 1},
        {u"c(\"a\\\"b\",1)", Escape::Plain, "c(\"a\\\\\",0,1)", 1},  // b" reads as a number
        // A list entry that is itself a list at the wrong level still counts.
        {u"c(c(1),2)", Escape::Plain, "c(1,2)", 2},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        const CNValue v = Parsed(c.text, c.escape);
        EXPECT_EQ(Literal(v, Escape::Escaped), c.literal);
        EXPECT_EQ(v.GetDimensionCount(), c.dims);
    }
}

TEST(ValueLiteralReader, ElementQuirks) {
    value_test::FixedZone zone;
    struct Case {
        const char16_t* text;
        Escape escape;
        Kind kind;
        const char* display;
    };
    const Case cases[] = {
        {u"TRUE", Escape::Plain, Kind::Bool, "T"},
        {u"FALSE", Escape::Plain, Kind::Bool, "F"},
        {u"Tokyo", Escape::Plain, Kind::Bool, "T"},  // any text beginning with T
        {u"Fx", Escape::Plain, Kind::Bool, "F"},
        {u"true", Escape::Plain, Kind::None, "N/A"},  // small letters are not read
        {u"abc", Escape::Plain, Kind::Number, "0"},   // a hexadecimal digit first
        {u"0x10", Escape::Plain, Kind::Number, "16"},
        {u"1,234", Escape::Plain, Kind::Number, "1234"},
        {u"-3", Escape::Plain, Kind::Number, "-3"},
        {u" 5", Escape::Plain, Kind::None, "N/A"},  // a leading blank
        {u".5", Escape::Plain, Kind::None, "N/A"},
        {u"+1", Escape::Plain, Kind::None, "N/A"},
        {u"", Escape::Plain, Kind::None, "N/A"},
        {u"\"a\\nb\"", Escape::Escaped, Kind::String, "a\nb"},
        {u"\"a\\nb\"", Escape::Plain, Kind::String, "a\\nb"},
        {u"\"abc", Escape::Plain, Kind::String, "ab"},  // the last character goes, whatever it is
        {u"\"", Escape::Plain, Kind::String, ""},       // a lone quote is the empty string
        {u"\"", Escape::Escaped, Kind::String, ""},
        {u"\"a\\\"", Escape::Escaped, Kind::String, "a"},  // a trailing lone backslash adds nothing
        {u"#N/A#", Escape::Plain, Kind::None, "N/A"},
        {u"#2024/05/17 10:00:00#", Escape::Plain, Kind::Time, "#2024/05/17 10:00:00#"},
        {u"#x#", Escape::Plain, Kind::Time, "#1601/01/01 09:00:00#"},  // no date-time: time 0
        {u"#", Escape::Plain, Kind::Time, "#1601/01/01 09:00:00#"},
        {u"#2024/05/17", Escape::Plain, Kind::None, "N/A"},  // no closing #
        {u"#&00000000#", Escape::Plain, Kind::Object, "#&00000000#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        const CNValue v = Parsed(c.text, c.escape);
        ASSERT_EQ(v.GetElementCount(), 1u);
        EXPECT_EQ(v.GetKindAt(0), c.kind);
        EXPECT_EQ(Utf8(v.GetText(0)), c.display);
    }
}

TEST(ValueLiteralReader, ObjectTagsResolveThroughTheRegistry) {
    auto* object = new value_test::Tracked;
    CNValue v;
    v.SetObject(object);
    const String literal = v.ToLiteral(Escape::Plain);
    EXPECT_EQ(Parsed(literal).GetObject(0), object);
    object->Release();
    const CNValue stale = Parsed(literal);
    EXPECT_TRUE(stale.IsObjectAt(0));
    EXPECT_EQ(stale.GetObject(0), nullptr);
}

TEST(ValueLiteral, RoundTripsKeepShapeAndKinds) {
    value_test::FixedZone zone;
    CNValue table = Counting({2, 3});
    table.SetStringAt(u"with \"quotes\" and \\", 1);
    table.SetBoolAt(0, 2);
    table.SetTimeAt(Utc(2030, 1, 2, 3, 4, 5, 678), 3);
    table.ClearAt(4);
    table.SetNumberAt(-0.125, 5);
    const CNValue values[] = {table, Counting({2, 2, 3}), Numbers({1.5, -2, 1e-3}), CNValue(u""), CNValue(7.0)};
    for (const CNValue& value : values) {
        SCOPED_TRACE(Literal(value, Escape::Escaped));
        const CNValue back = Parsed(value.ToLiteral(Escape::Escaped), Escape::Escaped);
        EXPECT_TRUE(back.IsSameShape(value));
        EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, back, value));
    }
    // A last dimension of size 1 is dropped, and a value without elements comes back empty.
    const CNValue column = Parsed(Counting({3, 1}).ToLiteral(Escape::Plain));
    EXPECT_EQ(column.GetDimensionCount(), 1);
    EXPECT_EQ(column.GetElementCount(), 3u);
    EXPECT_TRUE(Parsed(Counting({3, 0}).ToLiteral(Escape::Plain)).IsEmpty());
    // Numbers come back rounded to eight decimals.
    EXPECT_EQ(Parsed(CNValue(1.0 / 3.0).ToLiteral(Escape::Plain)).GetNumber(0), 0.33333333);
}

TEST(ValueLiteral, LiteralTest) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"true", true},
        {u"FaLsE", true},
        {u"T", true},
        {u"F", true},
        {u"Tx", false},
        {u"Fx", true},
        {u"-1", true},
        {u"9", true},
        {u"\"x", true},
        {u"x", false},
        {u".5", false},
        {u"", false},
        {u"#N/A#", true},
        {u"#NOTHING#", true},
        {u"#&0000000A#", true},
        {u"#&0000000G#", false},
        {u"#2024/05/17#", true},
        {u"#2024/05/17 10:00:00.5#", true},
        {u"#x#", false},
        {u"#abc", false},
        {u"#", false},
        {u"##", false},
    };
    for (const auto& [text, literal] : cases) EXPECT_EQ(CNValue::IsValueLiteral(text), literal) << Utf8(text);
}

TEST(ValueLiteral, IntegerRanges) {
    CNValue v(1.0);
    EXPECT_TRUE(v.SetIntegerRange(3, 1));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_TRUE(v.SetIntegerRange(-1, 1));
    EXPECT_EQ(Literal(v), "c(-1,0,1)");
    EXPECT_TRUE(v.SetIntegerRange(5, 5));
    EXPECT_EQ(v.GetDimensionCount(), 1);
    EXPECT_EQ(Literal(v), "5");
    // Built directly, the same as reading the list literal; no wrap at the 32-bit limit.
    EXPECT_TRUE(v.SetIntegerRange(INT32_MAX - 2, INT32_MAX));
    EXPECT_EQ(Literal(v), "c(2147483645,2147483646,2147483647)");
    CNValue viaText = Parsed(u"c(2147483645,2147483646,2147483647)");
    EXPECT_TRUE(viaText.IsSameShape(v));
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, viaText, v));
    EXPECT_TRUE(v.SetIntegerRange(INT32_MIN, INT32_MIN + 1));
    EXPECT_EQ(v.GetNumber(0), -2147483648.0);
    // More numbers than the element cap allows.
    EXPECT_FALSE(v.SetIntegerRange(INT32_MIN, INT32_MAX));
    EXPECT_TRUE(v.IsEmpty());
}

TEST(ValueLiteral, NestingIsCappedAndNeverRecurses) {
    auto nested = [](uint32_t levels) {
        std::u16string text;
        for (uint32_t i = 0; i < levels; ++i) text += u"c(";
        text += u"1";
        text.append(levels, u')');
        return text;
    };
    const CNValue deepest = Parsed(nested(CNValue::kMaxLiteralDepth));
    EXPECT_EQ(deepest.GetDimensionCount(), CNValue::kMaxLiteralDepth);
    EXPECT_EQ(deepest.GetElementCount(), 1u);
    // Written back without recursion: the last dimension of size 1 drops out.
    EXPECT_EQ(deepest.ToLiteral(Escape::Plain).str(), nested(CNValue::kMaxLiteralDepth - 1));
    EXPECT_TRUE(Parsed(nested(CNValue::kMaxLiteralDepth + 1)).IsEmpty());
    EXPECT_EQ(Parsed(nested(CNValue::kMaxLiteralDepth + 1)).GetDimensionCount(), 0);
}

// Reads every input from a heap buffer of exactly its length, so that a read past the end is
// a sanitizer error rather than a look at the next byte of a longer string.
CNValue ParseExact(const std::u16string& text, Escape escape) {
    std::unique_ptr<char16_t[]> buffer(new char16_t[text.size() + 1]);
    std::copy(text.begin(), text.end(), buffer.get());
    CNValue v;
    v.ParseLiteral(std::u16string_view(buffer.get(), text.size()), escape);
    CNValue::IsValueLiteral(std::u16string_view(buffer.get(), text.size()));
    return v;
}

TEST(ValueLiteral, RandomAndCutOffInputsStayInBounds) {
    value_test::FixedZone zone;
    // Every prefix of literals that hold each kind of token.
    const std::u16string seeds[] = {
        u"c(c(1,\"a\\\"b\",#2024/05/17 10:00:00.5#),c(T,#&00000001#,#N/A#))",
        u"c( \"x\\\\\" , -1.5e3 ,0x1F)",
        u"\"\\",
    };
    for (const std::u16string& seed : seeds) {
        for (size_t n = 0; n <= seed.size(); ++n) {
            ParseExact(seed.substr(0, n), Escape::Escaped);
            ParseExact(seed.substr(0, n), Escape::Plain);
        }
    }
    // Random texts over the characters the reader treats specially.
    const char16_t alphabet[] = u"c(),\"#\\-1a9TF& N/A:.x ";
    std::mt19937 random(20240517);
    std::uniform_int_distribution<size_t> pick(0, sizeof(alphabet) / sizeof(alphabet[0]) - 2);
    std::uniform_int_distribution<size_t> length(0, 40);
    for (int round = 0; round < 4000; ++round) {
        std::u16string text;
        const size_t n = length(random);
        for (size_t i = 0; i < n; ++i) text += alphabet[pick(random)];
        const Escape escape = round % 2 ? Escape::Escaped : Escape::Plain;
        const CNValue v = ParseExact(text, escape);
        // Whatever was read writes a literal that reads back to the same count.
        const CNValue back = Parsed(v.ToLiteral(Escape::Escaped), Escape::Escaped);
        ASSERT_EQ(back.GetElementCount(), v.GetElementCount()) << Utf8(text);
    }
}

}  // namespace
