// Tests of the VARIANT helpers of CQGlobal: conversions with their range checks, the change of
// type of scalars and arrays, the array length and the equality tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/global.h"

namespace {

using namespace util;
using platform::String;

// Converts one source Variant to a scalar target; the out Variant is empty on failure.
bool Change(uint16_t target, const Variant& source, Variant& out) { return CQGlobal::ChangeVariantType(target, source, out); }

TEST(VariantConvertTest, NumbersToIntegersCheckRangeAndTruncate) {
    const struct {
        const char* name;
        uint16_t target;
        Variant source;
        bool ok;
        int64_t value;
    } cases[] = {
        {"2.9 to I2", VT_I2, Variant::R8(2.9), true, 2},
        {"-2.9 to I2", VT_I2, Variant::R8(-2.9), true, -2},
        {"32767.5 to I2", VT_I2, Variant::R8(32767.5), false, 0},
        {"32767 to I2", VT_I2, Variant::R8(32767), true, 32767},
        {"255.0 to UI1", VT_UI1, Variant::R8(255.0), true, 255},
        {"255.5 to UI1", VT_UI1, Variant::R8(255.5), false, 0},
        {"-0.5 to UI1", VT_UI1, Variant::R8(-0.5), false, 0},
        {"NaN to I4", VT_I4, Variant::R8(std::nan("")), false, 0},
        {"I4 -1 to UI4", VT_UI4, Variant::I4(-1), false, 0},
        {"UI4 100 to I4", VT_I4, Variant::UI4(100), true, 100},
        {"UI4 2^31 to I4", VT_I4, Variant::UI4(2147483648u), false, 0},
        {"UI4 100 to I2", VT_I2, Variant::UI4(100), true, 100},
        {"UI4 100 to I1", VT_I1, Variant::UI4(100), true, 100},
        {"I2 128 to I1", VT_I1, Variant::I2(128), false, 0},
        {"I1 -5 to I4", VT_I4, Variant::I1(-5), true, -5},
        {"UI2 65535 to I2", VT_I2, Variant::UI2(65535), false, 0},
        {"R4 4.5 to UI2", VT_UI2, Variant::R4(4.5f), true, 4},
        {"INT to UINT", VT_UINT, Variant::Int(7), true, 7},
        {"bool to I2", VT_I2, Variant::Bool(true), true, 1},
        {"empty to I4", VT_I4, Variant(), true, 0},
        {"null to UI1", VT_UI1, Variant::Null(), true, 0},
        {"text abc to I4 (general conversion fails: 0)", VT_I4, Variant::Bstr(u"abc"), true, 0},
        {"text 42 to I4", VT_I4, Variant::Bstr(u" 42 "), true, 42},
        {"text 2.5 to I4 (half to even)", VT_I4, Variant::Bstr(u"2.5"), true, 2},
        {"text 70000 to I2 (overflow: 0)", VT_I2, Variant::Bstr(u"70000"), true, 0},
        {"currency 3.5 to I4", VT_I4, Variant::Cy(35000), true, 4},
        {"date to I4", VT_I4, Variant::Date(45000.5), false, 0},
        {"error to I4", VT_I4, Variant::Error(5), false, 0},
    };
    for (const auto& c : cases) {
        Variant out;
        EXPECT_EQ(Change(c.target, c.source, out), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(out.GetType(), VT_EMPTY) << c.name;
            continue;
        }
        EXPECT_EQ(out.GetType(), c.target) << c.name;
        const VariantScalar& s = out.Scalar();
        int64_t got = 0;
        switch (c.target) {
            case VT_I1: got = s.i1; break;
            case VT_UI1: got = s.ui1; break;
            case VT_I2: got = s.i2; break;
            case VT_UI2: got = s.ui2; break;
            case VT_I4: case VT_INT: got = s.i4; break;
            default: got = s.ui4; break;
        }
        EXPECT_EQ(got, c.value) << c.name;
    }
}

TEST(VariantConvertTest, BooleansTextsAndFloats) {
    const struct {
        const char* name;
        Variant source;
        int16_t value;
    } toBool[] = {
        {"T", Variant::Bstr(u"T"), -1}, {"no", Variant::Bstr(u"no"), 0}, {"2", Variant::Bstr(u"2"), -1},
        {"I4 5", Variant::I4(5), -1},   {"R8 0", Variant::R8(0), 0},     {"R8 0.1", Variant::R8(0.1), -1},
        {"CY 1", Variant::Cy(1), -1},   {"empty", Variant(), 0},
    };
    for (const auto& c : toBool) {
        Variant out;
        ASSERT_TRUE(Change(VT_BOOL, c.source, out)) << c.name;
        EXPECT_EQ(out.Scalar().boolVal, c.value) << c.name;
    }

    const struct {
        const char* name;
        Variant source;
        const char16_t* text;
    } toText[] = {
        {"bool true", Variant::Bool(true), u"1"}, {"bool false", Variant::Bool(false), u"0"},
        {"I4", Variant::I4(-12), u"-12"},         {"R8", Variant::R8(2.5), u"2.5"},
        {"R8 big", Variant::R8(1e20), u"1E+20"},  {"R4", Variant::R4(0.1f), u"0.1"},
        {"CY", Variant::Cy(-12345), u"-1.2345"},  {"CY whole", Variant::Cy(20000), u"2"},
        {"empty", Variant(), u""},                {"text", Variant::Bstr(u"ab"), u"ab"},
    };
    for (const auto& c : toText) {
        Variant out;
        ASSERT_TRUE(Change(VT_BSTR, c.source, out)) << c.name;
        EXPECT_EQ(out.GetType(), VT_BSTR) << c.name;
        EXPECT_EQ(out.GetText(), String(c.text)) << c.name;
    }

    Variant out;
    ASSERT_TRUE(Change(VT_R8, Variant::Bool(true), out));
    EXPECT_EQ(out.Scalar().r8, 1.0);
    ASSERT_TRUE(Change(VT_R8, Variant::UI4(4000000000u), out));
    EXPECT_EQ(out.Scalar().r8, 4000000000.0);
    ASSERT_TRUE(Change(VT_R4, Variant::R8(1e300), out));  // beyond float: the general conversion gives 0
    EXPECT_EQ(out.Scalar().r4, 0.0f);
    EXPECT_FALSE(Change(VT_R8, Variant::Date(1), out));
    // Currency is no target of the value conversion.
    EXPECT_FALSE(Change(VT_CY, Variant::R8(1), out));
    VariantScalar target{};
    const double source = 1;
    EXPECT_FALSE(CQGlobal::ConvertVariantValue(VT_CY, VT_R8, &source, &target));
}

TEST(VariantChangeTest, ByReferenceSourcesAreFollowed) {
    int16_t number = 300;
    Variant out;
    ASSERT_TRUE(Change(VT_I4, Variant::ByRef(VT_I2, &number), out));
    EXPECT_EQ(out.Scalar().i4, 300);
    Variant inner = Variant::Bstr(u"7");
    ASSERT_TRUE(Change(VT_UI1, Variant::ByRef(VT_VARIANT, &inner), out));
    EXPECT_EQ(out.Scalar().ui1, 7);
    // A general target the conversion does not know fails with an empty out.
    out = Variant::I4(1);
    EXPECT_FALSE(Change(VT_DISPATCH, Variant::I4(1), out));
    EXPECT_EQ(out.GetType(), VT_EMPTY);
}

TEST(VariantChangeTest, ArraysBecomeNewArraysWithLowerBoundZero) {
    auto source = SafeArray::Create(VT_R8, {SafeArray::Bound{3, 5}});
    const double values[] = {1.9, -2.7, 30000.2};
    for (size_t i = 0; i < 3; ++i) *static_cast<double*>(source->GetElement(i)) = values[i];
    const Variant array = Variant::Array(std::move(source));

    Variant out;
    ASSERT_TRUE(Change(VT_ARRAY | VT_I4, array, out));
    EXPECT_EQ(out.GetType(), VT_ARRAY | VT_I4);
    const SafeArray* result = out.GetArray();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetDimensions(), 1u);
    EXPECT_EQ(result->GetBound(0).lowerBound, 0);
    EXPECT_EQ(result->GetBound(0).elements, 3u);
    EXPECT_EQ(*static_cast<const int32_t*>(result->GetElement(0)), 1);
    EXPECT_EQ(*static_cast<const int32_t*>(result->GetElement(1)), -2);
    EXPECT_EQ(*static_cast<const int32_t*>(result->GetElement(2)), 30000);
    // One element out of range fails the whole array.
    EXPECT_FALSE(Change(VT_ARRAY | VT_I1, array, out));
    EXPECT_EQ(out.GetType(), VT_EMPTY);

