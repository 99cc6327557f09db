// The argument readers of the browser's dispatchers (order, defaults for missing, null, empty
// and none arguments, the integer conversions) and the table helpers of method results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "browser/methods/method_args.h"
#include "browser/methods/method_results.h"
#include "builtins/builtins_test_support.h"
#include "core/object.h"
#include "util/global.h"
#include "util/object_registry.h"

namespace {

using builtins::test::Args;

CNValue NoneElement() {
    CNValue v;
    v.SetArraySize(1);
    return v;
}

TEST(MethodArgs, TakesArgumentsInScriptOrder) {
    Args args{CNValue(u"a"), CNValue(u"b"), CNValue(3.0)};
    EXPECT_EQ(browser::PopArgAsText(args.List()), u"a");
    EXPECT_EQ(browser::PopArgAsText(args.List()), u"b");
    CNValue* third = browser::PopArgUnchecked(args.List());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetNumber(0), 3.0);
    EXPECT_TRUE(args.List().empty());
    EXPECT_EQ(browser::PopArg(args.List()), nullptr);
    EXPECT_EQ(browser::PopArgUnchecked(args.List()), nullptr);  // never reads past the end
}

// What every reader gives for the arguments without a usable element 0; the defaulting forms
// also for an empty list.
TEST(MethodArgs, MissingNullEmptyAndNoneArgumentsGiveTheirDefaults) {
    struct Case {
        const char* what;
        bool null;
        CNValue value;
        std::u16string text;  // PopArgAsText
    };
    const Case cases[] = {
        {"null entry", true, CNValue(), u""},
        {"no elements", false, CNValue(), u""},
        {"none element", false, NoneElement(), u"N/A"},
    };
    for (const Case& c : cases) {
        Args args;
        for (int i = 0; i < 11; ++i) c.null ? args.AddNull() : args.Add(c.value);
        EXPECT_EQ(browser::PopArgAsString(args.List(), u"FORM", false), u"FORM") << c.what;
        EXPECT_EQ(browser::PopArgAsText(args.List()), c.text) << c.what;
        EXPECT_EQ(browser::PopArgAsTextOrEmpty(args.List()), u"") << c.what;
        EXPECT_TRUE(browser::PopArgAsBool(args.List(), true)) << c.what;
        EXPECT_EQ(browser::PopArgAsFlag(args.List()), 0) << c.what;
        EXPECT_EQ(browser::PopArgAsNumber(args.List()), 0.0) << c.what;
        EXPECT_EQ(browser::PopArgAsIntOr(args.List(), -7), -7) << c.what;
        EXPECT_EQ(browser::PopArgAsUIntOr(args.List(), 9u), 9u) << c.what;
        EXPECT_EQ(browser::PopArgAsInt64(args.List()), 0) << c.what;
        EXPECT_EQ(browser::PopArgAsIntOrObject(args.List()), 0) << c.what;
        EXPECT_EQ(browser::PopArgAsInt(args.List()), 0) << c.what;
        EXPECT_TRUE(args.List().empty()) << c.what;
    }
    Args none;
    EXPECT_EQ(browser::PopArgAsString(none.List(), u"FORM", true), u"FORM");
    EXPECT_EQ(browser::PopArgAsTextOrEmpty(none.List()), u"");
    EXPECT_FALSE(browser::PopArgAsBool(none.List(), false));
    EXPECT_EQ(browser::PopArgAsIntOr(none.List(), 4), 4);
    EXPECT_EQ(browser::PopArgAsUIntOr(none.List(), 5u), 5u);
}

TEST(MethodArgs, EmptyTextTakesTheDefaultUnlessEmptyIsAllowed) {
    Args args{CNValue(u""), CNValue(u""), CNValue(u"x")};
    EXPECT_EQ(browser::PopArgAsString(args.List(), u"FORM", false), u"FORM");
    EXPECT_EQ(browser::PopArgAsString(args.List(), u"FORM", true), u"");
    EXPECT_EQ(browser::PopArgAsString(args.List(), u"FORM", false), u"x");
}

TEST(MethodArgs, IntegerFormsTruncateAndTreatTheRangeEachTheirOwnWay) {
    struct Case {
        double number;
        int32_t asInt;          // range-checked
        uint32_t asUInt;        // range-checked
        int64_t asInt64;        // truncated
        int32_t asIntOrObject;  // low 32 bits, no range check
    };
    const Case cases[] = {
        {-1.9, -1, 0, -1, -1},
        {2.9, 2, 2, 2, 2},
        {2147483648.0, 0, 2147483648u, 2147483648LL, INT32_MIN},
        {4294967295.0, 0, 4294967295u, 4294967295LL, -1},
        {-4294967297.0, 0, 0, -4294967297LL, -1},
        {NAN, 0, 0, INT64_MIN, 0},
    };
    for (const Case& c : cases) {
        Args args{CNValue(c.number), CNValue(c.number), CNValue(c.number), CNValue(c.number), CNValue(c.number)};
        EXPECT_EQ(browser::PopArgAsInt(args.List()), c.asInt) << c.number;
        EXPECT_EQ(browser::PopArgAsUInt(args.List()), c.asUInt) << c.number;
        EXPECT_EQ(browser::PopArgAsUIntOr(args.List(), 77u), c.asUInt) << c.number;
        EXPECT_EQ(browser::PopArgAsInt64(args.List()), c.asInt64) << c.number;
        EXPECT_EQ(browser::PopArgAsIntOrObject(args.List()), c.asIntOrObject) << c.number;
    }
}

