// Values and automation variants: every element kind written out as a scalar and as an array,
// every variant type read back (scalars, arrays, by-reference values), the filling of existing
// elements, and the conversions that fail.
#include "core/value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "util/variant_ops.h"
#include "value_test_support.h"

namespace {

using platform::String;
using util::SafeArray;
using util::Variant;
using value_test::Numbers;
using value_test::Tracked;
using value_test::Utc;
using Kind = CNValue::Kind;

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

template <typename T>
T ElementAt(const SafeArray& array, size_t i) {
    T value;
    std::memcpy(&value, array.GetElement(i), sizeof value);
    return value;
}

template <typename T>
void SetElement(SafeArray& array, size_t i, T value) {
    std::memcpy(array.GetElement(i), &value, sizeof value);
}

// A one-dimensional array variant of the type, filled by set.
Variant ArrayOf(uint16_t type, uint32_t count, const std::function<void(SafeArray&)>& set) {
    std::unique_ptr<SafeArray> array = SafeArray::Create(type, count);
    set(*array);
    return Variant::Array(std::move(array));
}

// ---- Values to variants.

struct ToVariantRow {
    const char* name;
    std::function<void(CNValue&)> make;
    uint16_t type;
    std::function<void(const Variant&)> check;
};

TEST(ValueToVariant, EveryKindAsScalarAndArray) {
    value_test::FixedZone zone;
    Tracked* object = new Tracked;
    const uint64_t noon = Utc(2024, 5, 17, 3);  // 12:00 local
    const std::vector<ToVariantRow> rows = {
        {"empty value", [](CNValue&) {}, util::VT_EMPTY, nullptr},
        {"none", [](CNValue& v) { v.SetArraySize(1); }, util::VT_EMPTY, nullptr},
        {"object", [&](CNValue& v) { v.SetObject(object); }, util::VT_EMPTY, nullptr},
        {"bool true", [](CNValue& v) { v.SetBool(5); }, util::VT_BOOL,
         [](const Variant& out) { EXPECT_EQ(out.Scalar().boolVal, util::VARIANT_TRUE); }},
        {"bool false", [](CNValue& v) { v.SetBool(0); }, util::VT_BOOL,
         [](const Variant& out) { EXPECT_EQ(out.Scalar().boolVal, util::VARIANT_FALSE); }},
        {"number", [](CNValue& v) { v.SetNumber(-2.5); }, util::VT_R8,
         [](const Variant& out) { EXPECT_EQ(out.Scalar().r8, -2.5); }},
        {"string", [](CNValue& v) { v.SetString(u"a\u65E5"); }, util::VT_BSTR,
         [](const Variant& out) { EXPECT_EQ(out.GetText(), u"a\u65E5"); }},
        {"time as its display text", [&](CNValue& v) { v.SetTime(noon); }, util::VT_BSTR,
         [](const Variant& out) { EXPECT_EQ(Utf8(out.GetText().view()), "#2024/05/17 12:00:00#"); }},
        {"bools, the others converted", [](CNValue& v) {
             v.SetArraySize(3);
             v.SetBoolAt(1, 0);
             v.SetStringAt(u"F", 1);
             v.SetNumberAt(2, 2);
         },
         util::VT_ARRAY | util::VT_BOOL,
         [](const Variant& out) {
             const SafeArray& a = *out.GetArray();
             ASSERT_EQ(a.GetElementCount(), 3u);
             EXPECT_EQ(ElementAt<int16_t>(a, 0), util::VARIANT_TRUE);
             EXPECT_EQ(ElementAt<int16_t>(a, 1), util::VARIANT_FALSE);
             EXPECT_EQ(ElementAt<int16_t>(a, 2), util::VARIANT_TRUE);
         }},
        {"numbers, a text converted", [](CNValue& v) {
             v.SetArraySize(2);
             v.SetNumberAt(1.5, 0);
             v.SetStringAt(u"1,234", 1);
         },
         util::VT_ARRAY | util::VT_R8,
         [](const Variant& out) {
             const SafeArray& a = *out.GetArray();
             ASSERT_EQ(a.GetElementCount(), 2u);
             EXPECT_EQ(ElementAt<double>(a, 0), 1.5);
             EXPECT_EQ(ElementAt<double>(a, 1), 1234.0);
         }},
        {"strings of mixed elements", [](CNValue& v) {
             v.SetArraySize(3);
             v.SetStringAt(u"x", 0);
             v.SetNumberAt(2.5, 1);
             // element 2 stays none
         },
         util::VT_ARRAY | util::VT_BSTR,
         [](const Variant& out) {
             const SafeArray& a = *out.GetArray();
             ASSERT_EQ(a.GetElementCount(), 3u);
             EXPECT_EQ(*static_cast<const String*>(a.GetElement(0)), u"x");
             EXPECT_EQ(*static_cast<const String*>(a.GetElement(1)), u"2.5");
             EXPECT_EQ(*static_cast<const String*>(a.GetElement(2)), u"N/A");
         }},
        {"times as texts", [&](CNValue& v) {
             v.SetArraySize(2);
             v.SetTimeAt(noon, 0);
             v.SetTimeAt(noon + 50000, 1);  // 5 ms
         },
         util::VT_ARRAY | util::VT_BSTR,
         [](const Variant& out) {
             const SafeArray& a = *out.GetArray();
             EXPECT_EQ(Utf8(static_cast<const String*>(a.GetElement(1))->view()), "#2024/05/17 12:00:00.5#");
         }},
        {"a table as one dimension", [](CNValue& v) { v = value_test::Counting({2, 3}); },
         util::VT_ARRAY | util::VT_R8,
         [](const Variant& out) {
             const SafeArray& a = *out.GetArray();
             ASSERT_EQ(a.GetDimensions(), 1u);
             ASSERT_EQ(a.GetElementCount(), 6u);
             EXPECT_EQ(ElementAt<double>(a, 5), 5.0);
         }},
    };
    for (const ToVariantRow& row : rows) {
        SCOPED_TRACE(row.name);
        CNValue v;
        row.make(v);
        Variant out = Variant::R8(99);  // replaced whatever it held
        EXPECT_TRUE(v.ToVariant(out));
        EXPECT_EQ(out.GetType(), row.type);
        if (row.check) row.check(out);
    }
    object->Release();
}

// ---- Variants to values.

struct FromVariantRow {
    const char* name;
    std::function<Variant()> make;
    bool result;
    const char* literal;  // the value afterwards, as a plain literal
};

TEST(ValueFromVariant, EveryTypeScalarArrayAndByReference) {
    value_test::FixedZone zone;
    int32_t i4 = -7;
    platform::String text = u"by ref";
    int16_t boolean = util::VARIANT_TRUE;
    double date = 45429.5;  // 2024-05-17 12:00 local
    Variant inner = Variant::I2(12);
    Variant innerArray = ArrayOf(util::VT_I4, 2, [](SafeArray& a) {
        SetElement<int32_t>(a, 0, 4);
        SetElement<int32_t>(a, 1, 5);
    });
    Variant innerDate = Variant::Date(date);

    const std::vector<FromVariantRow> rows = {
        {"VT_EMPTY", [] { return Variant(); }, true, "#NOTHING#"},
        {"VT_NULL", [] { return Variant::Null(); }, true, "#NOTHING#"},
        {"VT_I1", [] { return Variant::I1(-5); }, true, "-5"},
        {"VT_UI1 unsigned", [] { return Variant::UI1(250); }, true, "250"},
        {"VT_I2", [] { return Variant::I2(-300); }, true, "-300"},
        {"VT_UI2 unsigned", [] { return Variant::UI2(65535); }, true, "65535"},
        {"VT_I4", [] { return Variant::I4(-70000); }, true, "-70000"},
        {"VT_UI4 unsigned", [] { return Variant::UI4(4294967295u); }, true, "4294967295"},
        {"VT_INT", [] { return Variant::Int(-1); }, true, "-1"},
        {"VT_UINT unsigned", [] { return Variant::UInt(4000000000u); }, true, "4000000000"},
        {"VT_R4", [] { return Variant::R4(0.5f); }, true, "0.5"},
        {"VT_R8", [] { return Variant::R8(2.25); }, true, "2.25"},
        {"VT_CY scaled by 10000", [] { return Variant::Cy(12345); }, true, "1.2345"},
        {"VT_DATE local to UTC", [&] { return Variant::Date(date); }, true, "#2024/05/17 12:00:00#"},
        {"VT_BSTR", [] { return Variant::Bstr(u"x\"y"); }, true, "\"x\"y\""},
        {"VT_BOOL true", [] { return Variant::Bool(true); }, true, "T"},
        {"VT_BOOL false", [] { return Variant::Bool(false); }, true, "F"},
        {"VT_ERROR clears", [] { return Variant::Error(5); }, true, "#NOTHING#"},
        {"VT_DISPATCH clears", [] { return Variant::Dispatch(nullptr); }, true, "#NOTHING#"},
        {"by reference VT_I4", [&] { return Variant::ByRef(util::VT_I4, &i4); }, true, "-7"},
        {"by reference VT_BSTR", [&] { return Variant::ByRef(util::VT_BSTR, &text); }, true, "\"by ref\""},
        {"by reference VT_BOOL", [&] { return Variant::ByRef(util::VT_BOOL, &boolean); }, true, "T"},
        {"by reference VT_DATE has no array kind", [&] { return Variant::ByRef(util::VT_DATE, &date); }, true,
         "#NOTHING#"},
        {"by reference VT_VARIANT is its target", [&] { return Variant::ByRef(util::VT_VARIANT, &inner); }, true,
         "12"},
        {"by reference VT_VARIANT holding an array",
         [&] { return Variant::ByRef(util::VT_VARIANT, &innerArray); }, true, "c(4,5)"},
        {"by reference VT_VARIANT holding a date", [&] { return Variant::ByRef(util::VT_VARIANT, &innerDate); },
         true, "#NOTHING#"},
        {"array of VT_I2",
         [] {
             return ArrayOf(util::VT_I2, 3, [](SafeArray& a) {
                 SetElement<int16_t>(a, 0, 1);
                 SetElement<int16_t>(a, 1, -2);
                 SetElement<int16_t>(a, 2, 3);
             });
         },
         true, "c(1,-2,3)"},
        {"array of VT_UI1", [] { return ArrayOf(util::VT_UI1, 2, [](SafeArray& a) { SetElement<uint8_t>(a, 1, 200); }); },
         true, "c(0,200)"},
        {"array of VT_BOOL",
         [] { return ArrayOf(util::VT_BOOL, 2, [](SafeArray& a) { SetElement<int16_t>(a, 0, util::VARIANT_TRUE); }); },
         true, "c(T,F)"},
        {"array of VT_BSTR",
         [] {
             return ArrayOf(util::VT_BSTR, 2, [](SafeArray& a) {
                 *static_cast<String*>(a.GetElement(0)) = u"a";
                 *static_cast<String*>(a.GetElement(1)) = u"b";
             });
         },
         true, "c(\"a\",\"b\")"},
        {"array of VT_VARIANT as strings",
         [] {
             return ArrayOf(util::VT_VARIANT, 3, [](SafeArray& a) {
                 *static_cast<Variant*>(a.GetElement(0)) = Variant::I4(7);
                 *static_cast<Variant*>(a.GetElement(1)) = Variant::Bstr(u"s");
                 *static_cast<Variant*>(a.GetElement(2)) = Variant::R8(1.5);
             });
         },
         true, "c(\"7\",\"s\",\"1.5\")"},
        {"array of VT_CY", [] { return ArrayOf(util::VT_CY, 2, [](SafeArray& a) { SetElement<int64_t>(a, 1, 25000); }); },
         true, "c(0,2.5)"},
        {"one-element array", [] { return ArrayOf(util::VT_R8, 1, [](SafeArray& a) { SetElement<double>(a, 0, 9); }); },
         true, "9"},
        {"array of no elements", [] { return ArrayOf(util::VT_I4, 0, [](SafeArray&) {}); }, true, "#NOTHING#"},
        {"array of VT_DATE has no array kind", [] { return ArrayOf(util::VT_DATE, 2, [](SafeArray&) {}); }, true,
         "#NOTHING#"},
        // The failures: the conversion cannot be done, so the elements keep their zero payloads.
        {"array of two dimensions cannot be converted",
         [] {
             std::unique_ptr<SafeArray> a = SafeArray::Create(util::VT_I4, {{2, 0}, {2, 0}});
             return Variant::Array(std::move(a));
         },
         false, "c(0,0)"},
        {"array of VT_ERROR clears", [] { return ArrayOf(util::VT_ERROR, 2, [](SafeArray&) {}); }, true,
         "#NOTHING#"},
    };
    for (const FromVariantRow& row : rows) {
        SCOPED_TRACE(row.name);
        CNValue v(u"old");
        v.SetQuality(CNValue::kQualityGood);
        EXPECT_EQ(v.SetFromVariant(row.make()), row.result);
        EXPECT_EQ(Utf8(v.ToLiteral(CNValue::LiteralEscape::Plain).view()), row.literal);
        EXPECT_LE(v.GetDimensionCount(), 1);
    }
}

TEST(ValueFromVariant, RoundTripsEveryWrittenKind) {
    value_test::FixedZone zone;
    CNValue source;
    source.ParseLiteral(u"c(1.5,-2,1e6)", CNValue::LiteralEscape::Plain);
    Variant out;
    ASSERT_TRUE(source.ToVariant(out));
    CNValue back;
    ASSERT_TRUE(back.SetFromVariant(out));
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, source, back));

    for (const char16_t* literal : {u"T", u"c(T,F,T)", u"\"one\"", u"c(\"a\",\"\",\"c\")", u"3"}) {
        SCOPED_TRACE(Utf8(literal));
        CNValue s;
        s.ParseLiteral(literal, CNValue::LiteralEscape::Plain);
        ASSERT_TRUE(s.ToVariant(out));
        CNValue b;
        ASSERT_TRUE(b.SetFromVariant(out));
        EXPECT_EQ(b.ToLiteral(CNValue::LiteralEscape::Plain), s.ToLiteral(CNValue::LiteralEscape::Plain));
    }
}

