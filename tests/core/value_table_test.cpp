// Sorting, unique values, merging lists and maps, and the table operations on values, as one
// table of cases: each case runs one operation and shows its result as a shape and literal.
#include "core/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "value_test_support.h"

namespace {

using value_test::Counting;
using value_test::Numbers;
using Kind = CNValue::Kind;

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

CNValue L(const char16_t* literal) {
    CNValue v;
    v.ParseLiteral(literal, CNValue::LiteralEscape::Plain);
    return v;
}

// "<sizes> <literal>", e.g. "2x3 c(c(0,1,2),c(3,4,5))", "1 c(1,2)", "- #NOTHING#" without dimensions.
std::string Shown(const CNValue& v) {
    std::string sizes;
    for (uint16_t d = 0; d < v.GetDimensionCount(); ++d) {
        if (d > 0) sizes += "x";
        sizes += std::to_string(v.GetDimensionSize(d));
    }
    if (v.GetDimensionCount() == 1) sizes = "1";
    if (sizes.empty()) sizes = "-";
    return sizes + " " + Utf8(v.ToLiteral(CNValue::LiteralEscape::Plain).view());
}

// A 2 x 3 table: column 0 holds 1 2 3, column 1 holds 4 5 6.
CNValue Table23() {
    CNValue t = Counting({2, 3});
    for (uint32_t i = 0; i < 6; ++i) t.SetNumberAt(i + 1, i);
    return t;
}

// The script argument list: the first argument sits at the back.
CNValue::ArgumentList Args(std::initializer_list<CNValue*> inOrder) {
    CNValue::ArgumentList list;
    for (CNValue* v : inOrder) list.push_front(v);
    return list;
}

struct TableCase {
    const char* name;
    std::function<std::string()> run;
    const char* expected;
};

std::string SortOf(const CNValue& v, Kind kind, bool descending) {
    CNValue result(u"old");
    v.Sort(result, kind, descending);
    return Shown(result);
}

std::string SortTableOf(const CNValue& v, const CNValue& keys, const CNValue& kinds, const CNValue& orders) {
    CNValue result(u"old");
    v.SortTable(result, keys, kinds, orders);
    return Shown(result);
}

std::string UniqueOf(const CNValue& v, Kind kind, bool descending) {
    CNValue result(u"old");
    v.GetUniqueValues(result, kind, descending);
    return Shown(result);
}

TEST(ValueTableOperations, TableOfCases) {
    value_test::FixedZone zone;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<TableCase> cases = {
        // Sort: element indexes, stable, descending the exact reverse.
        {"sort numbers",
         [] {
             return SortOf(Numbers({3, 1, 2}), Kind::Number, false);
         },
         "1 c(1,2,0)"},
        {"sort numbers descending",
         [] {
             return SortOf(Numbers({3, 1, 2}), Kind::Number, true);
         },
         "1 c(0,2,1)"},
        {"equal keys in index order",
         [] {
             return SortOf(Numbers({5, 5, 1}), Kind::Number, false);
         },
         "1 c(2,0,1)"},
        {"equal keys descending in falling index order",
         [] {
             return SortOf(Numbers({5, 5, 1}), Kind::Number, true);
         },
         "1 c(1,0,2)"},
        {"texts without regard to case", [] { return SortOf(L(u"c(\"b\",\"A\",\"a\")"), Kind::String, false); },
         "1 c(1,2,0)"},
        {"case folds to lower, so _ sorts before letters",
         [] { return SortOf(L(u"c(\"a\",\"_\",\"B\")"), Kind::String, false); }, "1 c(1,0,2)"},
        {"numbers by their text",
         [] {
             return SortOf(Numbers({10, 9}), Kind::String, false);
         },
         "1 c(0,1)"},
        {"texts by their number", [] { return SortOf(L(u"c(\"10\",\"9\",\"x\")"), Kind::Number, false); },
         "1 c(2,1,0)"},
        {"bool kind sorts by number", [] { return SortOf(L(u"c(T,F,2)"), Kind::Bool, false); }, "1 c(1,0,2)"},
        {"times by count",
         [] {
             CNValue v = L(u"c(#2024/05/02#,#2024/05/01#,#2024/05/03#)");
             return SortOf(v, Kind::Time, false);
         },
         "1 c(1,0,2)"},
        {"kind 5 gives none elements",
         [] {
             return SortOf(Numbers({3, 1}), Kind::Object, false);
         },
         "1 c(#N/A#,#N/A#)"},
        {"empty value gives empty result", [] { return SortOf(CNValue(), Kind::Number, false); }, "- #NOTHING#"},
        {"NaN keys still give every index once",
         [nan] {
             return SortOf(Numbers({2, nan, 1, nan}), Kind::Number, false);
         },
         "1 c(2,0,1,3)"},
        {"a table sorts its elements by flat index",
         [] {
             return SortOf(Counting({2, 2}), Kind::Number, true);
         },
         "1 c(3,2,1,0)"},
        {"result may be the value itself",
         [] {
             CNValue v = Numbers({3, 1, 2});
             v.Sort(v, Kind::Number, false);
             return Shown(v);
         },
         "1 c(1,2,0)"},

        // SortTable: row indexes by key columns.
        {"table by the numbers of column 1",
         [] { return SortTableOf(L(u"c(c(1,2,3),c(30,10,20))"), L(u"c(1)"), L(u"c(2)"), CNValue()); }, "1 c(1,2,0)"},
        {"table descending",
         [] { return SortTableOf(L(u"c(c(1,2,3),c(30,10,20))"), L(u"c(1)"), L(u"c(2)"), L(u"c(T)")); }, "1 c(0,2,1)"},
        {"second key decides equal first keys",
         [] { return SortTableOf(L(u"c(c(1,1,0),c(\"b\",\"a\",\"c\"))"), L(u"c(0,1)"), L(u"c(2,3)"), L(u"c(F,F)")); },
         "1 c(2,1,0)"},
        {"kinds and orders repeat",
         [] { return SortTableOf(L(u"c(c(1,1,2),c(5,6,0))"), L(u"c(0,1)"), L(u"c(2)"), L(u"c(T)")); }, "1 c(2,1,0)"},
        {"no kinds sorts by number",
         [] { return SortTableOf(L(u"c(c(\"10\",\"9\"))"), L(u"c(0)"), CNValue(), CNValue()); }, "1 c(1,0)"},
        {"text kind in a table",
         [] { return SortTableOf(L(u"c(c(\"10\",\"9\"))"), L(u"c(0)"), L(u"c(3)"), CNValue()); }, "1 c(0,1)"},
        {"time kind in a table",
         [] { return SortTableOf(L(u"c(c(#2024/05/02#,#2024/05/01#))"), L(u"c(0)"), L(u"c(4)"), CNValue()); },
         "1 c(1,0)"},
        {"column outside the table compares equal",
         [] { return SortTableOf(L(u"c(c(3,1,2))"), L(u"c(7)"), L(u"c(2)"), CNValue()); }, "1 c(0,1,2)"},
        {"no key columns give 0 to n-1",
         [] { return SortTableOf(L(u"c(c(3,1,2),c(1,1,1))"), CNValue(), CNValue(), CNValue()); }, "1 c(0,1,2)"},
        {"table of zero rows gives an empty result",
         [] {
             return SortTableOf(Counting({2, 0}), L(u"c(0)"), CNValue(), CNValue());
         },
         "- #NOTHING#"},
        {"one dimension with key 0 sorts as Sort",
         [] {
             return SortTableOf(Numbers({3, 1, 2}), L(u"c(0)"), L(u"c(2)"), L(u"c(T)"));
         },
         "1 c(0,2,1)"},
        {"one dimension with key 1 changes nothing",
         [] {
             return SortTableOf(Numbers({3, 1, 2}), L(u"c(1)"), L(u"c(2)"), CNValue());
         },
         "1 \"old\""},
        {"one dimension without kinds sorts nothing",
         [] {
             return SortTableOf(Numbers({3, 1}), L(u"c(0)"), CNValue(), CNValue());
         },
         "1 c(#N/A#,#N/A#)"},
        {"one dimension without keys",
         [] {
             return SortTableOf(Numbers({3, 1}), CNValue(), CNValue(), CNValue());
         },
         "1 c(0,1)"},
        {"three dimensions change nothing",
         [] {
             return SortTableOf(Counting({2, 2, 2}), L(u"c(0)"), CNValue(), CNValue());
         },
         "1 \"old\""},
        {"empty value changes nothing", [] { return SortTableOf(CNValue(), CNValue(), CNValue(), CNValue()); },
         "1 \"old\""},

        // Unique values.
        {"unique texts by code unit", [] { return UniqueOf(L(u"c(\"b\",\"a\",\"B\",\"a\")"), Kind::String, false); },
         "1 c(\"B\",\"a\",\"b\")"},
        {"unique texts descending", [] { return UniqueOf(L(u"c(\"b\",\"a\",\"B\",\"a\")"), Kind::String, true); },
         "1 c(\"b\",\"a\",\"B\")"},
        {"first element of a key is kept with its kind",
         [] { return UniqueOf(L(u"c(\"2\",2,T,1)"), Kind::Number, false); }, "1 c(T,\"2\")"},
        {"unique times", [] { return UniqueOf(L(u"c(#2024/05/02#,#2024/05/01#,#2024/05/02#)"), Kind::Time, false); },
         "1 c(#2024/05/01 00:00:00#,#2024/05/02 00:00:00#)"},
        {"other kind leaves the result",
         [] {
             return UniqueOf(Numbers({1, 1}), Kind::None, false);
         },
         "1 \"old\""},
        {"empty value clears the result", [] { return UniqueOf(CNValue(), Kind::Number, false); }, "- #NOTHING#"},

        // Merging lists and maps.
        {"merge in argument order",
         [] {
             CNValue a = Numbers({1, 2});
             CNValue b(3.0);
             CNValue out(u"old");
             EXPECT_TRUE(out.Merge(Args({&a, &b})));
             return Shown(out);
         },
         "1 c(1,2,3)"},
        {"merge into one of its arguments",
         [] {
             CNValue a = Numbers({1, 2});
             CNValue b = Counting({2, 1});
             EXPECT_TRUE(a.Merge(Args({&b, &a})));
             return Shown(a);
         },
         "1 c(0,1,1,2)"},
        {"merge of empty arguments",
         [] {
             CNValue a;
             CNValue out(u"old");
             EXPECT_TRUE(out.Merge(Args({&a})));
             return Shown(out);
         },
         "- #NOTHING#"},
        {"merge refuses a map value",
         [] {
             CNValue a = Numbers({1});
             CNValue map(u"k:v");
             map.SetMapValue(true);
             CNValue out(u"old");
             EXPECT_FALSE(out.Merge(Args({&a, &map})));
             return Shown(out);
         },
         "- #NOTHING#"},
        {"map merge: later keys win, sorted by key",
         [] {
             CNValue a = L(u"c(\"k1:a\",\"k2:b\")");
             CNValue b(u"k1:c");
             CNValue out;
             EXPECT_TRUE(out.MapMerge(Args({&a, &b})));
             EXPECT_TRUE(out.IsMapValue());
             return Shown(out);
         },
         "1 c(\"k1:c\",\"k2:b\")"},
        {"map merge: keys by code unit, only the first colon, elements without colon left out",
         [] {
             CNValue a = L(u"c(\"b:1:2\",\"B:x\",\"plain\",#N/A#,\":empty key\")");
             CNValue out;
             EXPECT_TRUE(out.MapMerge(Args({&a})));
             return Shown(out);
         },
         "1 c(\":empty key\",\"B:x\",\"b:1:2\")"},
        {"map merge of nothing is an empty map",
         [] {
             CNValue a = Numbers({1});
             CNValue out;
             EXPECT_TRUE(out.MapMerge(Args({&a})));
             EXPECT_TRUE(out.IsMapValue());
             return Shown(out);
         },
         "- #NOTHING#"},

        // Table rows.
        {"append a one-dimensional row",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::AppendTableRows(Table23(), Numbers({7, 8}), r), 4u);
             return Shown(r);
         },
         "2x4 c(c(1,2,3,7),c(4,5,6,8))"},
        {"append a table",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::AppendTableRows(Table23(), L(u"c(c(7,8),c(9,10))"), r), 5u);
             return Shown(r);
         },
         "2x5 c(c(1,2,3,7,8),c(4,5,6,9,10))"},
        {"append drops what is left over",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::AppendTableRows(Table23(), Numbers({7, 8, 9}), r), 4u);
             return Shown(r);
         },
         "2x4 c(c(1,2,3,7),c(4,5,6,8))"},
        {"append to an empty table takes b's columns",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::AppendTableRows(CNValue(), Numbers({7, 8}), r), 1u);
             return Shown(r);
         },
         "2x1 c(7,8)"},
        {"append row to a row",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::AppendTableRows(Numbers({1, 2}), Numbers({3, 4}), r), 2u);
             return Shown(r);
         },
         "2x2 c(c(1,3),c(2,4))"},
        {"append nothing to nothing",
         [] {
             CNValue r(u"old");
             EXPECT_EQ(CNValue::AppendTableRows(CNValue(), CNValue(), r), 0u);
             return Shown(r);
         },
         "- #NOTHING#"},
        {"too short a row adds no row",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::AppendTableRows(Numbers({1, 2, 3}), Numbers({9}), r), 1u);
             return Shown(r);
         },
         "3x1 c(1,2,3)"},
        {"append with three dimensions",
         [] {
             CNValue r(u"old");
             EXPECT_EQ(CNValue::AppendTableRows(Counting({1, 1, 2}), Numbers({1}), r), 0u);
             return Shown(r);
         },
         "- #NOTHING#"},
        {"append into a",
         [] {
             CNValue a = Table23();
             EXPECT_EQ(CNValue::AppendTableRows(a, Numbers({7, 8}), a), 4u);
             return Shown(a);
         },
         "2x4 c(c(1,2,3,7),c(4,5,6,8))"},
        {"insert at 0 puts b first",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::InsertTableRows(0, Table23(), Numbers({7, 8}), r), 4u);
             return Shown(r);
         },
         "2x4 c(c(7,1,2,3),c(8,4,5,6))"},
        {"insert in the middle",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::InsertTableRows(2, Table23(), Numbers({7, 8}), r), 4u);
             return Shown(r);
         },
         "2x4 c(c(1,2,7,3),c(4,5,8,6))"},
        {"insert at 99 appends",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::InsertTableRows(99, Table23(), Numbers({7, 8}), r), 4u);
             return Shown(r);
         },
         "2x4 c(c(1,2,3,7),c(4,5,6,8))"},
        {"delete rows 1 to the end",
         [] {
             CNValue r;
             CNValue::DeleteTableRows(1, 5, Table23(), r);
             return Shown(r);
         },
         "2x1 c(1,4)"},
        {"delete one middle row",
         [] {
             CNValue r;
             CNValue::DeleteTableRows(1, 1, Table23(), r);
             return Shown(r);
         },
         "2x2 c(c(1,3),c(4,6))"},
        {"delete past the end copies",
         [] {
             CNValue r;
             CNValue::DeleteTableRows(3, 1, Table23(), r);
             return Shown(r);
         },
         "2x3 c(c(1,2,3),c(4,5,6))"},
        {"delete every row",
         [] {
             CNValue r(u"old");
             CNValue::DeleteTableRows(0, 3, Table23(), r);
             return Shown(r);
         },
         "- #NOTHING#"},
        {"delete from a row copies it as a table",
         [] {
             CNValue r;
             CNValue::DeleteTableRows(1, 1, Numbers({1, 2}), r);
             return Shown(r);
         },
         "2x1 c(1,2)"},
        {"delete with three dimensions",
         [] {
             CNValue r(u"old");
             CNValue::DeleteTableRows(0, 1, Counting({1, 1, 2}), r);
             return Shown(r);
         },
         "- #NOTHING#"},
        {"delete in place",
         [] {
             CNValue a = Table23();
             CNValue::DeleteTableRows(0, 1, a, a);
             return Shown(a);
         },
         "2x2 c(c(2,3),c(5,6))"},
        {"transpose a row into a column",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::TransposeTable(Numbers({1, 2, 3}), r), 3u);
             return Shown(r);
         },
         "1x3 c(c(1,2,3))"},
        {"transpose a table",
         [] {
             CNValue r;
             EXPECT_EQ(CNValue::TransposeTable(Table23(), r), 2u);
             return Shown(r);
         },
         "3x2 c(c(1,4),c(2,5),c(3,6))"},
        {"transpose in place",
         [] {
             CNValue a = Table23();
             CNValue::TransposeTable(a, a);
             CNValue::TransposeTable(a, a);
             return Shown(a);
         },
         "2x3 c(c(1,2,3),c(4,5,6))"},
        {"transpose of zero rows",
         [] {
             CNValue r(u"old");
             EXPECT_EQ(CNValue::TransposeTable(Counting({2, 0}), r), 0u);
             return Shown(r);
         },
         "- #NOTHING#"},

        // Splitting.
        {"split at a character",
         [] {
             CNValue v;
             v.SplitByChar(u"a,b,c", u',');
             return Shown(v);
         },
         "1 c(\"a\",\"b\",\"c\")"},
        {"split keeps empty pieces",
         [] {
             CNValue v;
             v.SplitByChar(u",a,,b,", u',');
             return Shown(v);
         },
         "1 c(\"\",\"a\",\"\",\"b\",\"\")"},
        {"split without separator",
         [] {
             CNValue v;
             v.SplitByChar(u"abc", u',');
             return Shown(v);
         },
         "1 \"abc\""},
        {"split its own text",
         [] {
             CNValue v(u"x;y");
             const platform::String text = v.GetText(0);
             v.SplitByChar(text.view(), u';');
             return Shown(v);
         },
         "1 c(\"x\",\"y\")"},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
}

}  // namespace
