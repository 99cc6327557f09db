// What the four meters share: their class tables, the property conversions by name with the
// repaint after every accepted name, default mode, and the ratio, fill rectangle and pen width
// rules that their drawing uses.
#include <gtest/gtest.h>

#include <string>

#include "shapes/ellipse_meter.h"
#include "shapes/meter_common.h"
#include "shapes/polygon_meter.h"
#include "shapes/rect_meter.h"
#include "shapes/shapes_test_support.h"

namespace {

template <typename T>
class MeterCommon : public ::testing::Test {};

using MeterTypes = ::testing::Types<CNPRectMeter, CNPEllipseMeter, CNPPieMeter, CNPPolygonMeter>;
TYPED_TEST_SUITE(MeterCommon, MeterTypes);

TYPED_TEST(MeterCommon, SharedNamesConvertByTheirKinds) {
    shapes_test::Scene<TypeParam> s;
    struct Case {
        const char16_t* name;
        const char16_t* set;
        const char* expected;
    };
    const Case cases[] = {
        {u"Text", u"Tank 1", "Tank 1"},
        {u"TextColor", u"#102030", "#102030"},
        {u"TextLineSpace", u"-2.7", "-2"},
        {u"Border", u"F", "F"},
        {u"BorderWidth", u"3.9", "3"},
        {u"BorderWidth", u"1e20", "0"},  // outside 32 bits
        {u"BorderLine", u"dashdot", "DASHDOT"},
        {u"BorderLine", u"WAVY", "SOLID"},
        {u"Fill", u"T", "T"},
        {u"FillColor", u"@Alarm", "@Alarm"},
        {u"FillStyle", u"diagonal cross", "DIAGONAL CROSS"},
        {u"FillStyle", u"GD_CENTER1", "SOLID"},  // the shapes' gradients are not meter styles
        {u"Value", u"42.25", "42.25"},
        {u"Max", u"", "0"},
        {u"Min", u"-5", "-5"},
        {u"MeterFillColor", u"#00FF00", "#00FF00"},
        {u"MeterFillStyle", u"cross", "CROSS"},
        {u"MeterFillDirection", u"right_to_left", "RIGHT_TO_LEFT"},
        {u"MeterFillDirection", u"sideways", "BOTTOM_TO_TOP"},
        {u"SwitchType", u"ON_SWITCH", "ON_SWITCH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8() + " = " + platform::String(c.set).ToUtf8());
        s.view.dirtyMarks.clear();
        EXPECT_TRUE(s.Set(c.name, c.set));
        EXPECT_FALSE(s.view.dirtyMarks.empty());
        EXPECT_EQ(s.Get(c.name), c.expected);
    }
}

TYPED_TEST(MeterCommon, UnknownNamesAreRefusedWithoutRepaint) {
    shapes_test::Scene<TypeParam> s;
    for (const char16_t* name : {u"value", u"Alpha", u"FillColorPush", u"Angle"}) {
        SCOPED_TRACE(platform::String(name).ToUtf8());
        EXPECT_FALSE(s.Set(name, u"1"));
        EXPECT_EQ(s.Get(name), "<none>");
    }
    EXPECT_TRUE(s.view.dirtyMarks.empty());
}

TYPED_TEST(MeterCommon, HatchedStylesKeepBrushStyleAndHatch) {
    shapes_test::Scene<TypeParam> s;
    s.Set(u"MeterFillStyle", u"cross");
    EXPECT_EQ(s.shape->GetStyle().meterFillStyle, (objects::FillStyleValue{2, 4}));
    s.Set(u"FillStyle", u"HORIZONTAL");
    EXPECT_EQ(s.shape->GetStyle().fillStyle, (objects::FillStyleValue{2, 0}));
    s.Set(u"FillStyle", u"solid");
    EXPECT_EQ(s.shape->GetStyle().fillStyle, (objects::FillStyleValue{0, 0}));
}

TYPED_TEST(MeterCommon, DefaultModeReadsTheClassDefaults) {
    shapes_test::Scene<TypeParam> s;
    s.Set(u"Value", 70.0);
    s.Set(u"Max", 500.0);
    s.Set(u"FillColor", u"#FFFFFF");
    s.Set(u"MeterFillStyle", u"CROSS");
    s.Set(u"Border", u"F");
    const int32_t def = CNPObject::kPropertyDefault;
    EXPECT_EQ(s.Get(u"Value", def), "0");
    EXPECT_EQ(s.Get(u"Max", def), "100");
    EXPECT_EQ(s.Get(u"FillColor", def), "@MeterBackColor");
    EXPECT_EQ(s.Get(u"MeterFillColor", def), "@SelectColor");
    EXPECT_EQ(s.Get(u"BorderColor", def), "@BorderColor");
    EXPECT_EQ(s.Get(u"TextColor", def), "@TextColor");
    EXPECT_EQ(s.Get(u"MeterFillStyle", def), "SOLID");
    EXPECT_EQ(s.Get(u"MeterFillDirection", def), "BOTTOM_TO_TOP");
    EXPECT_EQ(s.Get(u"Border", def), "T");
    EXPECT_EQ(s.Get(u"BorderWidth", def), "1");
    EXPECT_EQ(s.Get(u"Value"), "70");
}

TYPED_TEST(MeterCommon, FontTextRoundTrips) {
    shapes_test::Scene<TypeParam> s;
    const std::string initial = s.Get(u"TextFont");
    ASSERT_NE(initial, "<none>");
    EXPECT_TRUE(s.Set(u"TextFont", platform::String::FromUtf8(initial).view()));
    EXPECT_EQ(s.Get(u"TextFont"), initial);
    EXPECT_EQ(s.shape->GetStyle().textPart.font.averageWidth, CNFont::kWidthNotMeasured);
}

TEST(MeterCommonTables, ClassIdsRowCountsAndAttributes) {
    struct Case {
        CNPObject* object;
        const char* classId;
        int32_t rows;
        bool hasDirectionRow;
    };
    shapes_test::Scene<CNPRectMeter> rect;
    shapes_test::Scene<CNPEllipseMeter> ellipse;
    shapes_test::Scene<CNPPieMeter> pie;
    shapes_test::Scene<CNPPolygonMeter> polygon;
    const Case cases[] = {
        {rect.shape, "RectangleMeter", 63, true},
        {ellipse.shape, "EllipseMeter", 59, true},
        {pie.shape, "PieMeter", 60, false},
        {polygon.shape, "PolygonMeter", 61, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        EXPECT_EQ(c.object->GetClassName().ToUtf8(), c.classId);
        EXPECT_EQ(c.object->GetPropertyTableSize(), c.rows);
        EXPECT_EQ(c.object->GetEventCount(), 21);
        EXPECT_EQ(c.object->FindClassPropertyInfo(u"MeterFillDirection") != nullptr, c.hasDirectionRow);
        for (int32_t i = 0; i < c.object->GetPropertyTableSize(); ++i) {
            const CNObject::PROPERTYINFO* row = c.object->GetPropertyTableEntry(i);
            ASSERT_NE(row, nullptr);
            const std::u16string_view name(row->name);
            if (name == u"FillColor") {
                EXPECT_EQ(row->attributes, objects::PropAttr::kAllowEmpty);
            } else if (name == u"BorderWidth") {
                EXPECT_EQ(std::u16string_view(row->choices), u",1");
            }
            if (name == u"Points") {
                // Directly ahead of the common position rows.
                EXPECT_EQ(std::u16string_view(c.object->GetPropertyTableEntry(i + 1)->name), u"Top");
            }
        }
    }
    const CNObject::PROPERTYINFO* start = pie.shape->FindClassPropertyInfo(u"StartAngle");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(std::u16string_view(start->choices), u"360,-360");
    EXPECT_NE(polygon.shape->FindClassPropertyInfo(u"BorderJoin"), nullptr);
    EXPECT_EQ(rect.shape->FindClassPropertyInfo(u"Points"), nullptr);
}

TEST(MeterCommonRules, PenWidthFollowsTheSmallerZoomAndIsAtLeastOne) {
    struct Case {
        int32_t width;
        double zoomX, zoomY;
        int32_t expected;
    };
    const Case cases[] = {
        {3, 0.5, 0.5, 1}, {3, 1.5, 1.5, 4}, {1, 0.5, 0.5, 1}, {3, 2.0, 0.5, 1}, {2, 3.0, 2.5, 5}, {0, 1.0, 1.0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shapes::MeterPenWidth(c.width, c.zoomX, c.zoomY), c.expected)
            << c.width << " at " << c.zoomX << "/" << c.zoomY;
    }
}

TEST(MeterCommonRules, RatioIsOneForAnEmptyRangeAndNotClamped) {
    EXPECT_DOUBLE_EQ(shapes::MeterFillRatio(25, 0, 100), 0.25);
    EXPECT_DOUBLE_EQ(shapes::MeterFillRatio(150, 0, 100), 1.5);
    EXPECT_DOUBLE_EQ(shapes::MeterFillRatio(-10, 0, 100), -0.1);
    EXPECT_DOUBLE_EQ(shapes::MeterFillRatio(7, 5, 5), 1.0);
    EXPECT_DOUBLE_EQ(shapes::MeterFillRatio(5, 10, 0), 0.5);  // a reversed range
}

TEST(MeterCommonRules, FillRectangleGrowsFromTheStartingEdgeAndStaysInside) {
    const platform::Rect r{10, 20, 110, 120};
    struct Case {
        double ratio;
        int32_t direction;
        platform::Rect expected;
    };
    const Case cases[] = {
        {0.25, 0, {10, 95, 110, 120}},  {0.25, 1, {10, 20, 110, 45}},   {0.25, 2, {10, 20, 35, 120}},
        {0.25, 3, {85, 20, 110, 120}},  {0.25, 9, {10, 95, 110, 120}},  // other directions: bottom to top
        {1.5, 0, {10, 20, 110, 120}},   {-0.5, 0, {10, 120, 110, 120}}, {1.5, 2, {10, 20, 110, 120}},
        {-0.5, 3, {110, 20, 110, 120}}, {0.333, 1, {10, 20, 110, 53}},  // 53.3 truncated
    };
    for (const Case& c : cases) {
        const platform::Rect got = shapes::MeterFillRect(r, c.ratio, c.direction);
        EXPECT_EQ(got, c.expected) << c.ratio << " dir " << c.direction << ": " << got.left << "," << got.top << ","
                                   << got.right << "," << got.bottom;
    }
}

TEST(MeterCommonRules, BindingTheClassIdsSucceeds) { EXPECT_TRUE(shapes::BindMeterClasses()); }

}  // namespace
