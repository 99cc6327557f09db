// The scene object base: styles owned and shared, copies, drawing tools and the stages.
#include <gtest/gtest.h>

#include "chart/cf_draw_style.h"
#include "chart/cf_string.h"
#include "chart/cf_text_style.h"
#include "chart/cf_virt3d_obj.h"
#include "chart_test_support.h"

using chart_test::Canvas;

namespace {

// A filled square in the object's tools, recording the stages it went through.
class Square : public cf_Virt3DObj {
public:
    using cf_Virt3DObj::cf_Virt3DObj;
    void Transform(cf_Camera*) override { log += "T"; }
    void Prepare(cf_Camera* camera) override {
        log += "P";
        cf_Virt3DObj::Prepare(camera);
    }
    void Draw(bf_Display* d) override {
        log += "D";
        SelectPen(d);
        SelectBrush(d);
        d->Rectangle({10, 10, 40, 40});
        ReleaseBrush(d);
        ReleasePen(d);
    }
    std::string log;
};

}  // namespace

TEST(ChartSceneObject, StagesRunInTheEngineOrder) {
    Canvas c;
    Square s;
    s.Transform(nullptr);
    s.Project(nullptr);  // prepares first while not prepared
    s.Project(nullptr);
    s.Draw(&c.display);
    EXPECT_EQ(s.log, "TPD");
    EXPECT_EQ(s.IsPrepared(), 1);
}

TEST(ChartSceneObject, WithoutStyleDrawsWhiteBrushAndBlackPen) {
    Canvas c(100, 80, 0x808080);
    Square s;
    s.Draw(&c.display);
    EXPECT_EQ(c.Pixel(10, 20), 0x000000u);
    EXPECT_EQ(c.Pixel(25, 25), 0xFFFFFFu);
    EXPECT_FALSE(s.HasDrawStyle());
}

TEST(ChartSceneObject, StyleColoursAndInheritedTools) {
    Canvas c(100, 80, 0x808080);
    cf_DrawStyle style;
    style.SetLineColor(bf_Color(255, 0, 0));
    style.SetFillColor(bf_Color(0, 255, 0));
    Square s(&style);
    s.Draw(&c.display);
    EXPECT_EQ(c.Pixel(10, 20), 0x0000FFu);
    EXPECT_EQ(c.Pixel(25, 25), 0x00FF00u);

    // Inheriting, it draws with what the display holds and leaves the stacks as they were.
    c.image.Fill(0x808080);
    s.SetInheritTools(1);
    style.PushPen(&c.display);
    c.display.PushNewBrush(bf_Color(0, 0, 255));
    s.Draw(&c.display);
    EXPECT_EQ(c.Pixel(25, 25), 0xFF0000u);
    EXPECT_EQ(c.Pixel(10, 20), 0x0000FFu);
    DropBrush(&c.display);
    DropPen(&c.display);
    EXPECT_EQ(c.display.PopPen(), nullptr);
    EXPECT_EQ(c.display.PopBrush(), nullptr);
}

TEST(ChartSceneObject, DetachingLeavesTheStyleAndAFreshOneIsOwned) {
    cf_DrawStyle shared;
    shared.SetLineWidth(4);
    {
        Square s(&shared);
        s.SetDrawStyle(nullptr);
        EXPECT_FALSE(s.HasDrawStyle());
        cf_DrawStyle* fresh = s.GetDrawStyle();
        EXPECT_NE(fresh, &shared);
        EXPECT_EQ(fresh->GetLineWidth(), 1);
        EXPECT_TRUE(s.HasDrawStyle());
    }  // deletes only its own; the sanitizer would see a double free
    EXPECT_EQ(shared.GetLineWidth(), 4);
}

TEST(ChartSceneObject, CopiesShareSharedStylesAndDuplicateOwnedOnes) {
    cf_DrawStyle shared;
    Square a(&shared);
    a.SetBackFaceTest(1);
    a.GetTextStyle()->m_escapement = 900;  // owned
    Square b(a);
    EXPECT_EQ(b.GetDrawStyle(), &shared);
    EXPECT_NE(b.GetTextStyle(), a.GetTextStyle());
    EXPECT_EQ(b.GetTextStyle()->m_escapement, 900);
    EXPECT_EQ(b.GetBackFaceTest(), 1);

    Square none;
    b = none;
    EXPECT_FALSE(b.HasDrawStyle());
    EXPECT_FALSE(b.HasTextStyle());
}

TEST(ChartSceneObject, TextStyleDefaultsAndSizingSetters) {
    cf_TextStyle t;
    EXPECT_EQ(t.m_font.faceName, platform::String(u"SystemVariable"));
    EXPECT_EQ(t.m_font.weight, 500);
    t.SetSize(0);
    t.SetReference(-3);
    t.SetAspect(2);
    EXPECT_EQ(t.GetSize(), 5.0);
    EXPECT_EQ(t.GetReference(), 400.0);
    EXPECT_EQ(t.GetAspect(), 2.0);
    t.SetReferenceRect({0, 0, 10, 10});
    EXPECT_EQ(t.m_autoRect, 0);
    t.SetStagger(1);
    t.SetStagger2(1);
    EXPECT_EQ(t.m_stagger, 0);
}

TEST(ChartSceneObject, StringsFormatIntoTheirCapacity) {
    struct Case {
        double value;
        const char16_t* format;
        int32_t capacity;
        const char16_t* text;
    };
    const Case cases[] = {
        {2.5, u"%g", 50, u"2.5"},
        {123456.0, u"%.1f", 5, u"1234"},
        {1.0, u"%g", 1, u""},
    };
    for (const Case& k : cases) EXPECT_TRUE(cf_String(k.value, k.format, k.capacity).View() == k.text) << k.value;
    EXPECT_TRUE(cf_String(42, u"<%d>", 50).View() == u"<42>");
    cf_String s(u"ab");
    s += u"cd";
    EXPECT_EQ(s.GetLength(), 4);
}