    // An array of variants converts each element from its own type.
    auto mixed = SafeArray::Create(VT_VARIANT, 2);
    *static_cast<Variant*>(mixed->GetElement(0)) = Variant::Bstr(u"12");
    *static_cast<Variant*>(mixed->GetElement(1)) = Variant::Bool(true);
    Variant mixedArray = Variant::Array(std::move(mixed));
    ASSERT_TRUE(Change(VT_ARRAY | VT_BSTR, mixedArray, out));
    EXPECT_EQ(*static_cast<const String*>(out.GetArray()->GetElement(0)), String(u"12"));
    EXPECT_EQ(*static_cast<const String*>(out.GetArray()->GetElement(1)), String(u"1"));
    // ... but not when it comes by reference.
    EXPECT_FALSE(Change(VT_ARRAY | VT_BSTR, Variant::ByRef(VT_VARIANT, &mixedArray), out));
    Variant held = array;
    ASSERT_TRUE(Change(VT_ARRAY | VT_R4, Variant::ByRef(VT_VARIANT, &held), out));

    // Two dimensions or no elements: no array conversion.
    const Variant square = Variant::Array(SafeArray::Create(VT_R8, {SafeArray::Bound{2, 0}, SafeArray::Bound{2, 0}}));
    EXPECT_FALSE(Change(VT_ARRAY | VT_I4, square, out));
    EXPECT_FALSE(Change(VT_ARRAY | VT_I4, Variant::Array(SafeArray::Create(VT_R8, 0u)), out));
    EXPECT_FALSE(Change(VT_ARRAY | VT_I4, Variant::R8(1), out));
}

