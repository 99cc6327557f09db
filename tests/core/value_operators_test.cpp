// Operators over whole values (the cyclic right operand, the left operand's shape, none and
// empty operands, time arithmetic, strings mixed with numbers, comparisons in the left kind,
// NaN), value comparison, and indexing by positions and masks with the list constructor.
#include "core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "value_test_support.h"

namespace {

using value_test::Counting;
using value_test::Numbers;
using value_test::Utc;
using Escape = CNValue::LiteralEscape;
using Op = CNValue::Operator;

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

CNValue Lit(std::u16string_view text) {
    CNValue v;
    v.ParseLiteral(text, Escape::Plain);
    return v;
}

std::string Literal(const CNValue& v) { return Utf8(v.ToLiteral(Escape::Plain)); }

CNValue Apply(Op op, const CNValue& left, const CNValue& right) {
    CNValue result;
    CNValue::BinaryOperation(op, result, left, right);
    return result;
}

TEST(ValueOperators, TableOfCases) {
    struct Case {
        Op op;
        const char16_t* left;
        const char16_t* right;
        const char* result;
    };
    const Case cases[] = {
        // Shape and the cyclic right operand.
        {Op::Add, u"c(1,2,3)", u"10", "c(11,12,13)"},
        {Op::Add, u"c(1,2,3)", u"c(10,20)", "c(11,22,13)"},
        {Op::Add, u"10", u"c(1,2,3)", "11"},
        {Op::Add, u"c(c(1,2),c(3,4))", u"c(10,20)", "c(c(11,22),c(13,24))"},
        // Empty operands and none elements.
        {Op::Equal, u"#NOTHING#", u"#NOTHING#", "T"},
        {Op::NotEqual, u"#NOTHING#", u"#NOTHING#", "F"},
        {Op::Equal, u"#NOTHING#", u"5", "F"},
        {Op::Add, u"#NOTHING#", u"5", "#NOTHING#"},
        {Op::Less, u"5", u"#NOTHING#", "#NOTHING#"},
        {Op::Equal, u"#N/A#", u"#N/A#", "T"},
        {Op::Add, u"#N/A#", u"1", "#N/A#"},
        {Op::NotEqual, u"#N/A#", u"1", "T"},
        {Op::And, u"c(T,#N/A#)", u"T", "c(T,#N/A#)"},
        // Strings and numbers.
        {Op::Add, u"\"5\"", u"3", "8"},
        {Op::Add, u"3", u"\"5\"", "8"},
        {Op::Add, u"\"a\"", u"\"b\"", "\"ab\""},
        {Op::Subtract, u"\"10\"", u"\"4\"", "6"},
        {Op::BitAnd, u"\"a\"", u"\"b\"", "\"ab\""},
        {Op::BitOr, u"\"a\"", u"\"b\"", "\"ab\""},
        {Op::Multiply, u"\"2\"", u"c(3,\"x\")", "6"},
        // Bitwise on the low 32 bits.
        {Op::BitAnd, u"7", u"3", "3"},
        {Op::BitOr, u"5", u"2", "7"},
        {Op::BitAnd, u"-1", u"255", "255"},
        {Op::BitOr, u"4294967295.5", u"0", "4294967295"},
        // Division.
        {Op::Divide, u"1", u"0", "#N/A#"},
        {Op::Divide, u"0", u"5", "0"},
        {Op::Divide, u"c(1,2)", u"c(2,0)", "c(0.5,#N/A#)"},
        // Comparisons in the left operand's kind.
        {Op::Less, u"9", u"\"10\"", "T"},
        {Op::Less, u"\"9\"", u"10", "F"},
        {Op::Greater, u"T", u"F", "T"},
        {Op::GreaterEqual, u"c(1,2,3)", u"2", "c(F,T,T)"},
        {Op::LessEqual, u"\"abc\"", u"\"abd\"", "T"},
        {Op::Equal, u"\"1\"", u"1", "T"},
        {Op::Equal, u"1", u"\"1.0\"", "T"},
        {Op::Equal, u"\"1.0\"", u"1", "F"},
        {Op::Equal, u"\"abc\"", u"\"ABC\"", "F"},
        {Op::Equal, u"T", u"\"TRUE\"", "T"},
        // Logic.
        {Op::And, u"c(T,F)", u"T", "c(T,F)"},
        {Op::Or, u"c(F,F)", u"c(F,1)", "c(F,T)"},
        // An unknown code leaves every element none.
        {static_cast<Op>(99), u"c(1,2)", u"1", "c(#N/A#,#N/A#)"},
        {Op::Not, u"c(1,2)", u"1", "c(#N/A#,#N/A#)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.left) + " op" + std::to_string(static_cast<int>(c.op)) + " " + Utf8(c.right));
        EXPECT_EQ(Literal(Apply(c.op, Lit(c.left), Lit(c.right))), c.result);
    }
}

TEST(ValueOperators, ResultIsShapedAndResetLikeANewValue) {
    CNValue left = Counting({3, 4});
    left.SetQuality(CNValue::kQualityGood);
    left.SetTimestamp(9);
    CNValue result;
    result.SetQuality(CNValue::kQualityGood);
    result.SetMapValue(true);
    CNValue::BinaryOperation(Op::Multiply, result, left, CNValue(2.0));
    EXPECT_TRUE(result.IsSameShape(left));
    EXPECT_EQ(result.GetNumber(11), 22.0);
    EXPECT_EQ(result.GetQuality(), CNValue::kQualityUncertain);
    EXPECT_EQ(result.GetTimestamp(), 0u);
    EXPECT_FALSE(result.IsMapValue());
    // The result may be an operand: a += b.
    CNValue a = Numbers({1, 2});
    CNValue::BinaryOperation(Op::Add, a, a, a);
    EXPECT_EQ(Literal(a), "c(2,4)");
}

// One element held in two dimensions of size 1: the element loop's way, never a shortcut.
CNValue InTwoDimensions(const CNValue& scalar) {
    const uint32_t sizes[2] = {1, 1};
    CNValue v;
    v.SetDimensions(2, sizes);
    v.SetElementAt(scalar.GetElement(0), 0);
    return v;
}

// Element 0, quality, time and flags; not the shape.
std::string ElementAndMarks(const CNValue& v) {
    const CNValue::ELEMENT* e = v.GetElement(0);
    return Utf8(e ? e->ToLiteral(Escape::Plain).view() : u"-") + " q" + std::to_string(v.GetQuality()) + " t" +
           std::to_string(v.GetTimestamp()) + (v.HasKeywordFlag() ? " k" : "") + (v.IsMapValue() ? " map" : "");
}

TEST(ValueOperators, OneElementEachGivesWhatTheElementLoopGives) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CNValue operands[][2] = {
        {CNValue(2.5), CNValue(4.0)},  {CNValue(5.0), CNValue(0.0)},     {CNValue(-0.0), CNValue(0.0)},
        {CNValue(nan), CNValue(1.0)},  {CNValue(1.0), CNValue(nan)},     {CNValue(inf), CNValue(inf)},
        {CNValue(-inf), CNValue(3.0)}, {CNValue(u"ab"), CNValue(u"cd")}, {CNValue(u"abc"), CNValue(u"abcde")},
        {CNValue(u""), CNValue(u"")},  {CNValue(u"b"), CNValue(u"a")},   {CNValue(u"x"), Lit(u"c(\"y\",\"z\")")},
        {CNValue(u"2"), CNValue(3.0)}, {CNValue(3.0), Lit(u"c(4,5)")},
    };
    // What the result held before: nothing, a marked number, a text; made in place, as a copy
    // construction would drop the flags.
    const auto start = [](CNValue& v, int which) {
        if (which == 0) return v.Clear();
        if (which == 2) return v.SetString(u"old text");
        v.SetNumber(9.0);
        v.SetQuality(CNValue::kQualityGood);
        v.SetTimestamp(5);
        v.SetKeywordFlag(true);
        v.SetMapValue(true);
    };
    for (int code = static_cast<int>(Op::And); code <= static_cast<int>(Op::LessEqual); ++code) {
        const Op op = static_cast<Op>(code);
        for (const auto& pair : operands) {
            for (int before = 0; before < 3; ++before) {
                SCOPED_TRACE(Literal(pair[0]) + " op" + std::to_string(code) + " " + Literal(pair[1]) + " into " +
                             std::to_string(before));
                CNValue loop;
                start(loop, before);
                CNValue::BinaryOperation(op, loop, InTwoDimensions(pair[0]), pair[1]);
                CNValue result;
                start(result, before);
                CNValue::BinaryOperation(op, result, pair[0], pair[1]);
                EXPECT_EQ(ElementAndMarks(result), ElementAndMarks(loop));
                EXPECT_EQ(result.GetDimensionCount(), 1);
                // The result may be the left operand.
                CNValue self = pair[0];
                CNValue::BinaryOperation(op, self, self, pair[1]);
                CNValue selfLoop = InTwoDimensions(pair[0]);
                CNValue::BinaryOperation(op, selfLoop, selfLoop, pair[1]);
                EXPECT_EQ(ElementAndMarks(self), ElementAndMarks(selfLoop));
            }
        }
    }
}

// The truth of a comparison worked out without the result: wherever it answers, the operator
// gives one plain bool of that truth; it answers every comparison of one element with a
// non-empty right side except an order with none.
TEST(ValueOperators, CompareFirstGivesTheTruthOfTheOperatorsBool) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CNValue time;
    time.SetTime(Utc(2026, 3, 1, 8, 0, 0));
    CNValue none;
    none.SetArraySize(1);
    const CNValue values[] = {
        CNValue(2.5), CNValue(nan), CNValue(u"ab"), CNValue(u"abcde"), CNValue(u"2.5"), CNValue(u""), Lit(u"T"),
        Lit(u"F"), time, none, Lit(u"c(\"ab\",1)"), CNValue(), Lit(u"c(1,2)"),
        // Numbers that compare equal apart, texts equal in blocks of their own, a last unit apart.
        CNValue(0.0), CNValue(-0.0), CNValue(2.5), CNValue(u"abcde"), CNValue(u"abcdf"), CNValue(u"ac"),
        // A prefix at the inline limit of a longer text, and orders by code unit, not by letter.
        CNValue(u"abcd"), CNValue(u"B"), CNValue(u"\u00e9t\u00e9 long"),
        // Short texts ordered by their first unit apart or, sharing all units, by length, with
        // units whose high bits differ and units above any signed 16-bit value.
        CNValue(u"a"), CNValue(u"abc"), CNValue(u"ab\u0100"), CNValue(u"ab\uffff"), CNValue(u"\uffff"),
        CNValue(u"\u0100a"), CNValue(u"b\u0001"),
        // A longer text against its own block, a copy of it and the short text before its end.
        CNValue(u"abcdefgh"), CNValue(u"abcdefgi"), CNValue(u"abcdefgh")};
    for (int code = static_cast<int>(Op::And); code <= static_cast<int>(Op::LessEqual); ++code) {
        const Op op = static_cast<Op>(code);
        for (const CNValue& left : values) {
            for (const CNValue& right : values) {
                SCOPED_TRACE(Literal(left) + " op" + std::to_string(code) + " " + Literal(right));
                bool truth = false;
                const bool answered = CNValue::CompareFirst(op, left, right, truth);
                const bool comparison = op == Op::Equal || op == Op::NotEqual || op >= Op::Greater;
                const bool oneLeft = left.GetElementCount() == 1 && !right.IsEmpty();
                const bool withNone =
                    left.GetKindAt(0) == CNValue::Kind::None || right.GetKindAt(0) == CNValue::Kind::None;
                const bool ordered = op == Op::Equal || op == Op::NotEqual || !withNone;
                EXPECT_EQ(answered, comparison && oneLeft && ordered);
                if (!answered) continue;
                EXPECT_EQ(Literal(Apply(op, left, right)), truth ? "T" : "F");
            }
        }
    }
}

