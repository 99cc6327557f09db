// The bind-text splitter and the direction prefixes of tag-typed custom properties.
#include "objects/bind_text.h"

#include <gtest/gtest.h>

#include "objects/property_types.h"

namespace {

struct SplitCase {
    const char* text;
    const char* input;
    const char* output;
    int32_t watch;
    bool onlyFirst;
    bool autoColor;
};

TEST(BindTextTest, SplitsOptionsAndDirections) {
    const SplitCase cases[] = {
        {"TagA", "TagA", "", 0, false, false},
        {"IN:TagA;OUT:TagB", "TagA", "TagB", 0, false, false},
        {"OUT:TagB;IN:TagA", "TagA", "TagB", 0, false, false},
        {"INOUT:TagA", "TagA", "TagA", 0, false, false},
        {"OUT:TagB", "", "TagB", 0, false, false},
        {"IN:TagA;WATCH:5;OUT:TagB", "TagA", "TagB", 5, false, false},
        {"TagA;WATCH:5;OUT:TagB", "", "TagB", 5, false, false},  // "OUT:" alone: no input
        {"INOUT:TagA;WATCH", "TagA", "TagA", -1, false, false},
        {"INOUT:TagA;WATCH:abc", "TagA", "TagA", 0, false, false},
        {"TagA;ONLYFIRSTIN", "TagA", "", 0, true, false},
        {"IN:'OUT:' + TagA", "'OUT:' + TagA", "", 0, false, false},
        {"IN: TagA ;; ; \n", "TagA", "", 0, false, false},
        {"IN:OUT:TagA", "", "TagA", 0, false, false},
        {"B.AC2(TagA)", "B.AC2(TagA)", "", 0, false, true},
        {"b.AC(TagA)", "b.AC(TagA)", "", 0, false, false},
    };
    for (const SplitCase& c : cases) {
        platform::String text(c.text);
        platform::String input;
        platform::String output;
        int32_t watch = 99;
        bool onlyFirst = true;
        bool autoColor = true;
        ParseBindText(text, input, output, watch, onlyFirst, autoColor);
        EXPECT_EQ(input.ToUtf8(), c.input) << c.text;
        EXPECT_EQ(output.ToUtf8(), c.output) << c.text;
        EXPECT_EQ(watch, c.watch) << c.text;
        EXPECT_EQ(onlyFirst, c.onlyFirst) << c.text;
        EXPECT_EQ(autoColor, c.autoColor) << c.text;
    }
}

TEST(BindTextTest, TagPropertyPrefixes) {
    using objects::PropType::kTagIn;
    using objects::PropType::kTagInOut;
    using objects::PropType::kTagOut;
    struct Case {
        uint32_t type;
        const char* text;
        bool answer;
        const char* bindText;  // "-" when left untouched
    };
    const Case cases[] = {
        {kTagIn, "IN:TagA", true, "IN:TagA"},
        {kTagIn, "OUT:TagA", true, "IN:OUT:TagA"},
        {kTagIn, "TagA", true, "IN:TagA"},
        {kTagOut, "TagA", true, "OUT:TagA"},
        {kTagOut, "OUT:TagA", true, "OUT:TagA"},
        {kTagOut, "IN:TagA", true, "OUT:IN:TagA"},
        {kTagInOut, "OUT:TagA", true, "OUT:TagA"},
        {kTagInOut, "IN:TagA", true, "IN:TagA"},
        {kTagInOut, "TagA", true, "INOUT:TagA"},
        {kTagIn, "", false, "-"},
        {0, "TagA", false, "-"},
        {4, "TagA", true, "-"},
    };
    for (const Case& c : cases) {
        platform::String bindText(u"-");
        EXPECT_EQ(objects::MakeTagBindText(c.type, platform::String(c.text), bindText), c.answer) << c.text;
        EXPECT_EQ(bindText.ToUtf8(), c.bindText) << c.type << " " << c.text;
    }
}

}  // namespace
