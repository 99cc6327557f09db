// The short ways of copying, assigning, taking and setting a value (one element without text,
// an empty holder) against the general way of building the same value element by element:
// every source shape onto every target shape must give the same shape, elements, quality,
// timestamp and flag bits, and a copy taken before a change must keep its value.
#include "core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "value_test_support.h"

namespace {

using value_test::Tracked;
using Element = CNValue::ELEMENT;
using Kind = CNValue::Kind;

// Everything observable about a value, in one line.
std::string Describe(const CNValue& v) {
    std::string out = "d" + std::to_string(v.GetDimensionCount()) + " [";
    for (uint16_t d = 0; d < v.GetDimensionCount(); ++d) out += std::to_string(v.GetDimensionSize(d)) + " ";
    out += "] n" + std::to_string(v.GetElementCount()) + " q" + std::to_string(v.GetQuality()) + " t" +
           std::to_string(v.GetTimestamp()) + (v.HasKeywordFlag() ? " k" : "") + (v.IsMapValue() ? " map" : "");
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) {
        out += " " + std::to_string(static_cast<int>(v.GetKindAt(i))) + ":" +
               platform::Utf16ToUtf8(v.GetElement(i)->ToLiteral(CNValue::LiteralEscape::Escaped).view());
    }
    return out;
}

struct Shape {
    const char* name;
    std::function<void(CNValue&)> make;  // builds the value in place, flags included
};

