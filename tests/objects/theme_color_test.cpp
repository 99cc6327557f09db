// Colour values: fixed colours and their "#RRGGBB" text, theme links that follow a theme switch
// through the process's theme table, copies that share the link, and re-reading a text.
#include "objects/theme_color.h"

#include <gtest/gtest.h>

#include "objects/draw_helpers.h"
#include "util/global.h"

namespace {

using platform::String;

constexpr uint32_t kNone = 0xFFFFFFFF;

TEST(ThemeColorTest, FixedColoursReadAndWriteTheirText) {
    struct Case {
        const char16_t* text;
        uint32_t color;
        const char16_t* written;
    };
    const Case cases[] = {
        {u"#102030", 0x00302010, u"#102030"},
        {u"#abcdef", 0x00EFCDAB, u"#ABCDEF"},
        {u"#000000", 0x00000000, u"#000000"},
        {u"", kNone, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        const CNThemeColor color{String(c.text)};
        EXPECT_FALSE(color.IsLinked());
        EXPECT_EQ(color.GetColor(), c.color);
        EXPECT_EQ(color.GetText(), String(c.written));
    }
    EXPECT_EQ(CNThemeColor(0x00302010).GetText(), String(u"#102030"));
    const CNThemeColor unset;
    EXPECT_EQ(unset.GetColor(), kNone);
    EXPECT_FALSE(unset.IsLinked());
    EXPECT_TRUE(unset.GetText().IsEmpty());
}

TEST(ThemeColorTest, LinkedColoursFollowAThemeSwitch) {
    CQGlobal& global = CQGlobal::Instance();
    // Made before any theme names the colour: an empty entry, no colour yet.
    const CNThemeColor form{String(u"@TestFormColor")};
    ASSERT_TRUE(form.IsLinked());
    EXPECT_EQ(form.GetColor(), kNone);
    EXPECT_EQ(form.GetText(), String(u"@TestFormColor"));

    global.LoadThemes(u"[TestLight]\n@TestFormColor=#102030\n[TestDark]\n@TestFormColor=#405060", u"TestLight");
    const CNThemeColor copy = form;
    EXPECT_EQ(form.GetColor(), 0x00302010u);
    global.SelectTheme(u"TestDark");
    EXPECT_EQ(form.GetColor(), 0x00605040u);
    EXPECT_EQ(copy.GetColor(), 0x00605040u);
    EXPECT_EQ(copy.GetText(), String(u"@TestFormColor"));

    // State colours read their links at the time of drawing.
    const objects::StateColors colors{CNThemeColor(kNone), CNThemeColor(String(u"@TestFormColor"))};
    EXPECT_EQ(SelectStateColor(0x00111111, 1, colors), 0x00605040u);
    global.SelectTheme(u"TestLight");
    EXPECT_EQ(SelectStateColor(0x00111111, 1, colors), 0x00302010u);
}

TEST(ThemeColorTest, ParseTextLinksKeepingTheFixedColourAndUnlinksOnAFixedText) {
    CNThemeColor color(0x00010203);
    color.ParseText(u"@TestParseColor");
    EXPECT_TRUE(color.IsLinked());
    EXPECT_EQ(color.GetFixedColor(), 0x00010203u);
    EXPECT_EQ(color.GetText(), String(u"@TestParseColor"));
    color.ParseText(u"#A0B0C0");
    EXPECT_FALSE(color.IsLinked());
    EXPECT_EQ(color.GetColor(), 0x00C0B0A0u);
    // The text constructor leaves no fixed colour behind a link.
    EXPECT_EQ(CNThemeColor(String(u"@TestParseColor")).GetFixedColor(), kNone);
}

}  // namespace
