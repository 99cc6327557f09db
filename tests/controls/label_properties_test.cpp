// Label and hyperlink tables, defaults, properties by name with their conversions, the names
// the label takes without a row, the choice of drawing path and the cached line split.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "controls/hyperlink.h"
#include "controls/label.h"
#include "label_test_support.h"
#include "util/global.h"

namespace {

using label_test::Scene;
using label_test::Utf8;

struct NameValue {
    const char16_t* name;
    const char* expected;
};

TEST(LabelTables, OwnRowsSitBetweenTheCommonOnes) {
    Scene<CNPLabel> s(platform::Rect{0, 0, 100, 30});
    CNPLabel* label = s.control;
    EXPECT_EQ(Utf8(label->GetClassName()), "Label");
    ASSERT_EQ(label->GetPropertyTableSize(), 67);
    EXPECT_EQ(label->GetEventCount(), 20);
    const CNObject::PROPERTYINFO* table = label->GetPropertyTable();
    EXPECT_EQ(std::u16string_view(table[11].name), u"Text");
    EXPECT_EQ(std::u16string_view(table[37].name), u"WordBreak");
    EXPECT_EQ(std::u16string_view(table[38].name), u"Top");
    const CNObject::PROPERTYINFO* margin = label->FindClassPropertyInfo(u"TextMarginLeft");
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->saved, 0u);
    EXPECT_EQ(margin->attributes, 3u);
    EXPECT_EQ(label->FindClassPropertyInfo(u"FillColor")->attributes, 64u);
    for (const char16_t* unlisted : {u"Alpha", u"Angle", u"PaddingTop", u"PaddingBottom"}) {
        EXPECT_EQ(label->FindClassPropertyInfo(unlisted), nullptr) << Utf8(unlisted);
    }

    Scene<CNPHyperLink> h(platform::Rect{0, 0, 100, 30});
    EXPECT_EQ(Utf8(h.control->GetClassName()), "HyperLink");
    ASSERT_EQ(h.control->GetPropertyTableSize(), 48);
    EXPECT_EQ(std::u16string_view(h.control->GetPropertyTable()[11].name), u"Text");
    EXPECT_EQ(std::u16string_view(h.control->GetPropertyTable()[18].name), u"HoverUnderline");
    EXPECT_EQ(std::u16string_view(h.control->GetPropertyTable()[19].name), u"Top");
}

TEST(LabelProperties, Defaults) {
    Scene<CNPLabel> s(platform::Rect{0, 0, 100, 30});
    const NameValue cases[] = {
        {u"Text", "Label"},
        {u"TextColor", "@TextColor"},
        {u"TextLineSpace", "0"},
        {u"Border", "F"},
        {u"BorderColor", "@BorderColor"},
        {u"BorderWidth", "1"},
        {u"BorderLine", "SOLID"},
        {u"BorderStyle", "FLAT"},
        {u"Border3DLight", "#FFFFFF"},
        {u"Border3DShadow", "#ACA899"},
        {u"Fill", "F"},
        {u"FillColor", "@FormColor"},
        {u"FillStyle", "SOLID"},
        {u"TextAlignX", "CENTER"},
        {u"TextAlignY", "CENTER"},
        {u"PaddingLeft", "0"},
        {u"PaddingBottom", "0"},
        {u"WordBreak", "F"},
        {u"VerticallWriting", "F"},
        {u"RightToLeft", "F"},
        {u"Alpha", "1"},
        {u"Angle", "0"},
        {u"TextBorderColor", ""},
        {u"TextBorderWidth", "5"},
        {u"TextBorderColor2", ""},
        {u"TextBorderWidth2", "5"},
    };
    for (const NameValue& c : cases) {
        EXPECT_EQ(s.Get(c.name), c.expected) << Utf8(c.name);
        EXPECT_EQ(s.Get(c.name, CNPObject::kPropertyDefault), c.expected) << Utf8(c.name);
    }
    EXPECT_EQ(s.Get(u"TextFont"), Utf8(CQGlobal::FormatFontSpec(CNFont().logFont).view()));
    EXPECT_TRUE(s.control->UsesPlainPath());
}