// Sources and targets: empty holders, every scalar kind, texts at the inline limit, one element
// in two dimensions, arrays, and values with quality, timestamp and both flag bits; then values
// left empty or with one element by the other routes that shape a value, each with its own mix
// of quality byte, timestamp and flag bits.
std::vector<Shape> Shapes(const Tracked& object) {
    const auto marked = [](CNValue& v) {
        v.SetQuality(CNValue::kQualityGood);
        v.SetTimestamp(77);
        v.SetMapValue(true);
        v.SetKeywordFlag(true);
    };
    const auto mark = [](uint8_t quality, uint64_t timestamp, bool keyword, bool map) {
        return [=](CNValue& v) {
            v.SetQuality(quality);
            v.SetTimestamp(timestamp);
            v.SetKeywordFlag(keyword);
            v.SetMapValue(map);
        };
    };
    const auto keywordOnly = mark(CNValue::kQualityBad, 1, true, false);
    const auto mapOnly = mark(7, std::numeric_limits<uint64_t>::max(), false, true);
    constexpr auto plain = CNValue::LiteralEscape::Plain;
    return {
        {"new", [](CNValue&) {}},
        {"cleared", [](CNValue& v) { v.SetString(u"a text past the inline size"), v.Clear(); }},
        {"cleared keyword", [](CNValue& v) { v.SetKeywordFlag(true), v.Clear(); }},
        {"zero array",
         [](CNValue& v) {
             const uint32_t sizes[] = {2, 0};
             v.SetDimensions(2, sizes);
         }},
        {"none", [](CNValue& v) { v.SetElement(Element()); }},
        {"bool", [](CNValue& v) { v.SetBool(-3); }},
        {"number marked", [&marked](CNValue& v) { v.SetNumber(2.5), marked(v); }},
        {"NaN", [](CNValue& v) { v.SetNumber(std::numeric_limits<double>::quiet_NaN()); }},
        {"time", [](CNValue& v) { v.SetTime(123456789); }},
        {"object", [&object](CNValue& v) { v.SetObject(&object); }},
        {"text 0", [](CNValue& v) { v.SetString(u""); }},
        {"text 4 marked", [&marked](CNValue& v) { v.SetString(u"abcd"), marked(v); }},
        {"text 5", [](CNValue& v) { v.SetString(u"abcde"); }},
        {"grid 1x1",
         [](CNValue& v) {
             const uint32_t sizes[] = {1, 1};
             v.SetDimensions(2, sizes);
             v.SetNumberAt(4, 0);
             v.SetQuality(CNValue::kQualityBad);
         }},
        {"array",
         [&marked](CNValue& v) {
             v.SetArraySize(3);
             v.SetNumberAt(1, 0);
             v.SetStringAt(u"abcd", 1);
             v.SetStringAt(u"a longer text", 2);
             marked(v);
         }},
        {"cube",
         [](CNValue& v) {
             const uint32_t sizes[] = {2, 1, 2};
             v.SetDimensions(3, sizes);
             v.SetStringAt(u"xyzzy", 3);
             v.SetTimestamp(5);
         }},
        {"no dimensions map", [mapOnly](CNValue& v) { v.SetArraySize(3), v.SetDimensions(0, nullptr), mapOnly(v); }},
        {"size 0",
         [](CNValue& v) {
             const uint32_t size = 0;
             v.SetString(u"a text past the inline size");
             v.SetDimensions(1, &size);
         }},
        {"size 1 keyword",
         [keywordOnly](CNValue& v) {
             const uint32_t size = 1;
             v.SetDimensions(1, &size);
             v.SetNumberAt(3, 0);
             keywordOnly(v);
         }},
        {"empty range", [](CNValue& v) { v.SetIntegerRange(3, 2); }},
        {"range of one map", [mapOnly](CNValue& v) { v.SetIntegerRange(4, 4), mapOnly(v); }},
        {"nothing literal", [](CNValue& v) { v.ParseLiteral(u"#NOTHING#", plain); }},
        {"bad literal keyword",
         [keywordOnly](CNValue& v) { v.SetNumber(1), v.ParseLiteral(u"c(1,", plain), keywordOnly(v); }},
        {"number literal", [](CNValue& v) { v.ParseLiteral(u"2.5", plain); }},
        {"text literal map", [mapOnly](CNValue& v) { v.ParseLiteral(u"\"abcdefg\"", plain), mapOnly(v); }},
        {"empty text of kind", [](CNValue& v) { v.SetArrayOfKind(Kind::String, 1); }},
        {"bool of kind", [](CNValue& v) { v.SetArrayOfKind(Kind::Bool, 1); }},
        {"number after text",
         [mapOnly](CNValue& v) { v.SetString(u"a text past the inline size"), v.SetNumber(1), mapOnly(v); }},
        {"text element to time", [](CNValue& v) { v.SetString(u"a text past the inline size"), v.SetTimeAt(5, 0); }},
        {"text converted", [](CNValue& v) { v.SetString(u"12"), v.ConvertTo(Kind::Number, 0); }},
        {"left by a take",
         [keywordOnly](CNValue& v) {
             v.SetNumber(2);
             keywordOnly(v);
             CNValue sink;
             sink.TakeValue(v);
         }},
        {"operation result",
         [mapOnly](CNValue& v) {
             mapOnly(v);
             CNValue::BinaryOperation(CNValue::Operator::Add, v, CNValue(1.0), CNValue(2.0));
         }},
        {"one selected",
         [](CNValue& v) {
             const CNValue list = value_test::Numbers({1, 2, 3});
             const CNValue index(1.0);
             const CNValue* indexes[] = {&index};
             list.GetByIndexes(v, 1, indexes);
         }},
        {"grid 1x1x1",
         [keywordOnly](CNValue& v) {
             const uint32_t sizes[] = {1, 1, 1};
             v.SetDimensions(3, sizes);
             v.SetBoolAt(1, 0);
             keywordOnly(v);
         }},
        {"zero grid map",
         [mapOnly](CNValue& v) {
             const uint32_t sizes[] = {0, 3};
             v.SetDimensions(2, sizes);
             mapOnly(v);
         }},
    };
}

// The general assignment: the source's shape made afresh, each element copied one by one.
void BuildByElements(const CNValue& source, CNValue& v) {
    if (source.GetDimensionCount() > 1) {
        std::vector<uint32_t> sizes;
        for (uint16_t d = 0; d < source.GetDimensionCount(); ++d) sizes.push_back(source.GetDimensionSize(d));
        v.SetDimensions(source.GetDimensionCount(), sizes.data());
    } else {
        v.SetArraySize(source.GetElementCount());
    }
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) v.SetElementAt(source.GetElement(i), i);
    v.SetQuality(source.GetQuality());
    v.SetTimestamp(source.GetTimestamp());
    v.SetKeywordFlag(source.HasKeywordFlag());
    v.SetMapValue(source.IsMapValue());
}

std::string AssignedByElements(const CNValue& source) {
    CNValue v;
    BuildByElements(source, v);
    return Describe(v);
}

// What Describe cannot see: whether the shape is kept as the general way keeps it (a sizes table
// for several dimensions, none for one), which IsSameShape compares.
bool SameShape(const CNValue& a, const CNValue& b) { return a.IsSameShape(b) && b.IsSameShape(a); }