TEST(ValueOperators, TimeArithmetic) {
    const uint64_t t = Utc(2024, 5, 17, 1);
    const CNValue time(platform::FileTime{t});
    EXPECT_EQ(Apply(Op::Add, time, CNValue(60.0)).GetTime(0), t + 60 * 10'000'000ULL);
    EXPECT_EQ(Apply(Op::Subtract, time, CNValue(0.5)).GetTime(0), t - 5'000'000ULL);
    EXPECT_EQ(Apply(Op::Add, time, CNValue(u"1")).GetTime(0), t + 10'000'000ULL);
    EXPECT_EQ(Apply(Op::Add, time, CNValue(true)).GetTime(0), t + 10'000'000ULL);
    EXPECT_TRUE(Apply(Op::Add, time, time).IsNoneAt(0));
    const CNValue later(platform::FileTime{t + 905'000'000ULL});
    EXPECT_EQ(Apply(Op::Subtract, later, time).GetNumber(0), 90.5);
    EXPECT_EQ(Apply(Op::Subtract, time, later).GetNumber(0), -90.5);
    const double zero = Apply(Op::Subtract, time, time).GetNumber(0);
    EXPECT_EQ(zero, 0.0);
    EXPECT_TRUE(std::signbit(zero));  // two equal times give -0
    // Sub-millisecond differences are dropped before the seconds.
    const CNValue nudged(platform::FileTime{t + 12'345});
    EXPECT_EQ(Apply(Op::Subtract, nudged, time).GetNumber(0), 0.001);
    // A number on the left adds as a number; times order by their counts.
    EXPECT_TRUE(Apply(Op::Add, CNValue(1.0), time).IsNumberAt(0));
    EXPECT_EQ(Apply(Op::Less, time, later).GetBool(0), 1);
}

TEST(ValueOperators, NaNComparesFalseAndIsTrue) {
    const CNValue nan(std::numeric_limits<double>::quiet_NaN());
    for (const Op op : {Op::Less, Op::LessEqual, Op::Greater, Op::GreaterEqual, Op::Equal}) {
        EXPECT_EQ(Apply(op, nan, nan).GetBool(0), 0) << static_cast<int>(op);
        EXPECT_EQ(Apply(op, CNValue(1.0), nan).GetBool(0), 0) << static_cast<int>(op);
    }
    EXPECT_EQ(Apply(Op::NotEqual, nan, nan).GetBool(0), 1);
    EXPECT_TRUE(std::isnan(Apply(Op::Divide, CNValue(1.0), nan).GetNumber(0)));
    CNValue notNan;
    CNValue::UnaryOperation(Op::Not, notNan, nan);
    EXPECT_EQ(notNan.GetBool(0), 0);
}

TEST(ValueOperators, UnaryAndStepping) {
    CNValue result;
    CNValue::UnaryOperation(Op::Not, result, Lit(u"c(#N/A#,0,\"T\",2)"));
    EXPECT_EQ(Literal(result), "c(T,T,F,F)");
    CNValue::UnaryOperation(Op::Not, result, CNValue());
    EXPECT_TRUE(result.IsEmpty());
    CNValue v = Lit(u"c(1,\"1\",T,2.5)");
    CNValue::StepNumbers(Op::Increment, v);
    EXPECT_EQ(Literal(v), "c(2,\"1\",T,3.5)");
    CNValue::StepNumbers(Op::Decrement, v);
    CNValue::StepNumbers(Op::Decrement, v);
    CNValue::StepNumbers(Op::Add, v);  // not a step code
    EXPECT_EQ(Literal(v), "c(0,\"1\",T,1.5)");
}

TEST(ValueCompare, FlagsChooseTheParts) {
    CNValue a = Numbers({1, 2});
    CNValue b = Counting({2, 1});
    b.SetNumberAt(1, 0);
    b.SetNumberAt(2, 1);
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements, a, b));  // counts, not shapes
    a.SetQuality(CNValue::kQualityGood);
    EXPECT_FALSE(CNValue::Compare(CNValue::kCompareElements | CNValue::kCompareQuality, a, b));
    b.SetQuality(CNValue::kQualityGood);
    b.SetTimestamp(5);
    EXPECT_TRUE(CNValue::Compare(CNValue::kCompareElements | CNValue::kCompareQuality, a, b));
    EXPECT_FALSE(CNValue::Compare(CNValue::kCompareTimestamp, a, b));
    EXPECT_TRUE(CNValue::Compare(0, a, CNValue(u"other")));
    EXPECT_FALSE(CNValue::Compare(CNValue::kCompareElements, a, Numbers({1, 2, 3})));
    EXPECT_FALSE(CNValue::Compare(CNValue::kCompareElements, Lit(u"c(1,\"2\")"), a));
}