TEST(MethodArgs, SixtyFourBitFormTakesTimesAndDateTimeTexts) {
    const uint64_t time = 133000000000000000ULL;
    const std::u16string_view dateText = u"#2024/05/17 10:00:00#";
    Args args{CNValue(platform::FileTime{time}), CNValue(dateText), CNValue(u"abc"), CNValue(true)};
    EXPECT_EQ(browser::PopArgAsInt64(args.List()), static_cast<int64_t>(time));
    const uint64_t parsed = CQGlobal::ParseDateTimeLiteral(dateText);
    ASSERT_NE(parsed, 0u);
    EXPECT_EQ(browser::PopArgAsInt64(args.List()), static_cast<int64_t>(parsed));
    EXPECT_EQ(browser::PopArgAsInt64(args.List()), 0);
    EXPECT_EQ(browser::PopArgAsInt64(args.List()), 0);  // a bool has no time
}

// The smallest object the registry names.
class PlainObject final : public CNObject {
public:
    void Destroy() override { delete this; }
};

TEST(MethodArgs, WordOrObjectFormGivesAnObjectItsRegistryIdAndReadsTexts) {
    CNObject* object = new PlainObject;
    const uint32_t id = util::ObjectRegistry::GetId(object);
    ASSERT_NE(id, 0u);
    CNValue holder;
    holder.SetObject(object);
    Args args{holder, CNValue(u"42"), CNValue(true)};
    EXPECT_EQ(static_cast<uint32_t>(browser::PopArgAsIntOrObject(args.List())), id);
    EXPECT_EQ(browser::PopArgAsIntOrObject(args.List()), 42);
    EXPECT_EQ(browser::PopArgAsIntOrObject(args.List()), 1);
    object->Release();
}

TEST(MethodArgs, FlagFormGivesTheBoolWordOfElementZero) {
    Args args{CNValue(false), CNValue(2.5), CNValue(u"T")};
    EXPECT_EQ(browser::PopArgAsFlag(args.List()), 0);
    EXPECT_NE(browser::PopArgAsFlag(args.List()), 0);
    EXPECT_NE(browser::PopArgAsFlag(args.List()), 0);
}

TEST(MethodResults, UnsignedCountsAndColumnCounts) {
    CNValue count;
    browser::SetUnsignedNumber(count, static_cast<uint32_t>(-1));
    EXPECT_EQ(count.GetNumber(0), 4294967295.0);

    CNValue empty, single(1.0), row, table, cube;
    row.SetArraySize(5);
    ASSERT_TRUE(browser::SetArraySize2D(table, 3, 4));
    const uint32_t sizes[3] = {2, 3, 4};
    ASSERT_TRUE(cube.SetDimensions(3, sizes));
    EXPECT_EQ(browser::GetColumnCount(empty), 0u);
    EXPECT_EQ(browser::GetColumnCount(single), 1u);
    EXPECT_EQ(browser::GetColumnCount(row), 1u);
    EXPECT_EQ(browser::GetColumnCount(table), 4u);
    EXPECT_EQ(browser::GetColumnCount(cube), 12u);
}

TEST(MethodResults, TableSettersAddressRowAndColumnAndIgnoreCellsOutside) {
    CNValue table;
    ASSERT_TRUE(browser::SetArraySize2D(table, 2, 3));
    ASSERT_EQ(table.GetElementCount(), 6u);
    browser::SetStringAt2D(table, u"r1c2", 1, 2);
    browser::SetNumberAt2D(table, 7.0, 0, 1);
    browser::SetBoolAt2D(table, 1, 1, 0);
    browser::SetNumberAt2D(table, 9.0, 2, 0);           // past the last row
    browser::SetNumberAt2D(table, 9.0, 0xFFFFFFFF, 2);  // would overflow 32 bits
    EXPECT_EQ(table.GetText(5), u"r1c2");
    EXPECT_EQ(table.GetNumber(1), 7.0);
    EXPECT_TRUE(table.IsBoolAt(3));
    for (uint32_t i : {0u, 2u, 4u}) EXPECT_TRUE(table.IsNoneAt(i)) << i;

    // Either size 0 empties the value.
    ASSERT_TRUE(browser::SetArraySize2D(table, 0, 3));
    EXPECT_TRUE(table.IsEmpty());
    ASSERT_TRUE(browser::SetArraySize2D(table, 3, 0));
    EXPECT_TRUE(table.IsEmpty());
}

}  // namespace