// ---- Filling existing elements.

struct FillRow {
    const char* name;
    const char16_t* before;  // literal of the value before
    std::function<Variant()> make;
    bool result;
    const char* after;
};

TEST(ValueFillFromVariant, ConvertsToElementZeroKindWithoutReshaping) {
    value_test::FixedZone zone;
    Variant array3 = ArrayOf(util::VT_I4, 3, [](SafeArray& a) {
        SetElement<int32_t>(a, 0, 7);
        SetElement<int32_t>(a, 1, 0);
        SetElement<int32_t>(a, 2, 9);
    });
    const std::vector<FillRow> rows = {
        {"number from text", u"0", [] { return Variant::Bstr(u"12.5"); }, true, "12.5"},
        {"bool from number", u"F", [] { return Variant::R8(2); }, true, "T"},
        {"string from bool", u"\"\"", [] { return Variant::Bool(true); }, true, "\"1\""},
        {"longer array fills what there is", u"c(1,2)", [&] { return array3; }, true, "c(7,0)"},
        {"shorter array leaves the rest", u"c(1,2,3,4)", [&] { return array3; }, true, "c(7,0,9,4)"},
        {"every element takes element 0's kind", u"c(\"s\",1,T)", [&] { return array3; }, true,
         "c(\"7\",\"0\",\"9\")"},
        {"bools from an array", u"c(F,F,F)", [&] { return array3; }, true, "c(T,F,T)"},
        {"one element from an array", u"5", [&] { return array3; }, true, "7"},
        {"time left as it is", u"#2024/05/17 12:00:00#", [] { return Variant::R8(1); }, true,
         "#2024/05/17 12:00:00#"},
        {"none left as it is", u"#N/A#", [] { return Variant::R8(1); }, true, "#N/A#"},
        {"empty left as it is", u"#NOTHING#", [] { return Variant::R8(1); }, true, "#NOTHING#"},
        // Failures: nothing is stored.
        {"scalar into several elements", u"c(1,2)", [] { return Variant::R8(5); }, false, "c(1,2)"},
        {"number out of an interface", u"1", [] { return Variant::Dispatch(nullptr); }, false, "1"},
        {"text out of an error code", u"\"s\"", [] { return Variant::Error(3); }, false, "\"s\""},
        {"bool out of a date", u"T", [] { return Variant::Date(1.0); }, false, "T"},
        {"array of interfaces", u"c(1,2)", [] { return ArrayOf(util::VT_DISPATCH, 2, [](SafeArray&) {}); }, false,
         "c(1,2)"},
    };
    for (const FillRow& row : rows) {
        SCOPED_TRACE(row.name);
        CNValue v;
        v.ParseLiteral(row.before, CNValue::LiteralEscape::Plain);
        v.SetQuality(CNValue::kQualityGood);
        EXPECT_EQ(v.FillFromVariant(row.make()), row.result);
        EXPECT_EQ(Utf8(v.ToLiteral(CNValue::LiteralEscape::Plain).view()), row.after);
        EXPECT_EQ(v.GetQuality(), CNValue::kQualityGood);  // filling is not a reshaping
    }
}

TEST(ValueFillFromVariant, KeepsTheShapeOfATable) {
    CNValue table = value_test::Counting({2, 2});
    Variant array = ArrayOf(util::VT_R8, 2, [](SafeArray& a) {
        SetElement<double>(a, 0, 10);
        SetElement<double>(a, 1, 11);
    });
    ASSERT_TRUE(table.FillFromVariant(array));
    EXPECT_EQ(table.GetDimensionCount(), 2);
    EXPECT_EQ(table.GetDimensionSize(1), 2u);
    EXPECT_EQ(table.GetNumber(0), 10);
    EXPECT_EQ(table.GetNumber(1), 11);
    EXPECT_EQ(table.GetNumber(3), 3);
}

}  // namespace