TEST(ValueShortcuts, CopyAssignAndTakeMatchTheElementByElementWay) {
    Tracked object;
    const std::vector<Shape> shapes = Shapes(object);
    for (const Shape& from : shapes) {
        CNValue source;
        from.make(source);
        const std::string before = Describe(source);
        CNValue expectedValue;
        BuildByElements(source, expectedValue);

        // A copy has the source's shape, elements, quality and timestamp but no flags.
        const CNValue copy(source);
        CNValue expectedCopy;
        from.make(expectedCopy);
        expectedCopy.SetKeywordFlag(false);
        expectedCopy.SetMapValue(false);
        EXPECT_EQ(Describe(copy), Describe(expectedCopy)) << from.name;
        EXPECT_TRUE(SameShape(copy, expectedValue)) << from.name;

        for (const Shape& to : shapes) {
            SCOPED_TRACE(std::string(from.name) + " onto " + to.name);
            CNValue assigned;
            to.make(assigned);
            const std::string expected = AssignedByElements(source);
            assigned = source;
            EXPECT_EQ(Describe(assigned), expected);
            EXPECT_TRUE(SameShape(assigned, expectedValue));
            EXPECT_EQ(Describe(source), before) << "the source is left as it was";

            CNValue taken;
            to.make(taken);
            CNValue moved;
            from.make(moved);
            taken.TakeValue(moved);
            EXPECT_EQ(Describe(taken), expected);
            EXPECT_TRUE(SameShape(taken, expectedValue));
            EXPECT_TRUE(moved.IsEmpty());
            EXPECT_EQ(moved.GetDimensionCount(), 0);
        }

        // Assigned or taken from itself, a value stays as it was.
        CNValue& self = source;
        source = self;
        EXPECT_EQ(Describe(source), before) << from.name << " assigned to itself";
        source.TakeValue(self);
        EXPECT_EQ(Describe(source), before) << from.name << " taken from itself";
        EXPECT_TRUE(SameShape(source, expectedValue)) << from.name;
    }
}

// Each whole-value setter on each starting shape: one element of that kind, quality uncertain,
// timestamp 0, the map bit cleared and the placeholder bit kept.
TEST(ValueShortcuts, WholeValueSettersOnEveryShapeGiveOneFreshElement) {
    Tracked object;
    const std::pair<const char*, std::function<void(CNValue&)>> setters[] = {
        {"bool", [](CNValue& v) { v.SetBool(7); }},
        {"number", [](CNValue& v) { v.SetNumber(-1.25); }},
        {"text 3", [](CNValue& v) { v.SetString(u"abc"); }},
        {"text 4", [](CNValue& v) { v.SetString(u"abcd"); }},
        {"text 5", [](CNValue& v) { v.SetString(u"abcde"); }},
        {"time", [](CNValue& v) { v.SetTime(99); }},
        {"object", [&object](CNValue& v) { v.SetObject(&object); }},
    };
    for (const Shape& start : Shapes(object)) {
        for (const auto& [name, set] : setters) {
            SCOPED_TRACE(std::string(name) + " onto " + start.name);
            CNValue v;
            start.make(v);
            const bool keyword = v.HasKeywordFlag();
            set(v);
            // The same element stored into a one-element array built the general way.
            CNValue fresh;
            set(fresh);
            CNValue expected;
            expected.SetArraySize(1);
            expected.SetElementAt(fresh.GetElement(0), 0);
            expected.SetKeywordFlag(keyword);
            EXPECT_EQ(Describe(v), Describe(expected));
        }
        // The plain element setter: the same element without either flag bit.
        for (const auto& [name, set] : setters) {
            SCOPED_TRACE(std::string("plain ") + name + " onto " + start.name);
            CNValue fresh;
            set(fresh);
            CNValue v;
            start.make(v);
            v.SetPlainElement(*fresh.GetElement(0));
            CNValue expected;
            expected.SetArraySize(1);
            expected.SetElementAt(fresh.GetElement(0), 0);
            EXPECT_EQ(Describe(v), Describe(expected));
        }
        // Clearing gives the empty value, with only the placeholder bit kept.
        CNValue v;
        start.make(v);
        CNValue expected;
        expected.SetKeywordFlag(v.HasKeywordFlag());
        v.Clear();
        EXPECT_EQ(Describe(v), Describe(expected)) << "Clear onto " << start.name;
    }
}