TEST(VariantArrayTest, SizeIsTheFirstDimensionAndScopesLock) {
    EXPECT_EQ(CQGlobal::GetVariantArraySize(Variant::I4(9)), 1u);
    EXPECT_EQ(CQGlobal::GetVariantArraySize(Variant::Array(SafeArray::Create(VT_I2, 5u))), 5u);
    EXPECT_EQ(CQGlobal::GetVariantArraySize(
                  Variant::Array(SafeArray::Create(VT_I2, {SafeArray::Bound{4, 1}, SafeArray::Bound{3, 0}}))),
              4u);
    EXPECT_EQ(SafeArray::Create(VT_EMPTY, 1u), nullptr);

    auto array = SafeArray::Create(VT_I4, 2u);
    {
        SafeArrayScope scope(array.get());
        EXPECT_EQ(array->GetLockCount(), 1u);
        scope.Release();
        EXPECT_EQ(array->GetLockCount(), 0u);
        scope.Release();  // nothing held any more
        EXPECT_EQ(array->GetLockCount(), 0u);
    }
    { SafeArrayScope none(nullptr); }
    EXPECT_FALSE(array->Unlock());
}

TEST(VariantEqualsTest, TypeAndValue) {
    EXPECT_FALSE(CQGlobal::VariantEquals(Variant::I4(1), Variant::I2(1)));
    EXPECT_TRUE(CQGlobal::VariantEquals(Variant::Bstr(u"ab"), Variant::Bstr(u"ab")));
    EXPECT_FALSE(CQGlobal::VariantEquals(Variant::Bstr(u"ab"), Variant::Bstr(u"abc")));
    EXPECT_TRUE(CQGlobal::VariantEquals(Variant(), Variant()));
    EXPECT_TRUE(CQGlobal::VariantEquals(Variant::Cy(5), Variant::Cy(5)));
    const Variant nan = Variant::R8(std::nan(""));
    EXPECT_FALSE(CQGlobal::VariantEquals(nan, Variant::R8(std::nan(""))));
    EXPECT_TRUE(CQGlobal::VariantEquals(nan, nan));  // the same object
    int32_t a = 1;
    EXPECT_FALSE(CQGlobal::VariantEquals(Variant::ByRef(VT_I4, &a), Variant::ByRef(VT_I4, &a)));

    auto first = SafeArray::Create(VT_I4, {SafeArray::Bound{3, 0}});
    auto second = SafeArray::Create(VT_I4, {SafeArray::Bound{3, 1}});
    for (int i = 0; i < 3; ++i) {
        *static_cast<int32_t*>(first->GetElement(i)) = i * 10;
        *static_cast<int32_t*>(second->GetElement(i)) = i * 10;
    }
    const Variant x = Variant::Array(std::move(first));
    Variant y = Variant::Array(std::move(second));
    EXPECT_TRUE(CQGlobal::VariantEquals(x, y));
    *static_cast<int32_t*>(const_cast<SafeArray*>(y.GetArray())->GetElement(2)) = 7;
    EXPECT_FALSE(CQGlobal::VariantEquals(x, y));
}

TEST(VariantEqualsTest, SafeArrayComparison) {
    EXPECT_TRUE(CQGlobal::CompareSafeArrays(nullptr, nullptr));
    auto a = SafeArray::Create(VT_I4, {SafeArray::Bound{2, 0}, SafeArray::Bound{3, 0}});
    EXPECT_FALSE(CQGlobal::CompareSafeArrays(a.get(), nullptr));
    // The last element of a two-dimensional array counts too.
    SafeArray b(*a);
    EXPECT_TRUE(CQGlobal::CompareSafeArrays(a.get(), &b));
    *static_cast<int32_t*>(b.GetElement(5)) = 1;
    EXPECT_FALSE(CQGlobal::CompareSafeArrays(a.get(), &b));
    // Other extents, other element sizes, other dimension counts.
    auto c = SafeArray::Create(VT_I4, {SafeArray::Bound{3, 0}, SafeArray::Bound{2, 0}});
    EXPECT_FALSE(CQGlobal::CompareSafeArrays(a.get(), c.get()));
    auto d = SafeArray::Create(VT_I2, {SafeArray::Bound{2, 0}, SafeArray::Bound{3, 0}});
    EXPECT_FALSE(CQGlobal::CompareSafeArrays(a.get(), d.get()));
    auto e = SafeArray::Create(VT_I4, 6u);
    EXPECT_FALSE(CQGlobal::CompareSafeArrays(a.get(), e.get()));
    // Texts compare by value.
    auto t1 = SafeArray::Create(VT_BSTR, 1u);
    auto t2 = SafeArray::Create(VT_BSTR, 1u);
    *static_cast<String*>(t1->GetElement(0)) = u"x";
    *static_cast<String*>(t2->GetElement(0)) = u"x";
    EXPECT_TRUE(CQGlobal::CompareSafeArrays(t1.get(), t2.get()));
}

}  // namespace
