// Enumerated property values: plain choices by value and by name, unknown names and values, and
// links to theme values that follow a theme change on the next read. The theme cases use the
// process's CQGlobal, with value names of their own.
#include <gtest/gtest.h>

#include "core/enum_value.h"
#include "util/global.h"

using platform::String;

namespace {

// The first entry (the default) on purpose has a value other than 0.
const CNEnum::CHOICE kStyles[] = {
    {u"NONE", 5}, {u"FLAT", 0}, {u"3D_FRAME", 1}, {u"SUNKEN", 2}, {nullptr, 0},
};
const CNEnum::CHOICE kEmpty[] = {{nullptr, 7}};

CNEnum Style(int32_t value) {
    CNEnum style;
    style.SetChoices(kStyles);
    style.SetValue(value);
    return style;
}

TEST(EnumValue, PlainChoicesByValueAndByName) {
    struct Case {
        const char* what;
        int32_t value;         // set first
        const char16_t* text;  // then set, when not null
        int32_t expectedValue;
        const char16_t* expectedText;
    };
    const Case cases[] = {
        {"value 2 names its entry", 2, nullptr, 2, u"SUNKEN"},
        {"value 0 is not the first entry", 0, nullptr, 0, u"FLAT"},
        {"unknown value names the first entry", 9, nullptr, 9, u"NONE"},
        {"known name", 0, u"3D_FRAME", 1, u"3D_FRAME"},
        {"unknown name keeps its text, takes the first value", 2, u"WAVY", 5, u"WAVY"},
        {"names are case-sensitive", 2, u"flat", 5, u"flat"},
        {"empty name", 2, u"", 5, u"NONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNEnum style = Style(c.value);
        if (c.text) style.SetText(c.text);
        EXPECT_EQ(style.GetValue(), c.expectedValue);
        EXPECT_EQ(style.GetText(), String(c.expectedText));
        EXPECT_EQ(style.ToString(), String(c.expectedText));
        EXPECT_FALSE(style.IsLinked());
    }

    // A new value is named afresh, not by the text stored before.
    CNEnum style = Style(1);
    EXPECT_EQ(style.GetText(), String(u"3D_FRAME"));
    EXPECT_EQ(&style.SetValue(2), &style);
    EXPECT_EQ(style.GetText(), String(u"SUNKEN"));

    // Without a table, or with an empty one, nothing is named.
    CNEnum bare;
    EXPECT_EQ(bare.GetChoices(), nullptr);
    bare.SetText(u"FLAT");
    EXPECT_EQ(bare.GetValue(), 0);
    bare.SetValue(3);
    EXPECT_EQ(bare.GetText(), String());
    bare.SetChoices(kEmpty);
    bare.SetText(u"FLAT");
    EXPECT_EQ(bare.GetValue(), 7);
    bare.SetValue(3);
    EXPECT_EQ(bare.GetText(), String());
}

class EnumThemeLink : public ::testing::Test {
protected:
    void SetUp() override {
        CQGlobal& global = CQGlobal::Instance();
        m_savedThemes = global.m_builtinThemes;
        global.m_builtinThemes =
            u"[EnumA]\n@EnumTestStyle=3D_FRAME\n[EnumB]\n@EnumTestStyle=SUNKEN\n"
            u"[EnumC]\n@EnumTestStyle=CURLY\n";
        global.LoadThemes(u"", u"EnumA");
    }
    void TearDown() override { CQGlobal::Instance().m_builtinThemes = m_savedThemes; }

    static void Select(const char16_t* theme) { CQGlobal::Instance().SelectTheme(theme); }

    String m_savedThemes;
};

TEST_F(EnumThemeLink, FollowsTheThemeOnTheNextRead) {
    CNEnum style = Style(0);
    style.SetText(u"@EnumTestStyle");
    EXPECT_TRUE(style.IsLinked());
    EXPECT_EQ(style.GetValue(), 1);
    EXPECT_EQ(style.GetText(), String(u"@EnumTestStyle"));

    Select(u"EnumB");
    EXPECT_EQ(style.GetValue(), 2);
    EXPECT_EQ(style.GetText(), String(u"@EnumTestStyle"));
    // A copy carries the link and follows too.
    CNEnum copy;
    copy.Assign(style);
    EXPECT_EQ(copy.GetChoices(), kStyles);
    Select(u"EnumC");  // not a choice: the first entry's value
    EXPECT_EQ(copy.GetValue(), 5);
    EXPECT_EQ(style.GetValue(), 5);
    EXPECT_EQ(copy.ToString(), String(u"@EnumTestStyle"));

    // A plain value or text drops the link.
    style.SetValue(1);
    EXPECT_FALSE(style.IsLinked());
    Select(u"EnumB");
    EXPECT_EQ(style.GetValue(), 1);
    EXPECT_EQ(style.GetText(), String(u"3D_FRAME"));
    copy.SetText(u"FLAT");
    EXPECT_FALSE(copy.IsLinked());
    Select(u"EnumA");
    EXPECT_EQ(copy.GetValue(), 0);
    EXPECT_EQ(copy.GetText(), String(u"FLAT"));
}

TEST_F(EnumThemeLink, AValueNoThemeDefinesKeepsItsChoiceUntilOneDoes) {
    // Shared entries outlive theme loads: a name of its own for every run of the case.
    static int run = 0;
    const String name = String(u"@EnumTestUndefined") + String(std::to_string(++run).c_str());
    CNEnum style = Style(2);
    EXPECT_EQ(style.GetText(), String(u"SUNKEN"));
    style.SetText(name);
    EXPECT_TRUE(style.IsLinked());
    EXPECT_EQ(style.GetText(), name);
    // The entry's empty text differs from the stored one and is taken over: the first entry.
    EXPECT_EQ(style.GetValue(), 5);

    CQGlobal::Instance().m_builtinThemes = String(u"[EnumD]\n") + name + u"=FLAT\n";
    CQGlobal::Instance().LoadThemes(u"", u"EnumD");
    EXPECT_EQ(style.GetValue(), 0);
}

}  // namespace
