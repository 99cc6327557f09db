// The side menu's settings by name: defaults of a new menu and of the default record, text
// forms of each kind, the tables, the background image cache and the layout mark of every set.
#include <gtest/gtest.h>

#include "platform/image_file.h"
#include "side_menu_test_support.h"

namespace {

using side_menu_test::MenuScene;
using side_menu_test::Text;

TEST(SideMenuPropertiesTest, NewMenuAnswersItsDefaults) {
    objects_test::Owned<CNPSideMenu> menu(new CNPSideMenu);
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Cols", "1"},
        {u"BarSizeX", "5"},
        {u"PopupMargin", "10"},
        {u"PaddingTop", "5"},
        {u"ClickSelect", "T"},
        {u"ClickEvent", "T"},
        {u"ClickToggleCheck", "F"},
        {u"PopupMarkOpen", "DOWN"},
        {u"PopupMarkClose", "RIGHT"},
        {u"PopupMarkPos", "RIGHT"},
        {u"OuterType", "RIGHT"},
        {u"ClickArea", "ALL"},
        {u"SelectFillType", "FILL"},
        {u"Border", "F"},
        {u"Fill", "F"},
        {u"FillStyle", "SOLID"},
        {u"MarkColor", "#FF0000"},
        {u"TextColor", "@TextColor"},
        {u"FillColorBack", "@ValueColor"},
        {u"AllowBringToFront", "T"},
        {u"BorderLine", "SOLID"},
        {u"BorderWidth", "1"},
        {u"Alpha", "1"},
        {u"FillImage", ""},
        {u"PageView", "F"},
        {u"FillColorPush", ""},
    };
    for (auto [name, expected] : cases) {
        EXPECT_EQ(Text(*menu.get(), name), expected) << side_menu_test::Utf8(name);
        EXPECT_EQ(Text(*menu.get(), name, CNPObject::kPropertyDefault), expected) << side_menu_test::Utf8(name);
    }
    EXPECT_EQ(menu.get()->GetMenuProperty().FillColorBack.GetFixedColor(), 0xFFFFFFu);
    EXPECT_EQ(menu.get()->GetMenuProperty().FontLarge.logFont.height, -21);
    EXPECT_EQ(menu.get()->GetMenuProperty().FontMedium.logFont.height, -13);
    EXPECT_EQ(menu.get()->GetMenuProperty().FontSmall.logFont.height, -12);
}

