// The value family's sorting, distinct values, membership and table rows by name, and the index
// order of two-dimensional values that the table built-ins and the reductions share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "values_test_support.h"

namespace builtins {
namespace {

using test::Args;
using test::CallCommon;
using test::Lit;
using test::NumbersOf;
using test::ShapeOf;
using test::Table;
using test::TextsOf;
using test::Utf8;

class ValuesTables : public ::testing::Test {
protected:
    void SetUp() override { test::InstallValueAndMathFamilies(); }
};

// Two times whose counts differ in the top bit, which must compare as unsigned.
CNValue Times(std::initializer_list<uint64_t> counts) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(counts.size()));
    uint32_t i = 0;
    for (uint64_t c : counts) v.SetTimeAt(c, i++);
    return v;
}
constexpr uint64_t kHighTime = 0x8000000000000000ull;

std::string LiteralOf(const CNValue& v) { return Utf8(v.ToLiteral(CNValue::LiteralEscape::Plain).view()); }

TEST(ValuesIndexOrder, DimensionZeroIsTheColumnAndTheLastIndexRunsFastest) {
    test::InstallValueAndMathFamilies();
    // Three columns of two rows; element c * 2 + r holds c * 10 + r.
    Args args{Lit(u"c(0,1,10,11,20,21)"), CNValue(3.0), CNValue(2.0)};
    const CNValue table = CallCommon(u"Revar", args).result;
    ASSERT_EQ(ShapeOf(table), (std::vector<uint32_t>{3, 2}));
    for (uint32_t c = 0; c < 3; ++c) {
        for (uint32_t r = 0; r < 2; ++r) {
            // Core indexing by (dimension 0, dimension 1) agrees with the flat element.
            const CNValue column(static_cast<double>(c));
            const CNValue row(static_cast<double>(r));
            const CNValue* indexes[] = {&column, &row};
            CNValue cell;
            table.GetByIndexes(cell, 2, indexes);
            EXPECT_EQ(cell.GetNumber(), c * 10.0 + r);
            EXPECT_EQ(table.GetNumber(c * 2 + r), c * 10.0 + r);
        }
    }
    // A literal list of lists is a list of columns.
    EXPECT_EQ(LiteralOf(table), "c(c(0,1),c(10,11),c(20,21))");
    // Column sums, a transposed table and a table row agree with the same order.
    Args sum{table};
    EXPECT_EQ(NumbersOf(test::CallMath(u"Sum", sum).result), (std::vector<double>{1, 21, 41}));
    Args exchange{table};
    const CNValue transposed = CallCommon(u"ExchangeTableColRow", exchange).result;
    EXPECT_EQ(ShapeOf(transposed), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(LiteralOf(transposed), "c(c(0,10,20),c(1,11,21))");
    Args add{table, Lit(u"c(2,12,22)")};
    EXPECT_EQ(LiteralOf(CallCommon(u"AddTableRow", add).result), "c(c(0,1,2),c(10,11,12),c(20,21,22))");
}

TEST_F(ValuesTables, SortValueListsElementIndexesInKeyOrder) {
    struct Case {
        const char* what;
        CNValue value;
        const char16_t* type;          // null: left out
        int descending;                // -1: left out
        std::vector<double> expected;  // NaN: none
    };
    const Case cases[] = {
        {"numbers", Lit(u"c(30,10,20)"), nullptr, -1, {1, 2, 0}},
        {"texts ignore case, ties keep index order", Lit(u"c(\"b\",\"A\",\"a\")"), nullptr, -1, {1, 2, 0}},
        {"descending is the exact reverse", Lit(u"c(2,1,2)"), u"", 1, {2, 0, 1}},
        {"texts as numbers", Lit(u"c(\"10\",\"9\",\"100\")"), u"number", -1, {1, 0, 2}},
        {"numbers as texts", Lit(u"c(10,9,100)"), u"TEXT", -1, {0, 2, 1}},
        {"bools as numbers", Lit(u"c(T,F,T)"), nullptr, -1, {1, 0, 2}},
        {"times unsigned", Times({kHighTime, 5, 1}), nullptr, -1, {2, 1, 0}},
        {"numbers as times", Lit(u"c(3,1,2)"), u"time", 1, {0, 2, 1}},
        {"an unknown type takes element 0's kind", Lit(u"c(3,1,2)"), u"bogus", 0, {1, 2, 0}},
        {"element 0 none", Lit(u"c(#N/A#,1,2)"), nullptr, -1, {NAN, NAN, NAN}},
        {"no elements", CNValue(), nullptr, -1, {}},
    };
    for (const Case& c : cases) {
        Args args{c.value};
        if (c.type || c.descending >= 0) args.Add(CNValue(c.type ? c.type : u""));
        if (c.descending >= 0) args.Add(CNValue(c.descending == 1));
        const auto outcome = CallCommon(u"SortValue", args);
        ASSERT_EQ(outcome.handled, 1) << c.what;
        test::ExpectNumbersNear(NumbersOf(outcome.result), c.expected, c.what);
    }
}

TEST_F(ValuesTables, SortTableOrdersRowsKeyByKey) {
    // Columns: numbers with ties, and texts in mixed case.
    const CNValue table = Lit(u"c(c(2,1,2,1),c(\"b\",\"a\",\"C\",\"d\"))");
    const double numbers[] = {2, 1, 2, 1};
    struct Case {
        const char* what;
        CNValue keys;
        CNValue types;   // empty: left out
        CNValue orders;  // empty: left out
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"number then text", Lit(u"c(0,1)"), Lit(u"c(\"number\",\"text\")"), CNValue(), {1, 3, 0, 2}},
        {"first key descending", Lit(u"c(0,1)"), Lit(u"c(\"number\",\"text\")"), Lit(u"c(T,F)"), {0, 2, 1, 3}},
        {"orders repeat", Lit(u"c(0,1)"), Lit(u"c(\"number\",\"text\")"), Lit(u"T"), {2, 0, 3, 1}},
        {"text ignores case", Lit(u"c(1)"), Lit(u"\"Text\""), CNValue(), {1, 0, 2, 3}},
        {"no keys", CNValue(), CNValue(), CNValue(), {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        Args args{table, c.keys};
        if (!c.types.IsEmpty() || !c.orders.IsEmpty()) args.Add(c.types);
        if (!c.orders.IsEmpty()) args.Add(c.orders);
        const auto outcome = CallCommon(u"SortTable", args);
        ASSERT_EQ(outcome.handled, 1) << c.what;
        EXPECT_EQ(NumbersOf(outcome.result), c.expected) << c.what;
    }
    // Without types every key is a number: rows equal on every key may come in any order.
    Args numeric{table, Lit(u"c(0)")};
    const std::vector<double> order = NumbersOf(CallCommon(u"SortTable", numeric).result);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(numbers[static_cast<int>(order[0])], 1);
    EXPECT_EQ(numbers[static_cast<int>(order[1])], 1);
    EXPECT_EQ(numbers[static_cast<int>(order[2])], 2);
    // An empty type text takes the kind of the table's element of that index: a text column
    // that starts with a text sorts as text.
    Args byText{Lit(u"c(c(\"b\",\"a\",\"C\"),c(1,2,3))"), Lit(u"0"), Lit(u"\"\"")};
    EXPECT_EQ(NumbersOf(CallCommon(u"SortTable", byText).result), (std::vector<double>{1, 0, 2}));
    // A bool column compares as numbers (false before true), not as equal cells.
    Args byBool{Lit(u"c(c(T,F,T),c(3,2,1))"), Lit(u"c(0,1)"), Lit(u"c(\"\",\"number\")")};
    EXPECT_EQ(NumbersOf(CallCommon(u"SortTable", byBool).result), (std::vector<double>{1, 2, 0}));
}

TEST_F(ValuesTables, SortTableOnOneDimensionAndOtherShapes) {
    const CNValue untouched(true);
    struct Case {
        const char* what;
        CNValue table;
        CNValue keys;
        CNValue types;                 // empty: left out
        CNValue orders;                // empty: left out
        std::vector<double> expected;  // NaN none; {} with untouched set: the bool true
        bool untouched = false;
    };
    const Case cases[] = {
        {"key 0 sorts as SortValue", Lit(u"c(30,10,20)"), Lit(u"0"), Lit(u"\"number\""), CNValue(), {1, 2, 0}},
        {"descending", Lit(u"c(30,10,20)"), Lit(u"0"), Lit(u"\"number\""), Lit(u"T"), {0, 2, 1}},
        {"without types no usable kind", Lit(u"c(30,10,20)"), Lit(u"0"), CNValue(), CNValue(), {NAN, NAN, NAN}},
        {"no keys", Lit(u"c(30,10,20)"), CNValue(), CNValue(), CNValue(), {0, 1, 2}},
        {"another first key", Lit(u"c(30,10,20)"), Lit(u"1"), Lit(u"\"number\""), CNValue(), {}, true},
        {"no dimensions", CNValue(), Lit(u"0"), CNValue(), CNValue(), {}, true},
        {"three dimensions", test::Counting({2, 2, 2}), Lit(u"0"), CNValue(), CNValue(), {}, true},
    };
    for (const Case& c : cases) {
        Args args{c.table, c.keys};
        if (!c.types.IsEmpty() || !c.orders.IsEmpty()) args.Add(c.types);
        if (!c.orders.IsEmpty()) args.Add(c.orders);
        const auto outcome = CallCommon(u"SortTable", args);
        ASSERT_EQ(outcome.handled, 1) << c.what;
        if (c.untouched) {
            EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, outcome.result, untouched)) << c.what;
        } else {
            test::ExpectNumbersNear(NumbersOf(outcome.result), c.expected, c.what);
        }
    }
}

