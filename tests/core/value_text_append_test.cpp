// Appending to a text in place (the script's "t = t + x"): the value left is the one the join
// into a new value and its move would leave, copies taken before keep their text, and the
// inline and heap storage meet at four code units, surrogate pairs included. Joins that go on
// in the units past a shared text, and texts put ahead of a value's own, leave every holder its
// own text.
#include "core/value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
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

// this = left op this in this value's storage leaves what the join into a new value leaves, or
// nothing changed where the joined text would need a new block; left is never changed.
TEST(ValueTextAppend, PrependLeavesWhatTheJoinLeaves) {
    const std::u16string longText(30, u'w');
    struct Case {
        Op op;
        CNValue left;
        CNValue right;
    };
    const Case cases[] = {
        {Op::Add, CNValue(u""), CNValue(u"")},
        {Op::Add, CNValue(u"a"), CNValue(u"bc")},         // short into short
        {Op::Add, CNValue(u"ab"), CNValue(u"cd")},        // exactly inline
        {Op::Add, CNValue(u"ab"), CNValue(u"cde")},       // over the inline boundary: a new block
        {Op::Add, CNValue(u"item"), CNValue(u"123456")},  // into the room of the right's block
        {Op::Add, CNValue(u"prefix "), CNValue(longText)},
        {Op::BitAnd, CNValue(u"\xD83D"), CNValue(u"\xDE00xyzuv")},
        {Op::BitOr, CNValue(u""), CNValue(u"abcdef")},
        // Anything but two single texts goes the operator's own way.
        {Op::Add, CNValue(3.0), CNValue(u"abcdef")},
        {Op::Add, CNValue(u"abcdef"), CNValue(3.0)},
        {Op::Subtract, CNValue(u"a"), CNValue(u"bcdef")},
        {Op::Add, Lit(u"c(\"a\",\"b\")"), CNValue(u"cdefg")},
        {Op::Add, CNValue(u"a"), Lit(u"c(\"b\",\"c\")")},
        {Op::Add, CNValue(), CNValue(u"abcdef")},
    };
    for (const Case& c : cases) {
        for (const bool marked : {false, true}) {
            CNValue right;
            Assign(right, c.right, marked);
            SCOPED_TRACE(Describe(c.left) + " op" + std::to_string(static_cast<int>(c.op)) + " " + Describe(right));
            CNValue joined;
            CNValue::BinaryOperation(c.op, joined, c.left, right);
            const std::string before = Describe(right);
            const std::string left = Describe(c.left);
            if (right.PrependText(c.op, c.left)) {
                EXPECT_EQ(Describe(right), Describe(joined));
            } else {
                EXPECT_EQ(Describe(right), before);
            }
            EXPECT_EQ(Describe(c.left), left);
        }
    }
    // Into a block that another value shares: not in place, both keep their text.
    CNValue right(u"shared block");
    const CNValue copy(right);
    EXPECT_FALSE(right.PrependText(Op::Add, CNValue(u"x")));
    EXPECT_EQ(right.GetText(0).view(), u"shared block");
    EXPECT_EQ(copy.GetText(0).view(), u"shared block");
}

// Values that share blocks, joined, appended to, prepended to, copied and rewritten in a long
// chosen sequence: each keeps the text a model of plain strings says.
TEST(ValueTextAppend, SharersKeepTheirTextsThroughJoins) {
    constexpr size_t kSlots = 6;
    std::vector<CNValue> slots;
    std::vector<std::u16string> models;
    for (size_t i = 0; i < kSlots; ++i) {
        const std::u16string text = i % 2 ? u"a text long enough" : u"ab";
        slots.emplace_back(text);
        models.push_back(text);
    }
    const std::u16string_view pieces[] = {
        u"", u"x", u"yz", u"abcdefg", u"\xD83D\xDE00", std::u16string_view(u"0123456789abcdefghijklmnopqrstuv")};
    uint32_t seed = 12345u;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 4000; ++step) {
        const size_t j = next(kSlots);
        const size_t k = next(kSlots);
        const std::u16string_view piece = pieces[next(std::size(pieces))];
        switch (next(7)) {
            case 0:  // a copy, sharing the block
                slots[j] = slots[k];
                models[j] = models[k];
                break;
            case 1: {  // joined into a new value that then replaces the slot
                CNValue joined;
                CNValue::BinaryOperation(Op::Add, joined, slots[k], CNValue(piece));
                slots[j].TakeValue(joined);
                models[j] = models[k] + std::u16string(piece);
                break;
            }
            case 2:  // joined into one of its operands
                CNValue::BinaryOperation(Op::BitOr, slots[j], slots[k], slots[j]);
                models[j] = models[k] + models[j];
                break;
            case 3:  // appended in place, maybe onto itself
                ASSERT_TRUE(slots[j].AppendText(Op::Add, slots[k]));
                models[j] += models[k];
                break;
            case 4: {  // put ahead in place where it can be
                const CNValue left(slots[k]);
                CNValue own(slots[j]);
                slots[j].Clear();
                if (!own.PrependText(Op::Add, left)) {
                    CNValue joined;
                    CNValue::BinaryOperation(Op::Add, joined, left, own);
                    own.TakeValue(joined);
                }
                slots[j].TakeValue(own);
                models[j] = models[k] + models[j];
                break;
            }
            case 5:  // rewritten, in place where its block is its own
                slots[j].SetString(piece);
                models[j] = std::u16string(piece);
                break;
            default:  // a join read and dropped
            {
                CNValue joined;
                CNValue::BinaryOperation(Op::Add, joined, slots[j], CNValue(piece));
                ASSERT_EQ(joined.GetText(0).view(), models[j] + std::u16string(piece));
                break;
            }
        }
        // Kept short enough to stay a test of sharing rather than of copying.
        if (models[j].size() > 400) {
            slots[j].SetString(u"reset text");
            models[j] = u"reset text";
        }
        for (size_t i = 0; i < kSlots; ++i) ASSERT_EQ(slots[i].GetText(0).view(), models[i]) << step << " " << i;
    }
}

// Threads that join onto one text at once, each through a copy of its own or both through the
// one value that holds its block alone: each join has its own text and the copies keep theirs,
// whichever thread takes the units past the shared text.
TEST(ValueTextAppend, JoinsOnOneSharedTextFromTwoThreads) {
    for (const bool copies : {true, false}) {
        const CNValue base(u"a text both threads share");
        const auto work = [&base, copies](char16_t unit, bool& good) {
            // No copy at all in the second round, so that base holds its block alone.
            const CNValue copy = copies ? CNValue(base) : CNValue();
            const CNValue& mine = copies ? copy : base;
            const std::u16string piece(3, unit);
            for (int i = 0; i < 20000 && good; ++i) {
                CNValue joined;
                CNValue::BinaryOperation(Op::Add, joined, mine, CNValue(piece));
                CNValue again;
                CNValue::BinaryOperation(Op::Add, again, joined, CNValue(piece));
                good = again.GetText(0).view() == u"a text both threads share" + piece + piece &&
                       mine.GetText(0).view() == u"a text both threads share";
            }
        };
        bool first = true;
        bool second = true;
        std::thread a(work, u'x', std::ref(first));
        std::thread b(work, u'y', std::ref(second));
        a.join();
        b.join();
        EXPECT_TRUE(first) << copies;
        EXPECT_TRUE(second) << copies;
        EXPECT_EQ(base.GetText(0).view(), u"a text both threads share");
    }
}

}  // namespace