TEST(LabelProperties, SetAndReadBack) {
    struct Case {
        const char16_t* name;
        CNValue value;
        const char* expected;
    };
    const Case cases[] = {
        {u"Text", CNValue(u"a\nb"), "a\nb"},
        {u"TextAlignX", CNValue(u"right"), "RIGHT"},
        {u"TextAlignY", CNValue(u"nowhere"), "TOP"},  // no choice: the first
        {u"BorderLine", CNValue(u"DASHDOT"), "DASHDOT"},
        {u"BorderStyle", CNValue(u"3D_SUNK1"), "3D_SUNK1"},
        {u"FillStyle", CNValue(u"CROSS"), "CROSS"},
        {u"FillStyle", CNValue(u"PLAID"), "SOLID"},
        {u"TextLineSpace", CNValue(4.9), "4"},
        {u"PaddingLeft", CNValue(-3.7), "-3"},
        {u"PaddingTop", CNValue(7.0), "7"},
        {u"Alpha", CNValue(0.5), "0.5"},
        {u"Angle", CNValue(-90.0), "-90"},
        {u"Border", CNValue(1.0), "T"},
        {u"WordBreak", CNValue(1.0), "T"},
        {u"TextColor", CNValue(u"#123456"), "#123456"},
        {u"TextBorderColor", CNValue(u"@HoverColor2"), "@HoverColor2"},
        {u"FillColor", CNValue(u""), ""},
        {u"TextFont", CNValue(u"Arial,-16,0,700,1,0,0,0,0"), "Arial,-16,0,700,1,0,0,0,0"},
    };
    // Labels share their look until they set it: a set is seen by that label only.
    Scene<CNPLabel> neighbour(platform::Rect{0, 0, 100, 30});
    Scene<CNPLabel> together(platform::Rect{0, 0, 100, 30});
    std::map<std::u16string_view, std::string> last;
    for (const Case& c : cases) {
        const std::string before = neighbour.Get(c.name);
        Scene<CNPLabel> s(platform::Rect{0, 0, 100, 30});
        EXPECT_TRUE(s.control->SetProperty(c.name, c.value)) << Utf8(c.name);
        EXPECT_EQ(s.Get(c.name), c.expected) << Utf8(c.name);
        EXPECT_FALSE(s.view.dirtyMarks.empty()) << Utf8(c.name) << " repaints";
        EXPECT_EQ(neighbour.Get(c.name), before) << Utf8(c.name);
        EXPECT_EQ(s.Get(c.name, CNPObject::kPropertyDefault), before) << Utf8(c.name);
        EXPECT_TRUE(together.control->SetProperty(c.name, c.value)) << Utf8(c.name);
        last[c.name] = c.expected;
    }
    // Every field set on one label keeps its value beside the others.
    for (const auto& [name, expected] : last) EXPECT_EQ(together.Get(name), expected) << Utf8(name);
    Scene<CNPLabel> s(platform::Rect{0, 0, 100, 30});
    s.Set(u"FillStyle", u"CROSS");
    EXPECT_EQ(s.control->GetRecord().fill.fillStyle.patterned, 1);
    EXPECT_EQ(s.control->GetRecord().fill.fillStyle.pattern, 4);
    // The default record stays as it was.
    EXPECT_EQ(s.Get(u"FillStyle", CNPObject::kPropertyDefault), "SOLID");
}

TEST(LabelProperties, MarginsWriteThePaddingsAndUnknownNamesAreRefused) {
    Scene<CNPLabel> s(platform::Rect{0, 0, 100, 30});
    EXPECT_TRUE(s.Set(u"TextMarginLeft", 8));
    EXPECT_TRUE(s.Set(u"TextMarginRight", 9.9));
    EXPECT_EQ(s.Get(u"PaddingLeft"), "8");
    EXPECT_EQ(s.Get(u"PaddingRight"), "9");
    EXPECT_EQ(s.Get(u"TextMarginLeft"), "<none>");
    EXPECT_EQ(s.Get(u"TextMarginRight"), "<none>");

    s.view.dirtyMarks.clear();
    EXPECT_FALSE(s.Set(u"NoSuchName", 1));
    EXPECT_EQ(s.Get(u"NoSuchName"), "<none>");
    EXPECT_TRUE(s.view.dirtyMarks.empty());
    // A name of the base is taken and repaints too.
    EXPECT_TRUE(s.Set(u"Comment", u"c"));
    EXPECT_FALSE(s.view.dirtyMarks.empty());
}