TEST(SideMenuPropertiesTest, SetsConvertByKindAndDefaultsStayApart) {
    objects_test::Owned<CNPSideMenu> owned(new CNPSideMenu);
    CNPSideMenu& menu = *owned.get();
    struct Case {
        const char16_t* name;
        CNValue value;
        const char* expected;
    };
    const Case cases[] = {
        {u"ClickEvent", CNValue(false), "F"},
        {u"PopupMarkOpen", CNValue(u"default"), "DEFAULT"},
        {u"PopupMarkPos", CNValue(u"nowhere"), "LEFT"},
        {u"OuterType", CNValue(u"left"), "LEFT"},
        {u"Cols", CNValue(3.9), "3"},
        {u"Cols", CNValue(-2.7), "-2"},
        {u"MinHeightItem", CNValue(1e12), "0"},
        {u"BorderWidth", CNValue(0.0), "0"},
        {u"Alpha", CNValue(0.25), "0.25"},
        {u"FillStyle", CNValue(u"cross"), "CROSS"},
        {u"FillStyle", CNValue(u"GD_CENTER2"), "GD_CENTER2"},
        {u"BorderLine", CNValue(u"dashdot"), "DASHDOT"},
        {u"SelectColor", CNValue(u"#102030"), "#102030"},
        {u"SelectColor", CNValue(u"@HoverColor"), "@HoverColor"},
        {u"HoverColor", CNValue(u""), ""},
        {u"PageView", CNValue(true), "T"},
        {u"FillColorHover", CNValue(u"#00FF00"), "#00FF00"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(menu.SetProperty(c.name, c.value)) << side_menu_test::Utf8(c.name);
        EXPECT_EQ(Text(menu, c.name), c.expected) << side_menu_test::Utf8(c.name);
    }
    EXPECT_EQ(menu.GetMenuProperty().FillStyle.patterned, 1);
    EXPECT_EQ(menu.GetMenuProperty().FillStyle.pattern, 23) << "GD_CENTER2 is code 23";
    // The default record is not touched by the object's sets.
    EXPECT_EQ(Text(menu, u"ClickEvent", CNPObject::kPropertyDefault), "T");
    EXPECT_EQ(Text(menu, u"Cols", CNPObject::kPropertyDefault), "1");
    EXPECT_EQ(Text(menu, u"PageView", CNPObject::kPropertyDefault), "F");

    // Fonts replace the whole record and are measured again.
    menu.GetMenuProperty().FontSmall.averageWidth = 7;
    const platform::String large = platform::String::FromUtf8(Text(menu, u"FontLarge"));
    ASSERT_TRUE(menu.SetProperty(u"FontSmall", CNValue(large.view())));
    EXPECT_EQ(menu.GetMenuProperty().FontSmall.logFont.height, -21);
    EXPECT_EQ(Text(menu, u"FontSmall"), large.ToUtf8());
    EXPECT_EQ(menu.GetMenuProperty().FontSmall.averageWidth, CNFont::kWidthNotMeasured);
}

TEST(SideMenuPropertiesTest, EverySetMarksTheLayoutAndUnknownNamesAreNotHandled) {
    MenuScene s;
    s.Render();
    ASSERT_TRUE(s.menu->IsLayoutValid());
    EXPECT_FALSE(s.menu->SetProperty(u"NoSuchProperty", CNValue(1.0)));
    EXPECT_FALSE(s.menu->IsLayoutValid()) << "even an unknown name marks the layout";
    s.Render();
    EXPECT_TRUE(s.menu->SetProperty(u"ScrollBarColor", CNValue(u"#123456")));
    EXPECT_FALSE(s.menu->IsLayoutValid());
    EXPECT_EQ(Text(*s.menu, u"ScrollBarColor"), "#123456");
    EXPECT_FALSE(s.menu->SetProperty(u"cols", CNValue(2.0))) << "names are case-sensitive";
}

TEST(SideMenuPropertiesTest, TablesHoldTheClassRowsWithoutToolTips) {
    objects_test::Owned<CNPSideMenu> owned(new CNPSideMenu);
    CNPSideMenu& menu = *owned.get();
    ASSERT_EQ(menu.GetPropertyTableSize(), 88);
    EXPECT_EQ(menu.GetEventCount(), 21);
    const CNObject::EVENTINFO& last = menu.GetEventTable()[20];
    EXPECT_EQ(side_menu_test::Utf8(last.name), "OnMenu");
    EXPECT_EQ(side_menu_test::Utf8(last.parameters), "msg,id");
    int tooltips = 0;
    bool hasCols = false;
    bool hasPageView = false;
    for (int i = 0; i < menu.GetPropertyTableSize(); ++i) {
        const CNObject::PROPERTYINFO* row = menu.GetPropertyTableEntry(i);
        ASSERT_NE(row, nullptr);
        if (std::u16string_view(row->category) == u"Tooltip") ++tooltips;
        if (std::u16string_view(row->name) == u"Cols") hasCols = true;
        if (std::u16string_view(row->name) == u"PageView") hasPageView = true;
    }
    EXPECT_EQ(tooltips, 0);
    EXPECT_TRUE(hasCols);
    EXPECT_FALSE(hasPageView) << "answered but neither listed nor saved";
    EXPECT_EQ(side_menu_test::Utf8(menu.GetPropertyTableEntry(11)->name), "Cols") << "after the Basic block";
}

TEST(SideMenuPropertiesTest, TheBackgroundImageIsDroppedOnlyForANewPath) {
    MenuScene s;
    const std::string path = ::testing::TempDir() + "side_menu_bg.png";
    {
        platform::Image image = platform::Image::WithAlpha(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                uint8_t* px = image.GetBits() + y * image.GetStride() + x * 4;
                px[0] = 0;    // blue
                px[1] = 0;    // green
                px[2] = 255;  // red
                px[3] = 255;
            }
        }
        ASSERT_TRUE(platform::SaveJpegFile(platform::String::FromUtf8(path), image, 100));
    }
    const platform::String p16 = platform::String::FromUtf8(path);
    s.menu->SetProperty(u"Fill", CNValue(true));
    s.menu->SetProperty(u"FillImage", CNValue(p16.view()));
    platform::Image out = s.Render();
    ASSERT_TRUE(s.menu->HasBackgroundImage());
    const uint32_t pixel = out.GetPixel(100, 150);
    EXPECT_GT(pixel & 0xFF, 200u) << "the picture is stretched over the control";
    s.menu->SetProperty(u"FillImage", CNValue(p16.view()));
    EXPECT_TRUE(s.menu->HasBackgroundImage()) << "the same path keeps the picture";
    s.menu->SetProperty(u"FillImage", CNValue(u"/nonexistent/other.png"));
    EXPECT_FALSE(s.menu->HasBackgroundImage());
    s.Render();
    EXPECT_FALSE(s.menu->HasBackgroundImage()) << "a failed load stores nothing";
}

}  // namespace
