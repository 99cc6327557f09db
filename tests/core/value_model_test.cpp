// The value model: the conversion matrix of every element kind, shapes with their overflow and
// cap checks, what the setters reset, copying against assignment, element access past the end,
// iteration, whole-value kind conversion and object elements as weak handles.
#include "core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "value_test_support.h"

namespace {

using platform::String;
using value_test::Counting;
using value_test::Numbers;
using value_test::Tracked;
using value_test::Utc;
using Element = CNValue::ELEMENT;
using Kind = CNValue::Kind;

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

// Lowers the element cap for one test and puts the default back.
class ScopedElementCap {
public:
    explicit ScopedElementCap(uint32_t cap) { CNValue::SetMaxElementCount(cap); }
    ~ScopedElementCap() { CNValue::SetMaxElementCount(0); }
};

// ---- The conversion matrix.

enum class Obj { Null, Live };

struct ConversionRow {
    const char* name;
    std::function<void(Element&)> make;
    int32_t toBool;
    double toNumber;  // NaN: expect NaN
    std::u16string toText;
    uint64_t toTime;
    Obj toObject;
};

TEST(ValueConversions, EveryKindToEveryKind) {
    value_test::FixedZone zone;
    Tracked* live = new Tracked;
    Tracked* gone = new Tracked;
    const uint32_t liveId = util::ObjectRegistry::GetId(live);
    const String liveTag = CQGlobal::PointerToTag(live);
    Element goneElement;
    goneElement.SetObject(gone);
    gone->Release();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const uint64_t may17 = Utc(2024, 5, 17, 1);  // 10:00 local

    const ConversionRow rows[] = {
        {"none", [](Element&) {}, 0, 0.0, u"N/A", 0, Obj::Null},
        {"bool true", [](Element& e) { e.SetBool(1); }, 1, 1.0, u"T", 0, Obj::Null},
        {"bool keeps any integer", [](Element& e) { e.SetBool(5); }, 5, 1.0, u"T", 0, Obj::Null},
        {"bool false", [](Element& e) { e.SetBool(0); }, 0, 0.0, u"F", 0, Obj::Null},
        {"number", [](Element& e) { e.SetNumber(2.5); }, 1, 2.5, u"2.5", 2, Obj::Null},
        {"number zero", [](Element& e) { e.SetNumber(0.0); }, 0, 0.0, u"0", 0, Obj::Null},
        {"negative number truncates toward zero", [](Element& e) { e.SetNumber(-1.9); }, 1, -1.9, u"-1.9",
         static_cast<uint64_t>(-1), Obj::Null},
        {"tiny number shows as 0", [](Element& e) { e.SetNumber(1e-9); }, 1, 1e-9, u"0", 0, Obj::Null},
        {"NaN is true", [nan](Element& e) { e.SetNumber(nan); }, 1, nan, CQGlobal::DoubleToString(nan).str(),
         static_cast<uint64_t>(INT64_MIN), Obj::Null},
        {"number holding an object id", [liveId](Element& e) { e.SetNumber(liveId); }, 1, double(liveId),
         CQGlobal::DoubleToString(liveId).str(), liveId, Obj::Live},
        {"string with grouping", [](Element& e) { e.SetString(u"1,234.5"); }, 1, 1234.5, u"1,234.5", 0, Obj::Null},
        {"string hexadecimal", [](Element& e) { e.SetString(u"0x1F"); }, 1, 31.0, u"0x1F", 0, Obj::Null},
        {"string true", [](Element& e) { e.SetString(u"true"); }, 1, 1.0, u"true", 0, Obj::Null},
        {"string F", [](Element& e) { e.SetString(u"F"); }, 0, 0.0, u"F", 0, Obj::Null},
        {"string 0.0", [](Element& e) { e.SetString(u"0.0"); }, 0, 0.0, u"0.0", 0, Obj::Null},
        {"string yes reads as 0", [](Element& e) { e.SetString(u"yes"); }, 0, 0.0, u"yes", 0, Obj::Null},
        {"string abc", [](Element& e) { e.SetString(u"abc"); }, 0, 0.0, u"abc", 0, Obj::Null},
        {"string 2", [](Element& e) { e.SetString(u"2"); }, 1, 2.0, u"2", 0, Obj::Null},
        {"empty string", [](Element& e) { e.SetString(u""); }, 0, 0.0, u"", 0, Obj::Null},
        {"string date literal", [](Element& e) { e.SetString(u"#2024/05/17 10:00:00#"); }, 0, 0.0,
         u"#2024/05/17 10:00:00#", may17, Obj::Null},
        {"string date without marks", [](Element& e) { e.SetString(u"2024/05/17 10:00:00.250"); }, 1, 2024.0,
         u"2024/05/17 10:00:00.250", may17 + 2'500'000, Obj::Null},
        {"string object tag", [&liveTag](Element& e) { e.SetString(liveTag); }, 0, 0.0, liveTag.str(), 0, Obj::Live},
        {"string tag without closing #", [&liveTag](Element& e) { e.SetString(liveTag.Left(10)); }, 0, 0.0,
         liveTag.Left(10).str(), 0, Obj::Null},
        {"time", [may17](Element& e) { e.SetTime(may17); }, 1, double(may17), u"#2024/05/17 10:00:00#", may17,
         Obj::Null},
        {"time with 5 ms", [may17](Element& e) { e.SetTime(may17 + 50'000); }, 1, double(may17 + 50'000),
         u"#2024/05/17 10:00:00.5#", may17 + 50'000, Obj::Null},
        {"time 0", [](Element& e) { e.SetTime(0); }, 0, 0.0, u"#1601/01/01 09:00:00#", 0, Obj::Null},
        // Time is true only when both 32-bit halves are non-zero.
        {"time low half zero", [](Element& e) { e.SetTime(0x1'0000'0000ULL); }, 0, 4294967296.0,
         CQGlobal::FormatFileTimeLiteral(0x1'0000'0000ULL).str(), 0x1'0000'0000ULL, Obj::Null},
        {"time high half zero", [](Element& e) { e.SetTime(0xFFFF'FFFFULL); }, 0, 4294967295.0,
         CQGlobal::FormatFileTimeLiteral(0xFFFF'FFFFULL).str(), 0xFFFF'FFFFULL, Obj::Null},
        {"time both halves set", [](Element& e) { e.SetTime(0x1'0000'0001ULL); }, 1, 4294967297.0,
         CQGlobal::FormatFileTimeLiteral(0x1'0000'0001ULL).str(), 0x1'0000'0001ULL, Obj::Null},
        {"live object", [live](Element& e) { e.SetObject(live); }, 1, double(liveId), liveTag.str(), 0, Obj::Live},
        {"destroyed object is null", [&goneElement](Element& e) { e = goneElement; }, 0, 0.0, u"#&00000000#", 0,
         Obj::Null},
        {"null object", [](Element& e) { e.SetObject(nullptr); }, 0, 0.0, u"#&00000000#", 0, Obj::Null},
    };
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(row.name);
        Element e;
        row.make(e);
        CNValue v(e);
        EXPECT_EQ(v.GetBool(0), row.toBool);
        EXPECT_EQ(e.ToBool(), row.toBool);
        if (std::isnan(row.toNumber)) {
            EXPECT_TRUE(std::isnan(v.GetNumber(0)));
        } else {
            EXPECT_EQ(v.GetNumber(0), row.toNumber);
        }
        EXPECT_EQ(Utf8(v.GetText(0)), Utf8(row.toText));
        EXPECT_EQ(v.GetTime(0), row.toTime);
        EXPECT_EQ(v.GetObject(0), row.toObject == Obj::Live ? live : nullptr);
    }
    live->Release();
}

TEST(ValueConversions, TextOrEmptyAndTypeNames) {
    CNValue v;
    EXPECT_EQ(v.GetTypeName(0), u"uncertain");
    v.SetArraySize(6);
    v.SetBoolAt(1, 1);
    v.SetNumberAt(1, 2);
    v.SetStringAt(u"s", 3);
    v.SetTimeAt(1, 4);
    v.SetObjectAt(nullptr, 5);
    const std::u16string_view names[] = {u"uncertain", u"bool", u"number", u"string", u"time", u"object"};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(v.GetTypeName(i), names[i]) << i;
    EXPECT_EQ(v.GetTypeName(6), u"uncertain");
    EXPECT_EQ(v.GetText(0).view(), u"N/A");
    EXPECT_EQ(v.GetTextOrEmpty(0).view(), u"");
    EXPECT_EQ(v.GetTextOrEmpty(1).view(), u"T");
    EXPECT_TRUE(v.IsNoneAt(0) && v.IsBoolAt(1) && v.IsNumberAt(2) && v.IsStringAt(3) && v.IsTimeAt(4) &&
                v.IsObjectAt(5));
    EXPECT_FALSE(v.IsNoneAt(6));
}

TEST(ValueConversions, TextsReadAsNumbersAsTheTextReaderReadsThem) {
    // Texts that read as 0 without a parse beside their near misses that do not.
    const std::u16string_view texts[] = {
        u"",     u" ",    u",",   u" ,\t,", u"item",   u";",      u"x1",    u"(1)",    u"_5",       u"\u00A05",
        u"i",    u"in",   u"it",  u"inf",   u"i,nf",   u"I,N,F",  u" inf",  u"-inf",   u"Infinity", u"n",
        u"na",   u"nb",   u"nan", u"n,a,n", u"NaN(1)", u"\vnan",  u"n an",  u"i nf",   u"T",        u"t",
        u"TRUE", u"true", u"tx",  u"F",     u"false",  u"5",      u" ,5",   u", 5",    u",,-2.5",   u"+1",
        u".5",   u"-",    u"+",   u".",     u"0x1F",   u", 0x10", u"1,000", u"\t\n12", u"1e3",      u"\u0661",
    };
    for (const std::u16string_view text : texts) {
        SCOPED_TRACE(Utf8(text));
        const double expected = CQGlobal::TextToDouble(text);
        const double read = CNValue(text).GetNumber(0);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            EXPECT_EQ(read, expected);
            EXPECT_EQ(std::signbit(read), std::signbit(expected));
        }
    }
}

TEST(ValueConversions, ElementEquality) {
    Element a, b;
    EXPECT_TRUE(a == b);  // none equals none
    a.SetNumber(std::nan(""));
    b.SetNumber(std::nan(""));
    EXPECT_TRUE(a != b);  // NaN equals nothing
    a.SetString(u"abc");
    b.SetString(u"ABC");
    EXPECT_FALSE(a == b);  // case counts
    b.SetString(u"abc");
    EXPECT_TRUE(a == b);
    b.SetNumber(0);
    EXPECT_FALSE(a == b);  // kinds must match
    a.SetBool(2);
    b.SetBool(1);
    EXPECT_FALSE(a == b);  // bools compare the stored integer
    a.SetTime(7);
    b.SetTime(7);
    EXPECT_TRUE(a == b);
}

// ---- Shapes.

TEST(ValueShape, NewValueIsEmptyAndUncertain) {
    CNValue v;
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_EQ(v.GetDimensionCount(), 0);
    EXPECT_EQ(v.GetQuality(), CNValue::kQualityUncertain);
    EXPECT_EQ(v.GetQualityName(), u"UNCERTAIN");
    EXPECT_EQ(v.GetTimestamp(), 0u);
    EXPECT_FALSE(v.IsMapValue());
    EXPECT_FALSE(v.HasKeywordFlag());
    EXPECT_EQ(v.GetDimensionSize(0), 0u);
    EXPECT_EQ(v.GetFirstDimensionSize(), 0u);
    v.SetQuality(1);
    EXPECT_EQ(v.GetQualityName(), u"GOOD");
    v.SetQuality(0);
    EXPECT_EQ(v.GetQualityName(), u"BAD");
    v.SetQuality(7);
    EXPECT_EQ(v.GetQualityName(), u"UNCERTAIN");
}

TEST(ValueShape, DimensionRules) {
    struct Case {
        const char* name;
        std::vector<uint32_t> sizes;
        bool ok;
        uint16_t dims;
        uint32_t count;
    };
    const Case cases[] = {
        {"no dimensions", {}, true, 0, 0},
        {"one of size 0 is the empty value", {0}, true, 0, 0},
        {"one of size 1 is a scalar", {1}, true, 1, 1},
        {"one dimension", {5}, true, 1, 5},
        {"zero-size column keeps its dimensions", {3, 0}, true, 2, 0},
        {"zero size beside huge sizes", {0, 0xFFFFFFFFu, 0xFFFFFFFFu}, true, 3, 0},
        {"table", {3, 4}, true, 2, 12},
        {"product past 32 bits", {65536, 65536}, false, 0, 0},
        // 2^22 * 2^22 * 2^20 = 2^64: a naive 64-bit product wraps to 0 and would pass.
        {"product that wraps 64 bits", {1u << 22, 1u << 22, 1u << 20}, false, 0, 0},
        {"just past the default cap", {16384, 16385}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNValue v(2.0);
        v.SetQuality(CNValue::kQualityGood);
        EXPECT_EQ(v.SetDimensions(static_cast<uint16_t>(c.sizes.size()), c.sizes.data()), c.ok);
        EXPECT_EQ(v.GetDimensionCount(), c.dims);
        EXPECT_EQ(v.GetElementCount(), c.count);
        EXPECT_EQ(v.GetQuality(), CNValue::kQualityUncertain);
        for (uint32_t i = 0; i < v.GetElementCount(); ++i) ASSERT_TRUE(v.IsNoneAt(i));
        if (c.ok) {
            for (uint16_t d = 0; d < c.dims; ++d) EXPECT_EQ(v.GetDimensionSize(d), c.sizes[d]);
        }
    }
    CNValue v;
    EXPECT_TRUE(v.SetDimensions(1, nullptr));
    EXPECT_EQ(v.GetElementCount(), 1u);
    EXPECT_EQ(v.GetDimensionSize(0), 1u);  // no sizes stored, still 1
    EXPECT_FALSE(v.SetDimensions(2, nullptr));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_TRUE(v.SetArraySize(0));
    EXPECT_EQ(v.GetDimensionCount(), 0);
    const uint32_t many[5] = {1, 2, 1, 3, 1};  // more dimensions than are kept inline
    EXPECT_TRUE(v.SetDimensions(5, many));
    EXPECT_EQ(v.GetElementCount(), 6u);
    EXPECT_EQ(v.GetDimensionSize(3), 3u);
    EXPECT_EQ(v.GetDimensionSize(5), 0u);
}

TEST(ValueShape, ElementCapIsASetting) {
    ScopedElementCap cap(100);
    CNValue v;
    const uint32_t fits[2] = {10, 10};
    const uint32_t tooMany[2] = {10, 11};
    EXPECT_TRUE(v.SetDimensions(2, fits));
    EXPECT_FALSE(v.SetDimensions(2, tooMany));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_FALSE(v.SetArraySize(101));
    EXPECT_TRUE(v.SetArraySize(100));
}

TEST(ValueShape, ShapeQueries) {
    const CNValue table = Counting({3, 4});
    EXPECT_EQ(table.GetFirstDimensionSize(), 3u);
    EXPECT_EQ(table.GetDimensionSize(1), 4u);
    EXPECT_EQ(table.GetDimensionSize(5), 0u);
    EXPECT_EQ(Numbers({1, 2, 3}).GetFirstDimensionSize(), 3u);
    EXPECT_EQ(CNValue(1.0).GetFirstDimensionSize(), 1u);

    EXPECT_TRUE(table.IsSameShape(table));
    EXPECT_TRUE(table.IsSameShape(Counting({3, 4})));
    EXPECT_FALSE(table.IsSameShape(Counting({4, 3})));
    EXPECT_FALSE(Numbers({1, 2}).IsSameShape(Counting({2, 1})));
    EXPECT_TRUE(CNValue(1.0).IsSameShape(CNValue(u"x")));

    const uint32_t inside[2] = {2, 3};
    const uint32_t column[1] = {2};
    const uint32_t outside[2] = {3, 0};
    EXPECT_TRUE(table.CheckIndexes(2, inside));
    EXPECT_TRUE(table.CheckIndexes(1, column));  // the missing row index is 0
    EXPECT_FALSE(table.CheckIndexes(2, outside));
}

// ---- What setters reset, and copying.

TEST(ValueSetters, WholeValueSettersResetQualityTimestampAndMapBit) {
    Tracked object;
    Element text;
    text.SetString(u"t");
    const std::pair<const char*, std::function<void(CNValue&)>> setters[] = {
        {"SetBool", [](CNValue& v) { v.SetBool(1); }},
        {"SetNumber", [](CNValue& v) { v.SetNumber(5); }},
        {"SetString", [](CNValue& v) { v.SetString(u"s"); }},
        {"SetTime", [](CNValue& v) { v.SetTime(9); }},
        {"SetObject", [&object](CNValue& v) { v.SetObject(&object); }},
        {"SetElement", [&text](CNValue& v) { v.SetElement(text); }},
        {"SetArraySize", [](CNValue& v) { v.SetArraySize(3); }},
        {"ConvertTo", [](CNValue& v) { v.ConvertTo(Kind::String, 0); }},
        {"AssignNumber", [](CNValue& v) { v.AssignNumber(1); }},
        {"Clear", [](CNValue& v) { v.Clear(); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        CNValue v = Numbers({1, 2});
        v.SetQuality(CNValue::kQualityGood);
        v.SetTimestamp(123);
        v.SetMapValue(true);
        v.SetKeywordFlag(true);
        set(v);
        EXPECT_EQ(v.GetQuality(), CNValue::kQualityUncertain);
        EXPECT_EQ(v.GetTimestamp(), 0u);
        EXPECT_FALSE(v.IsMapValue());
        EXPECT_TRUE(v.HasKeywordFlag());  // the placeholder bit survives
    }
    CNValue v(1.0);
    v.SetQuality(CNValue::kQualityGood);
    v.SetTimestamp(5);
    v.SetNumberAt(2, 0);  // element setters touch only the element
    EXPECT_EQ(v.GetQuality(), CNValue::kQualityGood);
    EXPECT_EQ(v.GetTimestamp(), 5u);
    EXPECT_EQ(v.GetNumber(0), 2.0);
}

// A text set onto a value that holds one text already is written into that text's block where
// it fits: the value must be what a new text leaves, whatever the lengths, also from a part of
// its own text, and a copy sharing the old text keeps it.
TEST(ValueSetters, TextOntoOneTextLeavesWhatANewTextLeaves) {
    const std::u16string abc = u"abcdefghijklmnopqrstuvwxyz";
    struct Case {
        const char* name;
        std::u16string old;
        // The new text: a part of the old one (from, count), or other when from is negative.
        int from;
        size_t count;
        std::u16string other;
    };
    const Case cases[] = {
        {"longer into the same block", abc.substr(0, 9), -1, 0, abc.substr(5, 12)},
        {"shorter, half the block at least", abc.substr(0, 12), -1, 0, u"\U0001F600xyz\U0001F600ab"},
        {"far shorter", abc, -1, 0, u"tiny+"},
        {"short into a block", abc.substr(0, 10), -1, 0, u"ab"},
        {"empty", abc.substr(0, 10), -1, 0, u""},
        {"past the block", abc.substr(0, 6), -1, 0, abc + abc},
        {"own tail", abc.substr(0, 14), 3, 11, {}},
        {"own middle", abc, 4, 15, {}},
        {"own head", abc.substr(0, 15), 0, 9, {}},
        {"own short part", abc.substr(0, 15), 7, 3, {}},
        {"onto a short text", u"ab", -1, 0, abc.substr(2, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool shared : {false, true}) {
            CNValue v{std::u16string_view(c.old)};
            CNValue copy;
            if (shared) copy = v;
            v.SetQuality(CNValue::kQualityGood);
            v.SetTimestamp(77);
            v.SetMapValue(true);
            v.SetKeywordFlag(true);
            const std::u16string expected = c.from < 0 ? c.other : c.old.substr(static_cast<size_t>(c.from), c.count);
            const std::u16string_view text = c.from < 0
                                                 ? std::u16string_view(c.other)
                                                 : v.GetStringView()->substr(static_cast<size_t>(c.from), c.count);
            v.SetString(text);
            EXPECT_EQ(v.GetText(0).view(), expected);
            EXPECT_EQ(v.GetElementCount(), 1u);
            EXPECT_EQ(v.GetDimensionCount(), 1u);
            EXPECT_EQ(v.GetQuality(), CNValue::kQualityUncertain);
            EXPECT_EQ(v.GetTimestamp(), 0u);
            EXPECT_FALSE(v.IsMapValue());
            EXPECT_TRUE(v.HasKeywordFlag());
            if (shared) EXPECT_EQ(copy.GetText(0).view(), c.old);
        }
    }
}

// A text set onto any holder (none, a scalar, a short or a longer text of its own or shared, an
// array) leaves what a new text leaves with the holder's placeholder bit, whatever its length
// around the inline limit and the block steps, also from a part of the holder's own text; a copy
// that shared the old text keeps it, and a text taken over into a holder that shares its block
// stays whole.
TEST(ValueSetters, TextOntoEveryHolderLeavesWhatANewTextLeaves) {
    const std::u16string abc = u"abcdefghijklmnopqrstuvwxyz";
    const std::pair<const char*, std::function<void(CNValue&)>> holders[] = {
        {"empty", [](CNValue& v) { v.Clear(); }},
        {"number", [](CNValue& v) { v.SetNumber(4.5); }},
        {"true", [](CNValue& v) { v.SetBool(1); }},
        {"short text", [](CNValue& v) { v.SetString(u"wxyz"); }},
        {"longer text", [&abc](CNValue& v) { v.SetString(std::u16string_view(abc).substr(0, 9)); }},
        {"long text", [&abc](CNValue& v) { v.SetString(abc); }},
        {"array",
         [](CNValue& v) {
             v = Numbers({1, 2, 3});
             v.SetStringAt(u"a text past the inline size", 1);
         }},
    };
    for (const auto& [name, make] : holders) {
        for (const size_t length : {0, 1, 2, 3, 4, 5, 6, 13, 14, 21, 26}) {
            for (const int source : {0, 1, 2}) {  // another text, a part of the holder's, shared
                SCOPED_TRACE(std::string(name) + ", " + std::to_string(length) + " units, source " +
                             std::to_string(source));
                CNValue v;
                make(v);
                CNValue copy;
                if (source == 2) copy = v;
                v.SetQuality(CNValue::kQualityGood);
                v.SetTimestamp(77);
                v.SetMapValue(true);
                v.SetKeywordFlag(true);
                const std::optional<std::u16string_view> own = v.GetElementCount() ? v.GetStringView() : std::nullopt;
                const bool fromOwn = source != 0 && own && own->size() >= length;
                const std::u16string expected =
                    fromOwn ? std::u16string(own->substr(own->size() - length)) : abc.substr(abc.size() - length);
                v.SetString(fromOwn ? own->substr(own->size() - length) : std::u16string_view(expected));
                const CNValue fresh{std::u16string_view(expected)};
                EXPECT_EQ(v.GetText(0).view(), expected);
                EXPECT_TRUE(*v.GetElement(0) == *fresh.GetElement(0));
                EXPECT_EQ(v.GetElementCount(), 1u);
                EXPECT_EQ(v.GetDimensionCount(), 1u);
                EXPECT_EQ(v.GetQuality(), CNValue::kQualityUncertain);
                EXPECT_EQ(v.GetTimestamp(), 0u);
                EXPECT_FALSE(v.IsMapValue());
                EXPECT_TRUE(v.HasKeywordFlag());
                if (source == 2) {
                    CNValue again;
                    make(again);
                    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, copy, again));
                    EXPECT_EQ(copy.GetText(1).view(), again.GetText(1).view());
                }

                // Taken over by a holder that shares the taken text's block, or a copy of it.
                CNValue sharer(v);
                CNValue taken(v);
                taken.TakeValue(v);
                EXPECT_EQ(taken.GetText(0).view(), expected);
                EXPECT_EQ(sharer.GetText(0).view(), expected);
                sharer.TakeValue(taken);
                EXPECT_EQ(sharer.GetText(0).view(), expected);
                EXPECT_TRUE(v.IsEmpty());
                EXPECT_TRUE(taken.IsEmpty());
            }
        }
    }
}

// Texts are copied unit by unit in runs of every length: a new text, a join of its two parts at
// every cut, an append of the second part, and a text set from a part of itself (the runs
// overlapping) must each hold exactly the units asked for, surrogate halves included.
TEST(ValueSetters, TextCopiesOfEveryLengthKeepEveryUnit) {
    std::u16string units;
    for (char16_t c = 0; c < 40; ++c) units += static_cast<char16_t>(c % 5 == 4 ? 0xD800 + c : u'a' + c);
    for (size_t n = 0; n <= units.size(); ++n) {
        SCOPED_TRACE(n);
        const std::u16string text = units.substr(0, n);
        const CNValue whole{std::u16string_view(text)};
        EXPECT_EQ(whole.GetText(0).view(), text);
        for (size_t cut = 0; cut <= n; ++cut) {
            const CNValue head{std::u16string_view(text).substr(0, cut)};
            const CNValue tail{std::u16string_view(text).substr(cut)};
            CNValue joined;
            CNValue::BinaryOperation(CNValue::Operator::Add, joined, head, tail);
            EXPECT_EQ(joined.GetText(0).view(), text) << cut;
            CNValue appended(head);
            EXPECT_TRUE(appended.AppendText(CNValue::Operator::Add, tail));
            EXPECT_EQ(appended.GetText(0).view(), text) << cut;
            CNValue own{std::u16string_view(text)};
            own.SetString(own.GetStringView()->substr(cut));
            EXPECT_EQ(own.GetText(0).view(), text.substr(cut)) << cut;
            CNValue front{std::u16string_view(text)};
            front.SetString(front.GetStringView()->substr(0, cut));
            EXPECT_EQ(front.GetText(0).view(), text.substr(0, cut)) << cut;
        }
    }
}

// The blocks of short texts a thread lets go serve its next texts, also blocks made on another
// thread; every text keeps its own units, and a thread's end gives back what it kept.
TEST(ValueSetters, TextsLetGoOnAnotherThreadServeItsNextTexts) {
    const std::u16string abc = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-*/<>";
    std::vector<CNValue> made;
    for (size_t n = 0; n < abc.size(); ++n) made.emplace_back(std::u16string_view(abc).substr(0, n));
    const std::vector<CNValue> kept(made.begin(), made.begin() + 20);
    std::vector<std::u16string> seen;
    std::thread other([&] {
        made.clear();
        std::vector<CNValue> mine;
        for (size_t n = 0; n < abc.size(); ++n) {
            mine.emplace_back(std::u16string_view(abc).substr(abc.size() - n));
            CNValue dropped{std::u16string_view(abc).substr(n)};
        }
        for (const CNValue& v : mine) seen.push_back(v.GetText(0).str());
    });
    other.join();
    ASSERT_EQ(seen.size(), abc.size());
    for (size_t n = 0; n < abc.size(); ++n) EXPECT_EQ(seen[n], abc.substr(abc.size() - n)) << n;
    for (size_t n = 0; n < kept.size(); ++n) EXPECT_EQ(kept[n].GetText(0).view(), abc.substr(0, n)) << n;
    CNValue::ReleaseSpareTextBlocks();
    CNValue again{std::u16string_view(abc).substr(3, 30)};
    EXPECT_EQ(again.GetText(0).view(), abc.substr(3, 30));
}

// One scalar onto one scalar takes a shorter way than arrays do; it must give the same state.
TEST(ValueSetters, OneScalarSettersAndAssignmentKeepTheRulesOfArrays) {
    Tracked object;
    const std::pair<const char*, std::function<void(CNValue&)>> starts[] = {
        {"none", [](CNValue& v) { v.SetElement(Element()); }},
        {"bool", [](CNValue& v) { v.SetBool(1); }},
        {"number", [](CNValue& v) { v.SetNumber(7); }},
        {"time", [](CNValue& v) { v.SetTime(9); }},
        {"object", [&object](CNValue& v) { v.SetObject(&object); }},
        {"text", [](CNValue& v) { v.SetString(u"a long text"); }},
    };
    const auto marked = [](CNValue& v) {
        v.SetQuality(CNValue::kQualityGood);
        v.SetTimestamp(123);
        v.SetMapValue(true);
        v.SetKeywordFlag(true);
    };
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        CNValue b;
        start(b);
        marked(b);
        b.SetBool(0);
        EXPECT_TRUE(b.IsBoolAt(0));
        EXPECT_EQ(b.GetBool(0), 0);
        EXPECT_EQ(b.GetQuality(), CNValue::kQualityUncertain);
        EXPECT_EQ(b.GetTimestamp(), 0u);
        EXPECT_FALSE(b.IsMapValue());
        EXPECT_TRUE(b.HasKeywordFlag());
        EXPECT_FALSE(b.IsTrue(CNValue::TruthMode::All));

        CNValue n;
        start(n);
        n.SetNumber(2.5);
        EXPECT_TRUE(n.IsNumberAt(0));
        EXPECT_EQ(n.GetNumber(0), 2.5);
        EXPECT_EQ(n.GetElementCount(), 1u);

        // Assignment copies quality, time and both flag bits, and clears the ones not carried.
        CNValue source;
        start(source);
        marked(source);
        CNValue target(4.0);
        target = source;
        EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements | CNValue::kCompareQuality | CNValue::kCompareTimestamp,
                                     target, source));
        EXPECT_TRUE(target.IsMapValue());
        EXPECT_TRUE(target.HasKeywordFlag());
        source.SetNumber(1);
        source.SetKeywordFlag(false);
        target = source;
        EXPECT_FALSE(target.IsMapValue());
        EXPECT_FALSE(target.HasKeywordFlag());
        EXPECT_EQ(target.GetQuality(), CNValue::kQualityUncertain);
        EXPECT_EQ(target.GetTimestamp(), 0u);
        EXPECT_EQ(target.GetNumber(0), 1.0);
    }
}

TEST(ValueAccess, TruthOfOneElement) {
    const std::pair<CNValue, bool> cases[] = {
        {CNValue(0.0), false}, {CNValue(-0.0), false},
        {CNValue(0.5), true},  {CNValue(std::numeric_limits<double>::quiet_NaN()), true},
        {CNValue(u"T"), true}, {CNValue(u"0"), false},
    };
    for (const auto& [value, truth] : cases) {
        SCOPED_TRACE(value.GetText(0).ToUtf8());
        EXPECT_EQ(value.IsTrue(CNValue::TruthMode::All), truth);
        EXPECT_EQ(value.IsTrue(CNValue::TruthMode::Any), truth);
    }
    CNValue flag;
    for (const int32_t b : {0, 1, -3}) {
        flag.SetBool(b);
        EXPECT_EQ(flag.IsTrue(CNValue::TruthMode::All), b != 0) << b;
    }
    // One element in two dimensions counts as one element.
    const uint32_t sizes[] = {1, 1};
    CNValue grid;
    ASSERT_TRUE(grid.SetDimensions(2, sizes));
    grid.SetNumberAt(3, 0);
    EXPECT_TRUE(grid.IsTrue(CNValue::TruthMode::All));
    grid.SetNumberAt(0, 0);
    EXPECT_FALSE(grid.IsTrue(CNValue::TruthMode::Any));
}

TEST(ValueSetters, CopyConstructionDropsFlagsAssignmentCopiesThem) {
    CNValue source = Numbers({1, 2, 3});
    source.SetQuality(CNValue::kQualityGood);
    source.SetTimestamp(42);
    source.SetMapValue(true);
    source.SetKeywordFlag(true);

    const CNValue copy(source);
    EXPECT_TRUE(copy.IsSameShape(source));
    EXPECT_EQ(copy.GetQuality(), CNValue::kQualityGood);
    EXPECT_EQ(copy.GetTimestamp(), 42u);
    EXPECT_FALSE(copy.IsMapValue());
    EXPECT_FALSE(copy.HasKeywordFlag());
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, copy, source));

    CNValue assigned(u"old");
    assigned = source;
    EXPECT_TRUE(assigned.IsMapValue());
    EXPECT_TRUE(assigned.HasKeywordFlag());
    EXPECT_EQ(assigned.GetQuality(), CNValue::kQualityGood);
    EXPECT_EQ(assigned.GetTimestamp(), 42u);
    EXPECT_EQ(assigned.GetNumber(2), 3.0);

    // Assignment also clears the bits the source does not carry.
    assigned = copy;
    EXPECT_FALSE(assigned.IsMapValue());
    EXPECT_FALSE(assigned.HasKeywordFlag());

    const CNValue& self = assigned;
    assigned = self;  // nothing happens
    EXPECT_EQ(assigned.GetElementCount(), 3u);
    EXPECT_EQ(assigned.GetQuality(), CNValue::kQualityGood);
}

TEST(ValueSetters, FailedAssignmentLeavesTheTargetEmpty) {
    CNValue big;
    big.SetArraySize(200);
    big.SetQuality(CNValue::kQualityGood);
    big.SetTimestamp(7);
    ScopedElementCap cap(100);
    CNValue target(1.0);
    target = big;
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(target.GetQuality(), CNValue::kQualityUncertain);
    EXPECT_EQ(target.GetTimestamp(), 0u);
}

TEST(ValueSetters, StringsSurviveCopiesAndSelfReferences) {
    CNValue v(u"hello");
    v.SetElement(*v.GetElement(0));  // the source element lives in the value being replaced
    EXPECT_EQ(v.GetText(0).view(), u"hello");
    CNValue list;
    list.SetArraySize(2);
    list.SetStringAt(u"a", 0);
    list.SetElementAt(list.GetElement(0), 1);
    list.SetElementAt(list.GetElement(1), 1);
    EXPECT_EQ(list.GetText(1).view(), u"a");
    list.SetElementAt(nullptr, 0);
    EXPECT_TRUE(list.IsNoneAt(0));
    const CNValue copy(list);
    list.SetStringAt(u"changed", 1);
    EXPECT_EQ(copy.GetText(1).view(), u"a");
}

// Texts are kept in the element up to a few code units and on the heap beyond: every operation
// that stores, copies, joins or steals a text must give the same text on both sides of the limit.
TEST(ValueSetters, TextsOfEveryLengthAroundTheInlineLimit) {
    const std::u16string letters = u"abcdefghij";
    for (size_t n = 0; n <= letters.size(); ++n) {
        const std::u16string text = letters.substr(0, n);
        SCOPED_TRACE(Utf8(text));
        CNValue v{std::u16string_view(text)};
        EXPECT_EQ(v.GetText(0).view(), text);
        const CNValue copy(v);
        CNValue assigned(1.0);
        assigned = v;
        v.SetString(u"x");
        EXPECT_EQ(copy.GetText(0).view(), text);
        EXPECT_EQ(assigned.GetText(0).view(), text);
        // A text stored from the element it replaces.
        assigned.SetElementAt(assigned.GetElement(0), 0);
        EXPECT_EQ(assigned.GetText(0).view(), text);
        assigned.SetElement(*assigned.GetElement(0));
        EXPECT_EQ(assigned.GetText(0).view(), text);

        for (size_t m = 0; m + n <= letters.size(); ++m) {
            CNValue sum;
            CNValue::BinaryOperation(CNValue::Operator::Add, sum, copy,
                                     CNValue(std::u16string_view(letters).substr(n, m)));
            EXPECT_EQ(sum.GetText(0).view(), letters.substr(0, n + m));
            CNValue::BinaryOperation(CNValue::Operator::BitOr, sum, sum, copy);
            EXPECT_EQ(sum.GetText(0).view(), letters.substr(0, n + m) + text);
        }

        CNValue list;
        list.SetArraySize(3);
        list.SetElementAt(copy.GetElement(0), 2);
        list.ConvertTo(Kind::String, 4);
        EXPECT_EQ(list.GetText(2).view(), text);
        EXPECT_TRUE(*list.GetElement(2) == *copy.GetElement(0));
        EXPECT_EQ(list.GetText(3).view(), u"");
    }
}

TEST(ValueSetters, TakeValueMovesElementsAndCopiesTheRestAsAssignment) {
    CNValue source = Numbers({1, 2, 3});
    source.SetStringAt(u"a longer text", 1);
    source.SetQuality(CNValue::kQualityGood);
    source.SetTimestamp(42);
    source.SetMapValue(true);
    CNValue target(u"old text that goes");
    target.SetKeywordFlag(true);
    target.TakeValue(source);
    EXPECT_EQ(target.GetElementCount(), 3u);
    EXPECT_EQ(target.GetText(1).view(), u"a longer text");
    EXPECT_EQ(target.GetNumber(2), 3.0);
    EXPECT_EQ(target.GetQuality(), CNValue::kQualityGood);
    EXPECT_EQ(target.GetTimestamp(), 42u);
    EXPECT_TRUE(target.IsMapValue());
    EXPECT_FALSE(target.HasKeywordFlag()) << "the source carries no placeholder bit";
    EXPECT_TRUE(source.IsEmpty());
    target.TakeValue(target);  // nothing happens
    EXPECT_EQ(target.GetText(1).view(), u"a longer text");
}

TEST(ValueSetters, TakeValueOfOneElementIsTheAssignmentThatEmptiesItsSource) {
    // Made in place: a copy construction would drop the flags.
    const auto make = [](CNValue& v, int which) {
        switch (which) {
            case 0:
                return v.Clear();
            case 1:
                return v.SetNumber(1.5);
            case 2:
                return v.SetString(u"ab");
            case 3:
                v.SetString(u"a text past the inline size");
                v.SetQuality(CNValue::kQualityGood);
                v.SetTimestamp(42);
                return v.SetMapValue(true);
            case 4:
                v.SetNumber(2.0);
                return v.SetKeywordFlag(true);
            default:
                v = Numbers({1, 2});
                return v.SetMapValue(true);
        }
    };
    const auto describe = [](const CNValue& v) {
        return Utf8(v.ToLiteral(CNValue::LiteralEscape::Plain).view()) + " q" + std::to_string(v.GetQuality()) + " t" +
               std::to_string(v.GetTimestamp()) + " d" + std::to_string(v.GetDimensionCount()) +
               (v.HasKeywordFlag() ? " k" : "") + (v.IsMapValue() ? " map" : "");
    };
    for (int from = 1; from <= 4; ++from) {
        for (int to = 0; to <= 5; ++to) {
            SCOPED_TRACE(std::to_string(from) + " into " + std::to_string(to));
            CNValue assigned;
            make(assigned, to);
            CNValue expectedSource;
            make(expectedSource, from);
            assigned = expectedSource;
            CNValue taken;
            make(taken, to);
            CNValue source;
            make(source, from);
            taken.TakeValue(source);
            EXPECT_EQ(describe(taken), describe(assigned));
            EXPECT_TRUE(source.IsEmpty());
            EXPECT_EQ(source.GetDimensionCount(), 0);
            EXPECT_EQ(source.GetQuality(), expectedSource.GetQuality());
            EXPECT_EQ(source.GetTimestamp(), expectedSource.GetTimestamp());
        }
    }
}

TEST(ValueAccess, PastTheEndIsNeutral) {
    CNValue v = Numbers({1, 2});
    v.SetNumberAt(9, 2);
    v.SetStringAt(u"x", 5);
    v.ClearAt(2);
    EXPECT_EQ(v.GetElementCount(), 2u);
    EXPECT_EQ(v.GetNumber(1), 2.0);
    EXPECT_EQ(v.GetBool(2), 0);
    EXPECT_EQ(v.GetNumber(2), 0.0);
    EXPECT_EQ(v.GetText(2).view(), u"");
    EXPECT_EQ(v.GetTextOrEmpty(2).view(), u"");
    EXPECT_EQ(v.GetTime(2), 0u);
    EXPECT_EQ(v.GetObject(2), nullptr);
    EXPECT_EQ(v.GetElement(2), nullptr);
    EXPECT_EQ(v.GetKindAt(2), Kind::None);
    v.ClearAt(0);
    EXPECT_TRUE(v.IsNoneAt(0));
}

TEST(ValueAccess, TruthContainsAndIntegers) {
    CNValue empty;
    EXPECT_FALSE(empty.IsTrue(CNValue::TruthMode::Any));
    EXPECT_TRUE(empty.IsTrue(CNValue::TruthMode::All));
    CNValue texts;
    texts.SetArraySize(2);
    texts.SetStringAt(u"T", 0);
    texts.SetStringAt(u"0", 1);
    EXPECT_TRUE(texts.IsTrue(CNValue::TruthMode::Any));
    EXPECT_FALSE(texts.IsTrue(CNValue::TruthMode::All));

    Element two;
    two.SetNumber(2);
    EXPECT_TRUE(Numbers({1, 2}).Contains(two));
    EXPECT_FALSE(Numbers({1, 3}).Contains(two));
    EXPECT_FALSE(empty.Contains(two));

    EXPECT_EQ(CNValue(3.9).GetIntegerOrMinusOne(), 3);
    EXPECT_EQ(CNValue(-3.9).GetIntegerOrMinusOne(), -3);
    EXPECT_EQ(CNValue(1e20).GetIntegerOrMinusOne(), INT32_MIN);
    EXPECT_EQ(CNValue(u"3").GetIntegerOrMinusOne(), -1);
    EXPECT_EQ(empty.GetIntegerOrMinusOne(), -1);
}

TEST(ValueAccess, IteratorWrapsWithNextAndStopsWithIncrement) {
    CNValue v = Numbers({10, 20, 30});
    CNValue::iterator it = v.BeginElements();
    EXPECT_EQ((*it).ToNumber(), 10.0);
    it.Next().Next();
    EXPECT_EQ(it->ToNumber(), 30.0);
    it.Next();
    EXPECT_EQ(it.GetIndex(), 0u);  // back to the first element
    double sum = 0;
    for (CNValue::const_iterator c = std::as_const(v).BeginElements(); c != std::as_const(v).EndElements(); ++c) {
        sum += c->ToNumber();
    }
    EXPECT_EQ(sum, 60.0);
    CNValue::iterator end = v.EndElements();
    ++end;
    EXPECT_TRUE(end == v.EndElements());
    CNValue empty;
    EXPECT_TRUE(empty.BeginElements() == empty.EndElements());
}

// ---- Whole-value kind conversion.

TEST(ValueConvertTo, ConvertsKeepsOrFills) {
    CNValue v = Numbers({1, 2.5});
    v.ConvertTo(Kind::String, 0);
    ASSERT_EQ(v.GetElementCount(), 2u);
    EXPECT_EQ(v.GetDimensionCount(), 1);
    EXPECT_TRUE(v.IsStringAt(0) && v.IsStringAt(1));
    EXPECT_EQ(v.GetText(1).view(), u"2.5");

    CNValue table = Counting({2, 2});
    table.ConvertTo(Kind::Number, 6);
    EXPECT_EQ(table.GetDimensionCount(), 1);
    ASSERT_EQ(table.GetElementCount(), 6u);
    EXPECT_EQ(table.GetNumber(3), 3.0);
    EXPECT_TRUE(table.IsNumberAt(5));
    EXPECT_EQ(table.GetNumber(5), 0.0);

    CNValue mixed;
    mixed.SetArraySize(2);
    mixed.SetStringAt(u"s", 0);
    mixed.ConvertTo(Kind::Object, 3);  // objects keep the existing elements as they are
    EXPECT_TRUE(mixed.IsStringAt(0));
    EXPECT_TRUE(mixed.IsNoneAt(1));
    EXPECT_TRUE(mixed.IsObjectAt(2));

    CNValue same = Numbers({1, 2});
    same.SetQuality(CNValue::kQualityGood);
    same.ConvertTo(Kind::Number, 2);  // already so: nothing happens
    EXPECT_EQ(same.GetQuality(), CNValue::kQualityGood);

    CNValue bools = Numbers({0, 3});
    bools.ConvertTo(Kind::Bool, 0);
    EXPECT_EQ(bools.GetText(0).view(), u"F");
    EXPECT_EQ(bools.GetText(1).view(), u"T");
}

TEST(ValueConvertTo, ArrayOfKindHasZeroPayloads) {
    CNValue v;
    v.SetArrayOfKind(Kind::String, 3);
    ASSERT_EQ(v.GetElementCount(), 3u);
    EXPECT_TRUE(v.IsStringAt(2));
    EXPECT_EQ(v.GetText(2).view(), u"");
    v.SetArrayOfKind(Kind::Time, 2);
    EXPECT_TRUE(v.IsTimeAt(1));
    EXPECT_EQ(v.GetTime(1), 0u);
    v.SetArrayOfKind(Kind::None, 2);
    EXPECT_TRUE(v.IsNoneAt(0));
    v.SetArrayOfKind(Kind::Number, 0);
    EXPECT_TRUE(v.IsEmpty());
}

// ---- Object elements are weak handles.

TEST(ValueObjects, ElementsDoNotKeepObjectsAlive) {
    Tracked* object = new Tracked;
    CNValue v;
    v.SetObject(object);
    EXPECT_EQ(object->GetRefCount(), 1);  // no reference taken
    EXPECT_EQ(v.GetObject(0), object);
    CNValue viaText(v.GetText(0));
    EXPECT_EQ(viaText.GetObject(0), object);
    CNValue viaNumber(v.GetNumber(0));
    EXPECT_EQ(viaNumber.GetObject(0), object);
    object->Release();
    EXPECT_EQ(v.GetObject(0), nullptr);
    EXPECT_EQ(viaText.GetObject(0), nullptr);
    EXPECT_EQ(viaNumber.GetObject(0), nullptr);
    EXPECT_EQ(v.GetBool(0), 0);

    class Unregistered final : public CQRefCnt {
    public:
        void Destroy() override {}
    } stranger;
    v.SetObject(&stranger);  // only registered objects can be named
    EXPECT_TRUE(v.IsObjectAt(0));
    EXPECT_EQ(v.GetObject(0), nullptr);
}

TEST(ValueObjects, ReferenceCountingDestroysHeapValues) {
    CNValue* v = new CNValue(u"shared");
    EXPECT_EQ(v->AddRef(), 2);
    EXPECT_EQ(v->Release(), 1);
    EXPECT_EQ(v->Release(), 0);  // deleted; the leak checker sees it
}

}  // namespace