TEST(LabelProperties, StyledSettingsLeaveThePlainPath) {
    struct Case {
        const char16_t* name;
        CNValue value;
        bool plain;
    };
    const Case cases[] = {
        {u"WordBreak", CNValue(1.0), false},
        {u"VerticallWriting", CNValue(1.0), false},
        {u"RightToLeft", CNValue(1.0), false},
        {u"Angle", CNValue(0.001), false},
        {u"Alpha", CNValue(0.999), false},
        {u"TextBorderColor", CNValue(u"#000000"), false},
        {u"TextBorderColor2", CNValue(u"#000000"), true},  // the second colour alone stays plain
        {u"TextBorderWidth", CNValue(0.0), true},
        {u"Alpha", CNValue(1.0), true},
    };
    for (const Case& c : cases) {
        Scene<CNPLabel> s(platform::Rect{0, 0, 100, 30});
        s.control->SetProperty(c.name, c.value);
        EXPECT_EQ(s.control->UsesPlainPath(), c.plain) << Utf8(c.name);
    }
}

TEST(LabelProperties, TextSplitsAtLineFeedsOnTheNextPlainDraw) {
    platform::GuiSession gui;
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"single", {}},
        {u"A\n", {u"A", u""}},
        {u"x\r\ny\nz", {u"x\r", u"y", u"z"}},
    };
    for (const Case& c : cases) {
        Scene<CNPLabel> s(platform::Rect{0, 0, 100, 60});
        s.Set(u"Text", c.text);
        s.Render(120, 80);
        std::vector<std::u16string> lines;
        for (const platform::String& line : s.control->GetLines()) lines.emplace_back(line.view());
        EXPECT_EQ(lines, c.lines) << Utf8(c.text);
    }
    // One label through them in turn: each draw splits only its own text.
    Scene<CNPLabel> s(platform::Rect{0, 0, 100, 60});
    for (const Case& c : {cases[2], cases[0], cases[1], cases[2]}) {
        s.Set(u"Text", c.text);
        s.Render(120, 80);
        std::vector<std::u16string> lines;
        for (const platform::String& line : s.control->GetLines()) lines.emplace_back(line.view());
        EXPECT_EQ(lines, c.lines) << "in turn: " << Utf8(c.text);
    }
}

TEST(HyperLinkProperties, DefaultsAndReadBack) {
    Scene<CNPHyperLink> s(platform::Rect{0, 0, 100, 30});
    const NameValue defaults[] = {
        {u"Text", "HyperLink"},    {u"TextColor", "#0000FF"},           {u"TextAlignX", "CENTER"},
        {u"TextAlignY", "CENTER"}, {u"HoverTextColor", "@HoverColor2"}, {u"PushTextColor", "@SelectColor"},
        {u"HoverUnderline", "T"},
    };
    for (const NameValue& c : defaults) {
        EXPECT_EQ(s.Get(c.name), c.expected) << Utf8(c.name);
        EXPECT_EQ(s.Get(c.name, CNPObject::kPropertyDefault), c.expected) << Utf8(c.name);
    }
    EXPECT_TRUE(s.Set(u"TextAlignX", u"Right"));
    EXPECT_TRUE(s.Set(u"TextAlignY", u"sideways"));
    EXPECT_TRUE(s.Set(u"PushTextColor", u"#102030"));
    EXPECT_TRUE(s.Set(u"HoverUnderline", 0));
    EXPECT_TRUE(s.Set(u"Text", u"go"));
    EXPECT_EQ(s.Get(u"TextAlignX"), "RIGHT");
    EXPECT_EQ(s.Get(u"TextAlignY"), "TOP");
    EXPECT_EQ(s.Get(u"PushTextColor"), "#102030");
    EXPECT_EQ(s.Get(u"HoverUnderline"), "F");
    EXPECT_EQ(s.Get(u"Text"), "go");
    EXPECT_EQ(s.Get(u"Text", CNPObject::kPropertyDefault), "HyperLink");

    s.view.dirtyMarks.clear();
    EXPECT_FALSE(s.Set(u"Fill", 1));  // the link has no background
    EXPECT_EQ(s.Get(u"Fill"), "<none>");
    EXPECT_TRUE(s.view.dirtyMarks.empty());
}

}  // namespace
