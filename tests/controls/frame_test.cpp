// The frame and the 3D frame: their tables and defaults, properties by name, hit tests, and
// their drawings rendered to off-screen images: outline styles, the caption's gap and zoom,
// theme-linked styles, disabled drawing and sizes that must not break the drawing.
#include <gtest/gtest.h>

#include <limits>

#include "controls/control_drawing.h"
#include "controls/frame.h"
#include "controls/grid_lines.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "frame_test_support.h"
#include "util/global.h"

namespace {

using frame_test::CountColor;
using frame_test::ExpectPixels;
using frame_test::kBlue;
using frame_test::kGreen;
using frame_test::kRed;
using frame_test::kWhite;
using frame_test::Scene;
using platform::Rect;

constexpr uint32_t kGrey = 0x00808080;

uint32_t Shadow() { return CQGlobal::GetSysColorByName(u"#Sys.ButtonShadow"); }
uint32_t Light() { return CQGlobal::GetSysColorByName(u"#Sys.ButtonHighlight"); }

struct Row {
    int index;
    const char16_t* name;
    uint32_t type;
    const char16_t* choices;
    uint32_t attributes;
};

template <typename T>
void ExpectRows(T* object, int32_t size, std::initializer_list<Row> rows) {
    ASSERT_EQ(object->GetPropertyTableSize(), size);
    const CNObject::PROPERTYINFO* table = object->GetPropertyTable();
    EXPECT_EQ(std::u16string_view(table[10].name), u"TranslationProp");
    EXPECT_EQ(std::u16string_view(table[size - 1].name), u"Customize");
    for (const Row& row : rows) {
        const CNObject::PROPERTYINFO& info = table[row.index];
        EXPECT_EQ(std::u16string_view(info.name), row.name) << row.index;
        EXPECT_EQ(info.type, row.type) << row.index;
        EXPECT_EQ(std::u16string_view(info.choices ? info.choices : u""), row.choices) << row.index;
        EXPECT_EQ(info.attributes, row.attributes) << row.index;
        EXPECT_EQ(info.saved, 1u);
        EXPECT_EQ(info.bindable, 1u);
    }
}

TEST(FrameTables, ClassRowsSitBetweenTheCommonOnes) {
    using namespace objects::PropType;
    Scene<CNPFrame> frame(Rect{0, 0, 10, 10});
    EXPECT_EQ(frame.object->GetClassName(), platform::String(u"Frame"));
    ExpectRows(frame.object, 47,
               {{11, u"TextOffset", kInteger, u"", 0},
                {14, u"TextFont", kFont, u"", 0},
                {15, u"BorderStyle", kBorderStyle, u"3D,FLAT", 0},
                {17, u"BorderWidth", kInteger, u"", 0},
                {18, u"Top", kInteger, u"", 0}});
    Scene<CNP3DFrame> panel(Rect{0, 0, 10, 10});
    EXPECT_EQ(panel.object->GetClassName(), platform::String(u"3DFrame"));
    EXPECT_EQ(panel.object->GetEventCount(), 20);
    ExpectRows(panel.object, 50,
               {{11, u"Border", kBool, u"", 0},
                {13, u"BorderWidth", kInteger, u",1", 0},
                {14, u"BorderLine", kEnum, u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT", 0},
                {15, u"BorderStyle", kBorderStyle, u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2", 0},
                {19, u"FillColor", kColor, u"", 64},
                {20, u"FillStyle", kEnum,
                 u"SOLID,HORIZONTAL,VERTICAL,FORWARD DIAGONAL,BACKWARD DIAGONAL,CROSS,DIAGONAL CROSS", 0}});
}

TEST(FrameProperties, DefaultsInBothModes) {
    Scene<CNPFrame> frame(Rect{0, 0, 10, 10});
    const std::string font = CNFont().GetText().ToUtf8();
    struct Case {
        const char16_t* name;
        std::string text;
    };
    for (int32_t mode : {CNPObject::kPropertyCurrent, CNPObject::kPropertyDefault}) {
        for (const Case& c :
             {Case{u"BorderStyle", "@BorderStyle"}, Case{u"Text", "Frame"}, Case{u"TextColor", "@TextColor"},
              Case{u"TextFont", font}, Case{u"BorderColor", "@BorderColor"}}) {
            EXPECT_EQ(frame.Get(c.name, mode), c.text) << frame_test::Utf8(c.name) << " mode " << mode;
        }
        EXPECT_EQ(frame.Number(u"BorderWidth", mode), 1);
        EXPECT_EQ(frame.Number(u"TextOffset", mode), 8);
    }
    Scene<CNP3DFrame> panel(Rect{0, 0, 10, 10});
    for (const Case& c :
         {Case{u"BorderColor", "@BorderColor"}, Case{u"BorderLine", "SOLID"}, Case{u"BorderStyle", "@BorderStyle4"},
          Case{u"Border3DLight", "#FFFFFF"}, Case{u"Border3DShadow", "#ACA899"}, Case{u"FillColor", "@FormColor"},
          Case{u"FillStyle", "SOLID"}}) {
        EXPECT_EQ(panel.Get(c.name, CNPObject::kPropertyDefault), c.text) << frame_test::Utf8(c.name);
    }
    EXPECT_TRUE(panel.Bool(u"Border"));
    EXPECT_TRUE(panel.Bool(u"Fill"));
    EXPECT_EQ(panel.Number(u"BorderWidth"), 1);
    // The fixed colour under the theme link.
    EXPECT_EQ(panel.object->GetRecord().fill.fillColor.GetFixedColor(), 0xFF8080u);
}

struct SetCase {
    const char16_t* name;
    CNValue value;
    std::string expected;
};

template <typename T>
void ExpectSetGet(Scene<T>& scene, std::initializer_list<SetCase> cases) {
    for (const SetCase& c : cases) {
        SCOPED_TRACE(frame_test::Utf8(c.name) + " <- " + c.value.GetText(0).ToUtf8());
        scene.view.dirtyMarks.clear();
        ASSERT_TRUE(scene.Set(c.name, c.value));
        EXPECT_TRUE(scene.Repainted());
        EXPECT_EQ(scene.Get(c.name), c.expected);
    }
}

TEST(FrameProperties, SetAndGetByName) {
    Scene<CNPFrame> frame(Rect{0, 0, 10, 10});
    ExpectSetGet(frame, {
                            {u"TextOffset", CNValue(12.9), "12"},
                            {u"TextOffset", CNValue(-3.7), "-3"},
                            {u"Text", CNValue(u"Hi"), "Hi"},
                            {u"Text", CNValue(u""), ""},
                            {u"TextColor", CNValue(u"#102030"), "#102030"},
                            {u"TextColor", CNValue(u""), ""},
                            {u"TextFont", CNValue(u"Arial,-16,0,700,0,0,0,0,0"), "Arial,-16,0,700,0,0,0,0,0"},
                            {u"BorderStyle", CNValue(u"FLAT"), "FLAT"},
                            {u"BorderStyle", CNValue(u"@FrameStyleX"), "@FrameStyleX"},
                            {u"BorderStyle", CNValue(u"RIDGE"), "RIDGE"},
                            {u"BorderColor", CNValue(u"@ValueColor"), "@ValueColor"},
                            {u"BorderWidth", CNValue(3.0), "3"},
                        });
    // An unknown style text selects the first choice.
    EXPECT_EQ(frame.object->GetRecord().borderStyle.GetValue(), CNPFrame::kStyle3D);
    EXPECT_EQ(frame.object->GetRecord().textFont.averageWidth, CNFont::kWidthNotMeasured);
    EXPECT_EQ(frame.Get(u"Text", CNPObject::kPropertyDefault), "Frame") << "defaults stay";

    EXPECT_FALSE(frame.Set(u"FillColor", u"#FFFFFF"));
    EXPECT_FALSE(frame.Repainted()) << "an unknown name is refused without a repaint";
    EXPECT_EQ(frame.Get(u"NoSuchName"), "<none>");
    ASSERT_TRUE(frame.Set(u"Left", 5.0)) << "the common names still work";
    EXPECT_TRUE(frame.Repainted());
}

TEST(FrameProperties, PanelSetAndGetByName) {
    Scene<CNP3DFrame> panel(Rect{0, 0, 10, 10});
    ExpectSetGet(panel, {
                            {u"Border", CNValue(false), "F"},
                            {u"BorderColor", CNValue(u"#010203"), "#010203"},
                            {u"BorderWidth", CNValue(4.6), "4"},
                            {u"BorderLine", CNValue(u"dashdot"), "DASHDOT"},
                            {u"BorderLine", CNValue(u"WAVY"), "SOLID"},
                            {u"BorderStyle", CNValue(u"3D_SUNK2"), "3D_SUNK2"},
                            {u"Border3DLight", CNValue(u"#EEEEEE"), "#EEEEEE"},
                            {u"Border3DShadow", CNValue(u"@BorderColor"), "@BorderColor"},
                            {u"Fill", CNValue(false), "F"},
                            {u"FillColor", CNValue(u""), ""},
                            {u"FillStyle", CNValue(u"CROSS"), "CROSS"},
                            {u"FillStyle", CNValue(u"horizontal"), "HORIZONTAL"},
                            {u"FillStyle", CNValue(u"SOLID"), "SOLID"},
                            {u"FillStyle", CNValue(u"GD_CENTER1"), "SOLID"},
                        });
    panel.Set(u"FillStyle", u"DIAGONAL CROSS");
    EXPECT_EQ(panel.object->GetRecord().fill.fillStyle, (objects::FillStyleValue{1, 5}));
    EXPECT_EQ(panel.object->GetStyleValue(u"BorderStyle"), 5);
    EXPECT_EQ(panel.object->GetStyleValue(u"borderstyle"), 0);
    // Default mode answers the default record, not the changed one.
    EXPECT_EQ(panel.Get(u"BorderStyle", CNPObject::kPropertyDefault), "@BorderStyle4");
    EXPECT_EQ(panel.Get(u"FillStyle", CNPObject::kPropertyDefault), "SOLID");
    EXPECT_TRUE(panel.Bool(u"Fill", CNPObject::kPropertyDefault));
    panel.view.dirtyMarks.clear();
    EXPECT_FALSE(panel.Set(u"Text", u"x"));
    EXPECT_FALSE(panel.Repainted());
}

TEST(FrameHitTest, OnlyNearTheOutlineUnlessFilled) {
    Scene<CNPFrame> frame(Rect{10, 10, 110, 60});
    Scene<CNP3DFrame> panel(Rect{10, 10, 110, 60});
    struct Case {
        platform::Point point;
        bool frameHit;  // also the unfilled panel's
        bool filledHit;
    };
    for (const Case& c : {Case{{10, 10}, true, true}, Case{{14, 30}, true, true}, Case{{15, 30}, false, true},
                          Case{{60, 35}, false, true}, Case{{60, 56}, true, true}, Case{{60, 55}, false, true},
                          Case{{114, 30}, true, false}, Case{{115, 30}, false, false}, Case{{6, 6}, false, false},
                          Case{{60, 5}, false, false}}) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(frame.object->HitTest(c.point), c.frameHit);
        panel.Set(u"Fill", 1.0);
        EXPECT_EQ(panel.object->HitTest(c.point), c.filledHit);
        panel.Set(u"Fill", 0.0);
        EXPECT_EQ(panel.object->HitTest(c.point), c.frameHit);
    }
}

class FrameDrawTest : public ::testing::Test {
protected:
    platform::GuiSession gui;
};

TEST_F(FrameDrawTest, ClosedOutlinesWithoutCaption) {
    Scene<CNPFrame> s(Rect{10, 10, 110, 60});
    s.Set(u"Text", u"");
    s.Set(u"BorderColor", u"#FF0000");
    s.Set(u"BorderStyle", u"FLAT");
    ExpectPixels(s.Render(130, 80), {{10, 10, kRed},
                                     {10, 35, kRed},
                                     {60, 60, kRed},
                                     {110, 35, kRed},
                                     {110, 60, kRed},
                                     {60, 10, kRed},
                                     {11, 35, kWhite},
                                     {60, 59, kWhite},
                                     {60, 35, kWhite},
                                     {111, 35, kWhite}});

    // Etched: the shadow line outside the left and on the other edges, the light one beside it.
    s.Set(u"BorderStyle", u"3D");
    ExpectPixels(s.Render(130, 80, 1.0, 1.0, kGrey), {{9, 35, Shadow()},
                                                      {10, 35, Light()},
                                                      {11, 35, kGrey},
                                                      {60, 10, Shadow()},
                                                      {60, 11, Light()},
                                                      {60, 12, kGrey},
                                                      {60, 60, Shadow()},
                                                      {60, 61, Light()},
                                                      {110, 35, Shadow()},
                                                      {111, 35, Light()},
                                                      {112, 35, kGrey},
                                                      {60, 35, kGrey}});
}

// The caption rectangle the frame draws at the zoom, measured on a scratch image.
Rect CaptionRect(CNPFrame* frame, double zoom) {
    platform::Image scratch(400, 200);
    platform::DeviceContext dc(scratch);
    return frame->DrawCaption(dc, frame->GetViewRect(), zoom, zoom);
}

TEST_F(FrameDrawTest, CaptionBreaksTheTopLine) {
    Scene<CNPFrame> s(Rect{10, 20, 150, 80});
    s.Set(u"Text", u"Cap");
    s.Set(u"TextColor", u"#0000FF");
    s.Set(u"BorderColor", u"#FF0000");
    s.Set(u"BorderStyle", u"FLAT");
    const Rect caption = CaptionRect(s.object, 1.0);
    EXPECT_EQ(caption.left, 18);
    EXPECT_GT(caption.right, caption.left);
    EXPECT_LT(caption.right, 150);
    EXPECT_EQ(caption.top + caption.bottom, 40) << "centred on the top edge";
    const platform::Image image = s.Render(200, 100);
    // The line runs to two pixels before the caption and resumes two after it.
    EXPECT_EQ(CountColor(image, Rect{10, 20, 17, 21}, kRed), 7);
    EXPECT_EQ(CountColor(image, Rect{17, 20, caption.right + 3, 21}, kRed), 0);
    EXPECT_EQ(CountColor(image, Rect{caption.right + 3, 20, 151, 21}, kRed), 150 - caption.right - 2);
    EXPECT_GT(CountColor(image, Rect{caption.left, caption.top, caption.right, caption.bottom + 1}, kBlue), 0);
    EXPECT_EQ(image.GetPixel(150, 50), kRed);

    // At zoom 2 the caption moves by twice the offset and its font doubles; the flat line stays
    // one pixel wide.
    const Rect zoomed = CaptionRect(s.object, 2.0);
    EXPECT_EQ(zoomed.left, 26);
    EXPECT_NEAR(zoomed.bottom - zoomed.top, 2 * (caption.bottom - caption.top), 3);
    EXPECT_NEAR(zoomed.right - zoomed.left, 2 * (caption.right - caption.left), 4);
    const platform::Image twice = s.Render(200, 100, 2.0, 2.0);
    EXPECT_EQ(CountColor(twice, Rect{0, 50, 30, 51}, kRed), 1);
    s.Set(u"BorderWidth", 3.0);
    EXPECT_EQ(CountColor(s.Render(200, 100, 2.0, 2.0), Rect{0, 50, 30, 51}, kRed), 3);
}

TEST_F(FrameDrawTest, WideCaptionRunsPastTheRightEdge) {
    Scene<CNPFrame> s(Rect{10, 20, 60, 80});
    s.Set(u"Text", u"A caption far wider than its frame");
    s.Set(u"TextColor", u"#0000FF");
    s.Set(u"BorderColor", u"#FF0000");
    s.Set(u"BorderStyle", u"FLAT");
    const Rect caption = CaptionRect(s.object, 1.0);
    EXPECT_EQ(caption.right, 60) << "the gap stops at the edge";
    const platform::Image image = s.Render(300, 100);
    EXPECT_EQ(CountColor(image, Rect{17, 20, 60, 21}, kRed), 0) << "no top line right of the caption's start";
    EXPECT_EQ(image.GetPixel(60, 50), kRed);
    EXPECT_GT(CountColor(image, Rect{62, 0, 300, 40}, kBlue), 0) << "the text is not clipped";
}

TEST_F(FrameDrawTest, DisabledFrameGreysOnlyItsCaption) {
    Scene<CNPFrame> s(Rect{10, 20, 150, 80});
    s.Set(u"TextColor", u"#0000FF");
    s.Set(u"BorderColor", u"#FF0000");
    s.Set(u"BorderStyle", u"FLAT");
    const uint32_t grey = controls::GrayTextColor();
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        s.form->SetProperty(u"Enabled", CNValue(enabled));
        const platform::Image image = s.Render(200, 100);
        const Rect around{10, 0, 150, 40};
        EXPECT_EQ(CountColor(image, around, kBlue) > 0, enabled);
        EXPECT_EQ(CountColor(image, around, grey) > 0, !enabled);
        EXPECT_EQ(image.GetPixel(10, 50), kRed);
        EXPECT_EQ(image.GetPixel(150, 50), kRed);
    }
}

TEST_F(FrameDrawTest, LinkedStyleFollowsTheTheme) {
    CQGlobal& global = CQGlobal::Instance();
    const platform::String saved = global.m_builtinThemes;
    global.m_builtinThemes = u"[FrameEtched]\n@FrameTestStyle=3D\n[FrameFlat]\n@FrameTestStyle=FLAT\n";
    global.LoadThemes(u"", u"FrameEtched");
    Scene<CNPFrame> s(Rect{10, 10, 110, 60});
    s.Set(u"Text", u"");
    s.Set(u"BorderColor", u"#FF0000");
    s.Set(u"BorderStyle", u"@FrameTestStyle");
    EXPECT_EQ(s.Render(130, 80, 1.0, 1.0, kGrey).GetPixel(9, 35), Shadow());
    global.SelectTheme(u"FrameFlat");
    const platform::Image flat = s.Render(130, 80, 1.0, 1.0, kGrey);
    EXPECT_EQ(flat.GetPixel(9, 35), kGrey);
    EXPECT_EQ(flat.GetPixel(10, 35), kRed);
    EXPECT_EQ(s.Get(u"BorderStyle"), "@FrameTestStyle");
    global.m_builtinThemes = saved;
}

TEST_F(FrameDrawTest, PanelFillAndBorderAlsoWhenDisabled) {
    Scene<CNP3DFrame> s(Rect{10, 10, 60, 40});
    s.Set(u"FillColor", u"#00FF00");
    s.Set(u"BorderColor", u"#FF0000");
    s.Set(u"BorderStyle", u"FLAT");
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        s.form->SetProperty(u"Enabled", CNValue(enabled));
        ExpectPixels(s.Render(80, 60), {{10, 10, kRed},
                                        {59, 39, kRed},
                                        {30, 10, kRed},
                                        {30, 25, kGreen},
                                        {11, 11, kGreen},
                                        {60, 25, kWhite},
                                        {30, 40, kWhite}});
    }
    s.Set(u"Fill", 0.0);
    s.Set(u"Border", 0.0);
    EXPECT_EQ(CountColor(s.Render(80, 60), Rect{0, 0, 80, 60}, kWhite), 80 * 60) << "nothing drawn";
}