// The setter and reset of operator results and the read of one number, on each starting shape:
// the plain number is the number setter's element without either flag bit, the reset (for a
// value without text) a new value, and the read answers exactly for one number in one dimension.
TEST(ValueShortcuts, PlainNumberResetAndSingleNumberMatchTheGeneralWay) {
    Tracked object;
    for (const Shape& start : Shapes(object)) {
        SCOPED_TRACE(start.name);
        CNValue v;
        start.make(v);
        double number = 7.5;
        const bool single = v.GetElementCount() == 1 && v.GetDimensionCount() == 1 && v.IsNumberAt(0);
        EXPECT_EQ(v.GetSingleNumber(number), single);
        const double read = single ? v.GetNumber(0) : 7.5;
        EXPECT_TRUE(number == read || (std::isnan(number) && std::isnan(read))) << number;

        CNValue plain;
        start.make(plain);
        plain.SetPlainNumber(-1.25);
        CNValue expected;
        expected.SetArraySize(1);
        expected.SetNumberAt(-1.25, 0);
        EXPECT_EQ(Describe(plain), Describe(expected));

        bool text = false;
        for (uint32_t i = 0; i < v.GetElementCount(); ++i) text = text || v.IsStringAt(i);
        if (text || v.GetElementCount() > 1 || v.GetDimensionCount() > 1) continue;
        v.ResetScalar();
        EXPECT_EQ(Describe(v), Describe(CNValue()));
    }
}

// Stepping adds the step to every number element and leaves everything else as it was.
TEST(ValueShortcuts, SteppingMatchesTheElementByElementWay) {
    Tracked object;
    const std::pair<CNValue::Operator, double> steps[] = {
        {CNValue::Operator::Increment, 1.0},
        {CNValue::Operator::Decrement, -1.0},
        {CNValue::Operator::Add, 0.0},  // not a step code: nothing changes
    };
    for (const Shape& start : Shapes(object)) {
        for (const auto& [op, delta] : steps) {
            SCOPED_TRACE(std::string(start.name) + " step " + std::to_string(delta));
            CNValue stepped;
            start.make(stepped);
            CNValue expected;
            start.make(expected);
            for (uint32_t i = 0; i < expected.GetElementCount(); ++i) {
                if (expected.IsNumberAt(i)) expected.SetNumberAt(expected.GetNumber(i) + delta, i);
            }
            CNValue::StepNumbers(op, stepped);
            EXPECT_EQ(Describe(stepped), Describe(expected));
        }
    }
}

// A text set from an element of the value being replaced, on both sides of the inline limit.
TEST(ValueShortcuts, TextsSetFromTheirOwnElementSurvive) {
    for (const std::u16string_view text : {u"", u"abcd", u"abcde", u"a longer text"}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(text));
        CNValue list;
        list.SetArraySize(2);
        list.SetStringAt(text, 1);
        list.SetElement(*list.GetElement(1));
        EXPECT_EQ(Describe(list), Describe(CNValue(text)));
        list.SetElement(*list.GetElement(0));
        EXPECT_EQ(Describe(list), Describe(CNValue(text)));
    }
}

// A longer text written over another one in its block: every length against every earlier one,
// a part of the element's own text among the sources, and the copies taken before unchanged.
TEST(ValueShortcuts, TextsWrittenOverLongerTextsGiveTheNewTextOnly) {
    const std::u16string_view texts[] = {u"", u"abcd", u"abcde", u"abcdefgh", u"a text of twenty one", u"xyz12"};
    for (const std::u16string_view before : texts) {
        for (const std::u16string_view after : texts) {
            SCOPED_TRACE(platform::Utf16ToUtf8(before) + " then " + platform::Utf16ToUtf8(after));
            CNValue v(before);
            const CNValue copy = v;
            v.SetStringAt(after, 0);
            EXPECT_EQ(Describe(v), Describe(CNValue(after)));
            EXPECT_EQ(Describe(copy), Describe(CNValue(before)));
            // The element's own tail written over it.
            const std::u16string_view own = *v.GetStringView(0);
            const std::u16string_view tail = own.substr(own.size() / 2);
            const std::u16string expected(tail);
            v.SetStringAt(tail, 0);
            EXPECT_EQ(Describe(v), Describe(CNValue(std::u16string_view(expected))));
        }
    }
}

