// Appending to a text in place (the script's "t = t + x"): the value left is the one the join
// into a new value and its move would leave, copies taken before keep their text, and the
// inline and heap storage meet at four code units, surrogate pairs included.
#include "core/value.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using Escape = CNValue::LiteralEscape;
using Op = CNValue::Operator;

CNValue Lit(std::u16string_view text) {
    CNValue v;
    v.ParseLiteral(text, Escape::Plain);
    return v;
}

// Everything the append may change, the code units of element 0 exactly.
std::string Describe(const CNValue& v) {
    std::string units;
    if (v.IsStringAt(0)) {
        const platform::String text = v.GetText(0);
        for (const char16_t c : text.view()) units += std::to_string(static_cast<int>(c)) + ",";
    }
    return v.ToLiteral(Escape::Plain).ToUtf8() + " [" + units + "] q" + std::to_string(v.GetQuality()) + " t" +
           std::to_string(v.GetTimestamp()) + " d" + std::to_string(v.GetDimensionCount()) +
           (v.HasKeywordFlag() ? " k" : "") + (v.IsMapValue() ? " map" : "");
}

// A copy by assignment, which keeps the flags (a copy construction drops them); marked, with a
// quality, a time and both flags, which the join does not keep.
void Assign(CNValue& to, const CNValue& from, bool marked) {
    to = from;
    if (!marked) return;
    to.SetQuality(CNValue::kQualityGood);
    to.SetTimestamp(77);
    to.SetKeywordFlag(true);
    to.SetMapValue(true);
}

TEST(ValueTextAppend, LeavesWhatTheJoinIntoANewValueLeaves) {
    const std::u16string longText(40, u'w');
    const std::u16string pairHead = u"ab\xD83D";  // a high surrogate as the third unit
    struct Case {
        Op op;
        CNValue left;
        CNValue right;
        bool appends;
    };
    const Case cases[] = {
        {Op::Add, CNValue(u""), CNValue(u""), true},
        {Op::Add, CNValue(u""), CNValue(u"x"), true},
        {Op::Add, CNValue(u"ab"), CNValue(u"cd"), true},   // exactly inline
        {Op::Add, CNValue(u"abc"), CNValue(u"de"), true},  // over the inline boundary
        {Op::Add, CNValue(u"abcd"), CNValue(u""), true},
        {Op::Add, CNValue(u"abcde"), CNValue(u"f"), true},
        {Op::Add, CNValue(longText), CNValue(longText), true},
        {Op::Add, CNValue(pairHead), CNValue(u"\xDE00"), true},   // the pair completed at unit four
        {Op::Add, CNValue(pairHead), CNValue(u"\xDE00z"), true},  // and carried to the heap
        {Op::Add, CNValue(u"\xD83D\xDE00"), CNValue(u"\xD83D\xDE00\xD83D"), true},
        {Op::BitAnd, CNValue(u"a"), CNValue(u"bcdef"), true},
        {Op::BitOr, CNValue(u"abcdefg"), CNValue(u"h"), true},
        {Op::Add, CNValue(u"a"), Lit(u"c(\"b\",\"c\")"), true},  // the right's first element
        // Anything but two texts goes the operator's own way.
        {Op::Add, CNValue(u"a"), CNValue(3.0), false},
        {Op::Add, CNValue(3.0), CNValue(u"a"), false},
        {Op::Subtract, CNValue(u"a"), CNValue(u"b"), false},
        {Op::Equal, CNValue(u"a"), CNValue(u"a"), false},
        {Op::Add, Lit(u"c(\"a\",\"b\")"), CNValue(u"c"), false},
        {Op::Add, CNValue(u"a"), CNValue(), false},
        {Op::Add, CNValue(u"a"), Lit(u"#N/A#"), false},
        {Op::Add, CNValue(), CNValue(u"a"), false},
    };
    for (const Case& c : cases) {
        for (const bool marked : {false, true}) {
            CNValue left;
            Assign(left, c.left, marked);
            SCOPED_TRACE(Describe(left) + " op" + std::to_string(static_cast<int>(c.op)) + " " + Describe(c.right));
            CNValue joined;
            CNValue::BinaryOperation(c.op, joined, left, c.right);
            CNValue expected;
            Assign(expected, left, false);
            if (c.appends) expected.TakeValue(joined);
            CNValue appended;
            Assign(appended, left, false);
            EXPECT_EQ(appended.AppendText(c.op, c.right), c.appends);
            EXPECT_EQ(Describe(appended), Describe(expected));
        }
    }
}

TEST(ValueTextAppend, CopiesTakenBeforeKeepTheirText) {
    CNValue t(u"ab");
    std::u16string model = u"ab";
    std::vector<CNValue> copies;
    std::vector<std::u16string> models;
    const CNValue piece(u"xyz");
    for (int i = 0; i < 60; ++i) {
        copies.emplace_back(t);
        CNValue assigned;
        assigned = t;
        copies.push_back(assigned);
        models.push_back(model);
        models.push_back(model);
        ASSERT_TRUE(t.AppendText(Op::Add, piece));
        model += u"xyz";
    }
    EXPECT_EQ(t.GetText(0).view(), model);
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(copies[i].GetText(0).view(), models[i]) << i;
    // A copy of the grown text is its own too.
    CNValue after(t);
    ASSERT_TRUE(t.AppendText(Op::Add, piece));
    EXPECT_EQ(after.GetText(0).view(), model);
    EXPECT_EQ(t.GetText(0).view(), model + u"xyz");
}

TEST(ValueTextAppend, OntoItselfAcrossTheStorages) {
    CNValue t(u"a");
    std::u16string model = u"a";
    // 1, 2, 4 (inline), 8, 16, ... (heap, full and growing).
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(t.AppendText(Op::Add, t));
        model += model;
        ASSERT_EQ(t.GetText(0).view(), model) << i;
    }
    // Into spare capacity as well: a short piece, then the whole text again.
    const CNValue piece(u"q");
    ASSERT_TRUE(t.AppendText(Op::Add, piece));
    ASSERT_TRUE(t.AppendText(Op::BitOr, t));
    model += u"q";
    model += model;
    EXPECT_EQ(t.GetText(0).view(), model);
}

// The units given as such append as the join into a new value leaves, through each storage:
// inline, a block filled exactly, one unit past it, and pieces of every length into the room left.
TEST(ValueTextAppend, UnitsAppendAsTheJoinLeaves) {
    const std::u16string_view pieces[] = {u"x", u"", u"yz", u"\xD83D\xDE00", u"abcdefg", u"q", u"rst"};
    for (const bool marked : {false, true}) {
        CNValue joined;
        Assign(joined, CNValue(u""), marked);
        CNValue byUnits;
        Assign(byUnits, CNValue(u""), marked);
        for (int i = 0; i < 90; ++i) {
            const std::u16string_view piece = pieces[static_cast<size_t>(i) % std::size(pieces)];
            CNValue next;
            CNValue::BinaryOperation(Op::Add, next, joined, CNValue(piece));
            joined.TakeValue(next);
            ASSERT_TRUE(byUnits.AppendText(piece));
            ASSERT_EQ(Describe(byUnits), Describe(joined)) << i;
        }
    }
    // Anything but one text is left as it is.
    for (const CNValue& other : {CNValue(3.0), CNValue(), Lit(u"c(\"a\",\"b\")"), Lit(u"#N/A#")}) {
        CNValue v;
        Assign(v, other, true);
        const std::string before = Describe(v);
        EXPECT_FALSE(v.AppendText(u"x"));
        EXPECT_EQ(Describe(v), before);
    }
}

}  // namespace