// ---- Indexing.

class ValueIndexing : public ::testing::Test {
protected:
    // Three columns of four rows: cell (c, r) holds 10 * c + r.
    ValueIndexing() : m_table(Counting({3, 4})) {
        for (uint32_t c = 0; c < 3; ++c) {
            for (uint32_t r = 0; r < 4; ++r) m_table.SetNumberAt(10.0 * c + r, c * 4 + r);
        }
    }

    CNValue Get(const CNValue* columns, const CNValue* rows) const {
        const CNValue* indexes[2] = {columns, rows};
        CNValue result;
        m_table.GetByIndexes(result, 2, indexes);
        return result;
    }

    CNValue m_table;
};

TEST_F(ValueIndexing, PositionListsOnATable) {
    const CNValue one(1.0);
    CNValue column = Get(&one, nullptr);
    EXPECT_EQ(column.GetDimensionCount(), 1);
    EXPECT_EQ(Literal(column), "c(10,11,12,13)");

    const CNValue cols = Numbers({1, 2});
    const CNValue rows = Numbers({0, 3});
    const CNValue block = Get(&cols, &rows);
    EXPECT_EQ(block.GetDimensionCount(), 2);
    EXPECT_EQ(Literal(block), "c(c(10,13),c(20,23))");

    EXPECT_EQ(Literal(Get(nullptr, &one)), "c(1,11,21)");  // a row across the columns
    const CNValue two(2.0);
    EXPECT_EQ(Literal(Get(&two, &one)), "21");
    // Out of range and negative positions.
    const CNValue five(5.0);
    const CNValue minusOne(-1.0);
    EXPECT_EQ(Literal(Get(&five, &one)), "#N/A#");
    EXPECT_EQ(Literal(Get(&minusOne, &one)), "1");  // -1 addresses position 0
    const CNValue mixed = Numbers({0, 7});
    EXPECT_EQ(Literal(Get(&mixed, &one)), "c(1,#N/A#)");
    // The whole table when nothing is given, in flat order.
    CNValue all;
    m_table.GetByIndexes(all, 0, nullptr);
    EXPECT_TRUE(all.IsSameShape(m_table));
}