// Longer texts are shared between copies until one is written: every way of copying (the copy
// constructor, assignment, an element setter, a whole array, an element's own copy) against
// every way of writing (a setter, an append in place and past the block, an assignment, a
// clear, the end of the value), on the original and on the copy; each side keeps what it had.
TEST(ValueShortcuts, SharedTextsAreCopiedOnWrite) {
    const std::u16string_view text = u"a text long enough for a block";
    const std::pair<const char*, std::function<void(CNValue&)>> writes[] = {
        {"set", [](CNValue& v) { v.SetStringAt(u"another longer text", 0); }},
        {"set same length", [](CNValue& v) { v.SetStringAt(u"A TEXT LONG ENOUGH FOR A BLOCK", 0); }},
        {"append", [](CNValue& v) { EXPECT_TRUE(v.AppendText(u"!")); }},
        {"append a lot", [](CNValue& v) { EXPECT_TRUE(v.AppendText(std::u16string(200, u'x'))); }},
        {"append operator", [](CNValue& v) { EXPECT_TRUE(v.AppendText(CNValue::Operator::Add, CNValue(u"+++++"))); }},
        {"assign number", [](CNValue& v) { v = CNValue(4.0); }},
        {"clear", [](CNValue& v) { v.Clear(); }},
        {"element", [](CNValue& v) { v.SetElementAt(CNValue(u"short").GetElement(0), 0); }},
    };
    const std::pair<const char*, std::function<CNValue(const CNValue&)>> copies[] = {
        {"construct", [](const CNValue& v) { return CNValue(v); }},
        {"assign",
         [](const CNValue& v) {
             CNValue c(u"held a long text before");
             c = v;
             return c;
         }},
        {"element",
         [](const CNValue& v) {
             CNValue c;
             c.SetArraySize(1);
             c.SetElementAt(v.GetElement(0), 0);
             return c;
         }},
        {"plain element",
         [](const CNValue& v) {
             CNValue c;
             c.SetPlainElement(*v.GetElement(0));
             return c;
         }},
        // Onto a holder that shares the block already: the block keeps one holder per copy.
        {"assign onto a sharer",
         [](const CNValue& v) {
             CNValue c(v);
             c = v;
             c.SetPlainElement(*v.GetElement(0));
             return c;
         }},
        {"taken into a text holder",
         [](const CNValue& v) {
             CNValue c(u"held a long text before");
             CNValue shared(v);
             c.TakeValue(shared);
             return c;
         }},
        {"element onto its own block",
         [](const CNValue& v) {
             CNValue c;
             c.SetArraySize(2);
             c.SetElementAt(v.GetElement(0), 0);
             c.SetElementAt(c.GetElement(0), 0);
             c.SetElementAt(c.GetElement(0), 1);
             c.SetElementAt(v.GetElement(0), 1);
             c.SetArraySize(1);
             c.SetElementAt(v.GetElement(0), 0);
             return c;
         }},
    };
    for (const auto& [copyName, copyOf] : copies) {
        for (const auto& [writeName, write] : writes) {
            for (const bool writeOriginal : {true, false}) {
                SCOPED_TRACE(std::string(copyName) + ", " + writeName +
                             (writeOriginal ? " the original" : " the copy"));
                // Built by an append, so that its block has room for more in place.
                auto original = std::make_unique<CNValue>(text.substr(0, text.size() - 1));
                ASSERT_TRUE(original->AppendText(text.substr(text.size() - 1)));
                CNValue copy = copyOf(*original);
                CNValue& written = writeOriginal ? *original : copy;
                CNValue& kept = writeOriginal ? copy : *original;
                CNValue expected(text);
                write(expected);
                write(written);
                EXPECT_EQ(Describe(written), Describe(expected));
                EXPECT_EQ(platform::Utf16ToUtf8(*kept.GetStringView(0)), platform::Utf16ToUtf8(text));
                // An append onto the other side, where the room after its text may be taken.
                ASSERT_TRUE(kept.AppendText(u"?"));
                EXPECT_EQ(Describe(written), Describe(expected));
                EXPECT_EQ(platform::Utf16ToUtf8(*kept.GetStringView(0)), platform::Utf16ToUtf8(text) + "?");
                // Either side ending first leaves the other whole.
                if (writeOriginal) original.reset();
                EXPECT_EQ(Describe(kept), Describe(writeOriginal ? copy : *original));
            }
        }
    }
    // A whole array of shared texts, written element by element on the copy.
    CNValue list;
    list.SetArraySize(3);
    for (uint32_t i = 0; i < 3; ++i) list.SetStringAt(text, i);
    CNValue copy = list;
    copy.SetStringAt(u"changed in the copy only", 1);
    EXPECT_EQ(platform::Utf16ToUtf8(list.GetText(1).view()), platform::Utf16ToUtf8(text));
    EXPECT_EQ(platform::Utf16ToUtf8(copy.GetText(0).view()), platform::Utf16ToUtf8(text));
}

