// The label's Text set as a bind sets it (by resolved key), one value after another on one label,
// against a fresh label given the value's text by name: the same text, the same drawing (so the
// lines are split again whenever the text changed), a redraw mark for each set that changes the
// text and none for a set that keeps it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "controls/label.h"
#include "label_test_support.h"

namespace {

using label_test::Scene;

bool SameImage(const platform::Image& a, const platform::Image& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

// Numbers that take each way to a text, texts short and long, and the other kinds; equal
// neighbours check that a repeated value keeps what it shows.
std::vector<CNValue> Values() {
    std::vector<CNValue> values;
    for (double number :
         {12.5, 12.5, -0.0, 0.1 + 0.2, 1e20, 123456789.125, -3.25, 1e-9, 7.0, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 4.0e15, 0.5})
        values.emplace_back(number);
    for (const char16_t* text : {u"line one\nline two, longer than a short text", u"", u"x", u"x", u"12.5"})
        values.emplace_back(text);
    values.emplace_back(true);
    values.emplace_back(platform::FileTime{116444736000000000ULL});
    values.emplace_back();  // no elements
    CNValue none;
    none.SetArraySize(1);  // one element of kind none
    values.push_back(none);
    CNValue list;
    list.SetArraySize(2);
    list.SetElementAt(CNValue(2.25).GetElement(0), 0);
    list.SetElementAt(CNValue(u"tail").GetElement(0), 1);
    values.push_back(list);
    values.emplace_back(2.0);
    return values;
}

TEST(LabelBoundText, EachValueShowsAsItsTextOnALabelThatHadOthers) {
    Scene<CNPLabel> bound(platform::Rect{0, 0, 200, 40});
    const objects::PropertyKey key = bound.control->ResolvePropertyKey(u"Text");
    ASSERT_TRUE(key.IsResolved());
    for (const CNValue& value : Values()) {
        const std::string expected = value.GetTextOrEmpty(0).ToUtf8();
        const std::string before = bound.Get(u"Text");
        const size_t marks = bound.view.dirtyMarks.size();
        ASSERT_TRUE(bound.control->SetPropertyByKey(key, u"Text", value)) << expected;
        EXPECT_EQ(bound.Get(u"Text"), expected);
        if (expected == before)
            EXPECT_EQ(bound.view.dirtyMarks.size(), marks) << expected;
        else
            EXPECT_GT(bound.view.dirtyMarks.size(), marks) << expected;

        Scene<CNPLabel> fresh(platform::Rect{0, 0, 200, 40});
        ASSERT_TRUE(fresh.control->SetPropertyByName(u"Text", CNValue(value.GetTextOrEmpty(0).view())));
        EXPECT_TRUE(SameImage(bound.Render(200, 40), fresh.Render(200, 40))) << expected;
    }
}

}  // namespace