TEST_F(ValueIndexing, MasksSelectTruePositions) {
    const CNValue mask = Lit(u"c(T,F,T)");
    const CNValue first(0.0);
    EXPECT_EQ(Literal(Get(&mask, &first)), "c(0,20)");
    const CNValue none = Lit(u"c(F,F,F)");
    CNValue untouched(u"kept");
    const CNValue* indexes[2] = {&none, nullptr};
    m_table.GetByIndexes(untouched, 2, indexes);
    EXPECT_EQ(Literal(untouched), "\"kept\"");  // an empty selection leaves the result alone

    // A mask selects positions beyond the dimension too; they read as none.
    const CNValue wide = Lit(u"c(F,F,F,T)");
    EXPECT_EQ(Literal(Get(&wide, &first)), "#N/A#");

    CNValue list = Numbers({5, 6, 7});
    CNValue picked;
    const CNValue* oneIndex[1] = {&mask};
    list.GetByIndexes(picked, 1, oneIndex);
    EXPECT_EQ(Literal(picked), "c(5,7)");
}

TEST_F(ValueIndexing, WritingSelectedElements) {
    const CNValue zero(0.0);
    const CNValue positions = Numbers({0, 2});
    CNValue list = Numbers({5, 6, 7});
    list.SetQuality(CNValue::kQualityGood);
    const CNValue* index[1] = {&positions};
    list.SetAtIndexes(zero, 1, index);
    EXPECT_EQ(Literal(list), "c(0,6,0)");
    EXPECT_EQ(list.GetQuality(), CNValue::kQualityGood);

    // The source repeats over the combinations; out-of-range positions are skipped but counted.
    const CNValue rows = Numbers({1, 9, 2});
    const CNValue* tableIndex[2] = {nullptr, &rows};
    m_table.SetAtIndexes(Lit(u"c(100,200,300,400,500,600,700,800,900)"), 2, tableIndex);
    EXPECT_EQ(Literal(m_table), "c(c(0,100,300,3),c(10,400,600,13),c(20,700,900,23))");

    // A mask is read only over the dimension when writing.
    const CNValue wide = Lit(u"c(F,T,F,T,T)");
    CNValue three = Numbers({1, 2, 3});
    const CNValue* maskIndex[1] = {&wide};
    three.SetAtIndexes(Lit(u"\"x\""), 1, maskIndex);
    EXPECT_EQ(Literal(three), "c(1,\"x\",3)");

    // An empty source writes none; writing a value into itself works from a copy.
    three.SetAtIndexes(CNValue(), 1, maskIndex);
    EXPECT_EQ(Literal(three), "c(1,#N/A#,3)");
    CNValue self = Numbers({1, 2, 3});
    const CNValue reversed = Numbers({2, 1, 0});
    const CNValue* reversedIndex[1] = {&reversed};
    self.SetAtIndexes(self, 1, reversedIndex);
    EXPECT_EQ(Literal(self), "c(3,2,1)");
}