TEST_F(ValuesTables, GetUniqueValueKeepsTheFirstOfEqualKeysInKeyOrder) {
    struct Case {
        const char* what;
        CNValue value;
        const char16_t* type;  // null: left out
        int descending;        // -1: left out
        std::string expected;  // the result's literal
    };
    const Case cases[] = {
        {"texts by code unit", Lit(u"c(\"b\",\"a\",\"b\",\"A\")"), nullptr, -1, "c(\"A\",\"a\",\"b\")"},
        {"descending", Lit(u"c(\"b\",\"a\",\"b\",\"A\")"), u"", 1, "c(\"b\",\"a\",\"A\")"},
        {"numbers", Lit(u"c(3,1,3,2)"), nullptr, -1, "c(1,2,3)"},
        {"texts read as numbers keep their kind", Lit(u"c(\"2\",\"1.0\",\"1\")"), u"number", -1, "c(\"1.0\",\"2\")"},
        {"numbers as texts", Lit(u"c(10,9,10)"), u"text", -1, "c(10,9)"},
        {"bools", Lit(u"c(T,F,T)"), nullptr, -1, "c(F,T)"},
        {"element 0 none leaves the result", Lit(u"c(#N/A#,1)"), nullptr, -1, "T"},
    };
    for (const Case& c : cases) {
        Args args{c.value};
        if (c.type || c.descending >= 0) args.Add(CNValue(c.type ? c.type : u""));
        if (c.descending >= 0) args.Add(CNValue(c.descending == 1));
        const auto outcome = CallCommon(u"GetUniqueValue", args);
        ASSERT_EQ(outcome.handled, 1) << c.what;
        EXPECT_EQ(LiteralOf(outcome.result), c.expected) << c.what;
    }
    Args times{Times({kHighTime, 7, kHighTime, 7})};
    const CNValue unique = CallCommon(u"GetUniqueValue", times).result;
    ASSERT_EQ(unique.GetElementCount(), 2u);
    EXPECT_EQ(unique.GetTime(0), 7u);
    EXPECT_EQ(unique.GetTime(1), kHighTime);
}