// A text element setter on each element of each shape changes that element only, whatever it
// held before: the start value described with the element in its place.
TEST(ValueShortcuts, TextElementSettersReplaceOnlyTheirElement) {
    Tracked object;
    const auto literal = [](const Element& e) {
        return std::to_string(static_cast<int>(e.GetKind())) + ":" +
               platform::Utf16ToUtf8(e.ToLiteral(CNValue::LiteralEscape::Escaped).view());
    };
    for (const Shape& start : Shapes(object)) {
        for (const std::u16string_view text : {u"", u"abcd", u"abcde", u"a longer text"}) {
            const CNValue fresh(text);
            CNValue original;
            start.make(original);
            for (uint32_t i = 0; i < original.GetElementCount(); ++i) {
                SCOPED_TRACE(std::string(start.name) + " element " + std::to_string(i) + " to " +
                             platform::Utf16ToUtf8(text));
                CNValue v;
                start.make(v);
                v.SetStringAt(text, i);
                for (uint32_t j = 0; j < v.GetElementCount(); ++j) {
                    EXPECT_EQ(literal(*v.GetElement(j)),
                              literal(j == i ? *fresh.GetElement(0) : *original.GetElement(j)))
                        << "element " << j;
                }
                // Shape, quality, timestamp and flags stay.
                v.SetElementAt(original.GetElement(i), i);
                EXPECT_EQ(Describe(v), Describe(original));
                // Set again from its own text, the element keeps it.
                v.SetStringAt(text, i);
                v.SetStringAt(*v.GetStringView(i), i);
                EXPECT_EQ(literal(*v.GetElement(i)), literal(*fresh.GetElement(0)));
            }
        }
    }
}

// Texts read in place are the texts the copying getter gives; other kinds give nothing.
TEST(ValueShortcuts, StringViewsReadTextsInPlace) {
    CNValue list;
    list.SetArraySize(5);
    const std::u16string_view texts[] = {u"", u"abcd", u"abcde", u"a longer text"};
    for (uint32_t i = 0; i < 4; ++i) list.SetStringAt(texts[i], i);
    list.SetNumberAt(12, 4);
    for (uint32_t i = 0; i < 4; ++i) {
        const auto view = list.GetStringView(i);
        ASSERT_TRUE(view.has_value()) << i;
        EXPECT_EQ(*view, list.GetText(i).view());
        EXPECT_EQ(*view, texts[i]);
    }
    EXPECT_FALSE(list.GetStringView(4).has_value()) << "a number is no text to read in place";
    EXPECT_FALSE(list.GetStringView(5).has_value());
    EXPECT_FALSE(CNValue().GetStringView().has_value());
    EXPECT_EQ(CNValue(u"ab").GetStringView(), std::u16string_view(u"ab"));
}

// A copy or an assigned value taken before a change keeps what it had.
TEST(ValueShortcuts, CopiesDoNotFollowLaterChanges) {
    CNValue source(2.0);
    source.SetQuality(CNValue::kQualityGood);
    const CNValue copy(source);
    CNValue assigned;
    assigned = source;
    source.SetNumberAt(5, 0);
    source.SetQuality(CNValue::kQualityBad);
    EXPECT_EQ(copy.GetNumber(0), 2.0);
    EXPECT_EQ(assigned.GetNumber(0), 2.0);
    EXPECT_EQ(assigned.GetQuality(), CNValue::kQualityGood);
    source.SetString(u"now a text");
    EXPECT_EQ(Describe(copy), Describe(assigned));
    const CNValue& self = assigned;
    assigned = self;  // self-assignment of one scalar changes nothing
    EXPECT_EQ(Describe(copy), Describe(assigned));
}

}  // namespace