TEST_F(ValueIndexing, IndexListFromArguments) {
    // The first argument sits at the back of the list.
    CNValue columns = Numbers({0, 2});
    CNValue everyRow(CNValue::ELEMENT{});
    CNValue::ArgumentList args{&everyRow, &columns};
    CNValue result;
    CNValue::IndexArray kept;
    ASSERT_TRUE(m_table.GetByIndexList(result, args, kept));
    EXPECT_EQ(Literal(result), "c(c(0,1,2,3),c(20,21,22,23))");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[1].IsEmpty());  // none stands for every position

    // The kept indexes serve the write-back.
    m_table.SetAtIndexes(CNValue(-1.0), kept);
    EXPECT_EQ(m_table.GetNumber(0), -1.0);
    EXPECT_EQ(m_table.GetNumber(11), -1.0);
    EXPECT_EQ(m_table.GetNumber(4), 10.0);

    CNValue empty;
    CNValue::ArgumentList bad{&empty, &columns};
    result.SetNumber(1);
    EXPECT_FALSE(m_table.GetByIndexList(result, bad, kept));
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_TRUE(kept.empty());
}

TEST(ValueList, SetFromListBuildsArraysAndTables) {
    CNValue one(1.0), two(2.0), three(3.0);
    CNValue list;
    // Arguments in order 1, 2, 3: the first at the back.
    EXPECT_TRUE(list.SetFromList({&three, &two, &one}));
    EXPECT_EQ(Literal(list), "c(1,2,3)");

    CNValue a = Numbers({1, 2});
    CNValue b = Numbers({3, 4});
    EXPECT_TRUE(list.SetFromList({&b, &a}));
    EXPECT_EQ(list.GetDimensionCount(), 2);
    EXPECT_EQ(Literal(list), "c(c(1,2),c(3,4))");  // the first column is 1, 2

    EXPECT_FALSE(list.SetFromList({&three, &a}));          // c(1,2) then 3
    EXPECT_EQ(Literal(list), "c(c(1,2),c(#N/A#,#N/A#))");  // what was copied stays

    CNValue e1, e2;
    EXPECT_TRUE(list.SetFromList({&e2, &e1}));
    EXPECT_EQ(Literal(list), "c(#N/A#,#N/A#)");
    EXPECT_FALSE(list.SetFromList({}));
    EXPECT_TRUE(list.IsEmpty());

    // The list may hold the value being built.
    CNValue self = Numbers({1, 2});
    EXPECT_TRUE(self.SetFromList({&b, &self}));
    EXPECT_EQ(Literal(self), "c(c(1,2),c(3,4))");
}

}  // namespace