TEST_F(FrameDrawTest, DegenerateSizesDrawSafely) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Rect rect;
        double offset;
        double width;
        double zoom;
    };
    for (const Case& c :
         {Case{{10, 10, 10, 10}, 8, 1, 1.0}, Case{{50, 50, 10, 10}, 8, 1, 1.0}, Case{{10, 10, 100, 60}, 2e9, 2e9, 1.0},
          Case{{10, 10, 100, 60}, -2e9, -5, 1.0}, Case{{10, 10, 100, 60}, 8, 1, 1e300},
          Case{{10, 10, 100, 60}, 8, 1, nan}, Case{{10, 10, 100, 60}, 8, 0, 0.0}}) {
        for (const char16_t* style : {u"3D", u"FLAT"}) {
            Scene<CNPFrame> frame(c.rect);
            frame.Set(u"BorderStyle", style);
            frame.Set(u"TextOffset", c.offset);
            frame.Set(u"BorderWidth", c.width);
            frame.Render(120, 80, c.zoom, c.zoom);
        }
        Scene<CNP3DFrame> panel(c.rect);
        panel.Set(u"BorderWidth", c.width);
        panel.Render(120, 80, c.zoom, c.zoom);
        panel.object->Draw(nullptr, c.rect, 1.0, 1.0);
    }
}

TEST(FrameClasses, ClassIdsMakeTheirObjects) {
    ASSERT_TRUE(controls::BindFrameClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    for (const char16_t* id : {u"Frame", u"3DFrame", u"GridLines"}) {
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(id));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassName(), platform::String(id));
        EXPECT_NE(dynamic_cast<CNPControl*>(object), nullptr);
        object->Release();
    }
    core::UnregisterObjectClasses();
    for (const char16_t* id : {u"Frame", u"3DFrame", u"GridLines"}) core::BindObjectClass(id, nullptr);
}

}  // namespace