TEST_F(ValuesTables, IsExistAsksForAnEqualElementOfTheSameKind) {
    struct Case {
        const char* what;
        CNValue value;
        CNValue set;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {"kinds and payloads",
         Lit(u"c(1,\"a\",T,#N/A#,\"A\",\"1\",F)"),
         Lit(u"c(\"a\",1,#N/A#,T)"),
         {u"T", u"T", u"T", u"T", u"F", u"F", u"F"}},
        {"a table gives one dimension", Lit(u"c(c(1,2),c(3,4))"), Lit(u"c(4,1)"), {u"T", u"F", u"F", u"T"}},
        {"times by count", Times({5, kHighTime}), Times({kHighTime}), {u"F", u"T"}},
        {"an empty set", Lit(u"c(1,2)"), CNValue(), {u"F", u"F"}},
        {"no elements", CNValue(), Lit(u"1"), {}},
    };
    for (const Case& c : cases) {
        Args args{c.value, c.set};
        const auto outcome = CallCommon(u"IsExist", args);
        ASSERT_EQ(outcome.handled, 1) << c.what;
        EXPECT_EQ(TextsOf(outcome.result), c.expected) << c.what;
        EXPECT_LE(outcome.result.GetDimensionCount(), 1) << c.what;
    }
}

TEST_F(ValuesTables, TableRowsAreAddedInsertedDeletedAndExchanged) {
    struct Case {
        const char* what;
        std::u16string_view name;
        std::vector<CNValue> args;
        std::vector<uint32_t> shape;
        std::string literal;  // columns of one row print as plain elements
    };
    const CNValue t2x2 = Table({{1, 2}, {3, 4}});
    const CNValue t2x3 = Table({{1, 2, 3}, {4, 5, 6}});
    const Case cases[] = {
        {"a row to a row", u"AddTableRow", {Lit(u"c(1,2,3)"), Lit(u"c(4,5,6)")}, {3, 2}, "c(c(1,4),c(2,5),c(3,6))"},
        {"rows of a table", u"VarAddRows", {t2x2, Table({{5, 6}, {7, 8}})}, {2, 4}, "c(c(1,2,5,6),c(3,4,7,8))"},
        {"alias", u"CombineRows", {t2x2, Lit(u"c(9,8)")}, {2, 3}, "c(c(1,2,9),c(3,4,8))"},
        {"rows read around", u"AddTableRow", {Lit(u"c(1,2)"), Lit(u"c(5,6,7,8)")}, {2, 3}, "c(c(1,5,6),c(2,6,7))"},
        {"too few for a row", u"AddTableRow", {Lit(u"c(1,2,3)"), Lit(u"c(4,5)")}, {3, 1}, "c(1,2,3)"},
        {"columns from the rows", u"AddTableRow", {CNValue(), Lit(u"c(1,2)")}, {2, 1}, "c(1,2)"},
        {"both empty", u"AddTableRow", {CNValue(), CNValue()}, {}, "#NOTHING#"},
        {"three dimensions", u"AddTableRow", {test::Counting({2, 2, 2}), Lit(u"c(1,2)")}, {}, "#NOTHING#"},
        {"insert in the middle",
         u"InsertTableRow",
         {CNValue(1.0), t2x2, Lit(u"c(9,8)")},
         {2, 3},
         "c(c(1,9,2),c(3,8,4))"},
        {"insert first", u"VarInsertRows", {CNValue(0.0), t2x2, Lit(u"c(9,8)")}, {2, 3}, "c(c(9,1,2),c(8,3,4))"},
        {"insert past the end",
         u"InsertTableRow",
         {CNValue(99.0), t2x2, Lit(u"c(9,8)")},
         {2, 3},
         "c(c(1,2,9),c(3,4,8))"},
        {"delete one", u"DelTableRow", {CNValue(1.0), CNValue(1.0), t2x3}, {2, 2}, "c(c(1,3),c(4,6))"},
        {"delete past the end", u"VarDelRows", {CNValue(1.0), CNValue(99.0), t2x3}, {2, 1}, "c(1,4)"},
        {"first past the rows", u"DelTableRow", {CNValue(5.0), CNValue(1.0), t2x3}, {2, 3}, "c(c(1,2,3),c(4,5,6))"},
        {"one row kept as a table", u"DelTableRow", {CNValue(1.0), CNValue(1.0), Lit(u"c(1,2,3)")}, {3, 1}, "c(1,2,3)"},
        {"every row", u"DelTableRow", {CNValue(0.0), CNValue(3.0), t2x3}, {}, "#NOTHING#"},
        {"no table", u"DelTableRow", {CNValue(0.0), CNValue(1.0), CNValue()}, {}, "#NOTHING#"},
        {"exchange a row", u"ExchangeTableColRow", {Lit(u"c(1,2,3)")}, {1, 3}, "c(c(1,2,3))"},
        {"exchange a table", u"ExchangeTableColRow", {t2x3}, {3, 2}, "c(c(1,4),c(2,5),c(3,6))"},
        {"exchange nothing", u"ExchangeTableColRow", {CNValue()}, {}, "#NOTHING#"},
        {"exchange three dimensions", u"ExchangeTableColRow", {test::Counting({2, 2, 2})}, {}, "#NOTHING#"},
    };
    for (const Case& c : cases) {
        Args args;
        for (const CNValue& a : c.args) args.Add(a);
        // The result handed in is good and stamped: the answer must be a new value all the same.
        CNValue result(true);
        result.SetQuality(CNValue::kQualityGood);
        result.SetTimestamp(42);
        ASSERT_EQ(ExecuteCommonMethod(c.name, args.List(), result, nullptr), 1) << c.what;
        EXPECT_EQ(ShapeOf(result), c.shape) << c.what;
        EXPECT_EQ(LiteralOf(result), c.literal) << c.what;
        EXPECT_EQ(result.GetQuality(), CNValue::kQualityUncertain) << c.what;
        EXPECT_EQ(result.GetTimestamp(), 0u) << c.what;
    }
}

TEST_F(ValuesTables, ArgumentsPastThoseReadStayInTheList) {
    Args args{Lit(u"c(1,2)"), Lit(u"c(3,4)"), CNValue(u"extra")};
    const auto outcome = CallCommon(u"AddTableRow", args);
    ASSERT_EQ(outcome.handled, 1);
    ASSERT_EQ(args.Size(), 1u);
    EXPECT_EQ(args.List().back(), &args.At(2));
}

}  // namespace
}  // namespace builtins
