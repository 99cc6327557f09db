// The slider's classes, tables and value rules: what each orientation answers, how Value,
// FinalValue, Min and Max are set through the properties, and values computed from points.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "slider_test_support.h"

namespace {

using slider_test::SliderScene;
using slider_test::Utf8;

TEST(SliderClassesTest, OrientationClassesDifferOnlyInTheirFixedFields) {
    SliderScene<CNPHSliderControl> h(platform::Rect{0, 0, 100, 40});
    SliderScene<CNPVSliderControl> v(platform::Rect{0, 0, 40, 100});
    EXPECT_EQ(h.slider->GetClassName().ToUtf8(), "HorizontalSlider");
    EXPECT_EQ(v.slider->GetClassName().ToUtf8(), "VerticalSlider");
    EXPECT_EQ(h.Text(u"TrackerType"), "POINTBLOCK_UP");
    EXPECT_EQ(v.Text(u"TrackerType"), "POINTBLOCK_RIGHT");
    EXPECT_EQ(h.Text(u"TrackerPosition"), "LOWER");
    EXPECT_EQ(v.Text(u"TrackerPosition"), "LEFT");
    EXPECT_EQ(h.slider->GetSliderProperty().Orientation, 0);
    EXPECT_EQ(v.slider->GetSliderProperty().Orientation, 1);
    CNValue value;
    ASSERT_TRUE(v.slider->GetDefaultProperty(u"TrackerType", value));
    EXPECT_EQ(value.GetText(0).ToUtf8(), "POINTBLOCK_RIGHT");
    ASSERT_TRUE(v.slider->GetDefaultProperty(u"Divisions", value));
    EXPECT_EQ(value.GetNumber(0), 10);
    EXPECT_EQ(h.Text(u"SliderType"), "DISCRETE_NEAR");
    EXPECT_EQ(h.Text(u"MouseArea"), "ALL");

    // Tables: 65 rows each with no "Orientation"; the events end with the two value events.
    EXPECT_EQ(h.slider->GetPropertyTableSize(), 65);
    EXPECT_EQ(v.slider->GetPropertyTableSize(), 65);
    EXPECT_EQ(h.slider->FindPropertyInfo(u"Orientation"), nullptr);
    const CNObject::PROPERTYINFO* value2 = h.slider->FindPropertyInfo(u"Value");
    ASSERT_NE(value2, nullptr);
    EXPECT_EQ(value2->attributes, objects::PropAttr::kMainValue);
    ASSERT_EQ(h.slider->GetEventCount(), 22);
    EXPECT_EQ(Utf8(h.slider->GetEventName(20)), "OnValueChanged");
    EXPECT_EQ(Utf8(h.slider->GetEventName(21)), "OnFinalValueChanged");
    EXPECT_EQ(Utf8(h.slider->GetEventTable()[21].parameters), "value");
}

TEST(SliderClassesTest, BaseTableHasOrientationAndNeutralPositions) {
    SliderScene<CNPSliderControl> base(platform::Rect{0, 0, 100, 40});
    EXPECT_EQ(base.slider->GetClassName().ToUtf8(), "SliderControl");
    EXPECT_EQ(base.slider->GetPropertyTableSize(), 66);
    base.Set(u"Orientation", u"vertical");
    EXPECT_EQ(base.slider->GetSliderProperty().Orientation, 1);
    base.Set(u"TrackerPosition", u"POS3");
    EXPECT_EQ(base.Text(u"TrackerPosition"), "POS3");
}

struct PropertyCase {
    const char* title;
    const char16_t* name;
    double number;
    double value;       // Value afterwards
    double finalValue;  // FinalValue afterwards
    std::vector<std::string> notices;
};

TEST(SliderValuesTest, ValuePropertiesFollowTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PropertyCase cases[] = {
        {"value above Max is dropped", u"Value", 150, 30, 30, {"notice(Value)"}},
        {"value sets both, twin notice first", u"Value", 50, 50, 50, {"notice(FinalValue)", "notice(Value)"}},
        {"final value sets both", u"FinalValue", 40, 40, 40, {"notice(Value)", "notice(FinalValue)"}},
        {"Value2 sets both silently", u"Value2", 60, 60, 60, {"notice(Value2)"}},
        {"NaN value is dropped", u"Value", nan, 30, 30, {"notice(Value)"}},
        {"lower Max lowers both", u"Max", 20, 20, 20, {"notice(Value)", "notice(FinalValue)", "notice(Max)"}},
        {"higher Min raises both", u"Min", 45, 45, 45, {"notice(Value)", "notice(FinalValue)", "notice(Min)"}},
        {"NaN Max is dropped", u"Max", nan, 30, 30, {"notice(Max)"}},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.title);
        SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
        s.Set(u"Value", 30);
        s.notices.clear();
        s.engine.TakeCalls();
        s.view.dirtyMarks.clear();
        s.Set(c.name, c.number);
        EXPECT_EQ(s.Number(u"Value"), c.value);
        EXPECT_EQ(s.Number(u"FinalValue"), c.finalValue);
        EXPECT_EQ(s.notices, c.notices);
        EXPECT_TRUE(s.ValueEvents().empty());
        EXPECT_FALSE(s.view.dirtyMarks.empty());
        EXPECT_EQ(s.Number(u"Max"), std::u16string_view(c.name) == u"Max" && !std::isnan(c.number) ? c.number : 100);
    }
}

TEST(SliderValuesTest, OtherNamesAreStoredAndUnknownNamesAnswerTrue) {
    SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
    s.Set(u"Divisions", 0.0);
    EXPECT_EQ(s.Number(u"Divisions"), 1);
    s.Set(u"TrackerWidth1", 7.9);
    EXPECT_EQ(s.Number(u"TrackerWidth1"), 7);
    s.Set(u"SliderType", u"no such type");
    EXPECT_EQ(s.Text(u"SliderType"), "CONTINUOUS");
    s.Set(u"ShowTracker", 0.0);
    CNValue value;
    s.slider->GetProperty(u"ShowTracker", value);
    EXPECT_EQ(value.GetBool(0), 0);
    EXPECT_EQ(s.Text(u"TrackerColor"), "#404040");
    s.view.dirtyMarks.clear();
    EXPECT_TRUE(s.slider->SetPropertyByName(u"NoSuchProperty", CNValue(1.0)));
    EXPECT_EQ(s.view.dirtyMarks.size(), 1u);
    CNValue untouched(u"keep");
    // Names the slider does not read are left to the script's children and variables.
    EXPECT_FALSE(s.slider->GetPropertyByName(CNPObject::kPropertyCurrent, u"NoSuchProperty", untouched));
    EXPECT_EQ(untouched.GetText(0).ToUtf8(), "keep");
    EXPECT_FALSE(s.slider->GetPropertyByName(CNPObject::kPropertyCurrent, u"Value2", untouched));
    EXPECT_EQ(untouched.GetText(0).ToUtf8(), "keep");
}

struct PointCase {
    const char* title;
    int32_t sliderType;
    double min;
    double max;
    double value;  // the current Value (DISCRETE_NEXT steps from it)
    int32_t x;
    double expected;
};

TEST(SliderValuesTest, ValueFromPointByTypeAndRange) {
    const PointCase cases[] = {
        {"near: 34 gives 30", CNPSliderControl::kDiscreteNear, 0, 100, 0, 34, 30},
        {"near: ties go up", CNPSliderControl::kDiscreteNear, 0, 100, 0, 35, 40},
        {"continuous follows", CNPSliderControl::kContinuous, 0, 100, 0, 57, 57},
        {"continuous right edge", CNPSliderControl::kContinuous, 0, 100, 0, 100, 100},
        {"continuous clamps", CNPSliderControl::kContinuous, 0, 100, 0, 300, 100},
        {"next: one step up", CNPSliderControl::kDiscreteNext, 0, 100, 30, 90, 40},
        {"next: one step down", CNPSliderControl::kDiscreteNext, 0, 100, 30, 5, 20},
        {"next: within half a step stays", CNPSliderControl::kDiscreteNext, 0, 100, 30, 35, 30},
        {"Min equal to Max gives Max", CNPSliderControl::kContinuous, 50, 50, 50, 10, 50},
        {"reversed range, left is Min", CNPSliderControl::kContinuous, 100, 0, 50, 0, 100},
        {"reversed range, right is Max", CNPSliderControl::kContinuous, 100, 0, 50, 75, 25},
        {"reversed range snaps", CNPSliderControl::kDiscreteNear, 100, 0, 50, 34, 70},
        {"reversed range steps toward the pointer", CNPSliderControl::kDiscreteNext, 100, 0, 50, 90, 40},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.title);
        SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
        s.Set(u"SliderType", c.sliderType == 0   ? u"CONTINUOUS"
                             : c.sliderType == 1 ? u"DISCRETE_NEXT"
                                                 : u"DISCRETE_NEAR");
        // Min first to the larger bound, so that a reversed range keeps its values.
        s.Set(u"Max", std::max(c.min, c.max));
        s.Set(u"Min", c.min);
        s.Set(u"Max", c.max);
        s.Set(u"Value", c.value);
        ASSERT_EQ(s.Number(u"Value"), c.value);
        EXPECT_DOUBLE_EQ(s.slider->ValueFromPoint(c.x, 20), c.expected);
    }
}

TEST(SliderValuesTest, VerticalSliderRisesUpward) {
    SliderScene<CNPVSliderControl> s(platform::Rect{0, 0, 40, 100});
    s.Set(u"SliderType", u"CONTINUOUS");
    EXPECT_EQ(s.slider->ValueFromPoint(20, 100), 0);
    EXPECT_EQ(s.slider->ValueFromPoint(20, 0), 100);
    EXPECT_EQ(s.slider->ValueFromPoint(20, 75), 25);
}

TEST(SliderValuesTest, SetValueClampsAndFiresOnChangesOnly) {
    SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
    s.slider->SetValue(250, false);
    EXPECT_EQ(s.Number(u"Value"), 100);
    EXPECT_EQ(s.ValueEvents(), (std::vector<std::string>{"S.OnValueChanged(100)"}));
    EXPECT_EQ(s.notices, (std::vector<std::string>{"notice(Value)"}));
    s.notices.clear();
    s.slider->SetValue(100, true);
    EXPECT_EQ(s.ValueEvents(), (std::vector<std::string>{"S.OnFinalValueChanged(100,0)"}));
    EXPECT_EQ(s.notices, (std::vector<std::string>{"notice(FinalValue)"}));
    s.slider->SetValue(std::numeric_limits<double>::quiet_NaN(), true);
    EXPECT_EQ(s.Number(u"Value"), 100);
    EXPECT_TRUE(s.ValueEvents().empty());

    // A handler that sets the value back leaves no change notice.
    s.notices.clear();
    s.engine.OnEvent("S.OnValueChanged", [&](CNObject*, CNValue::ArgumentList&) {
        s.slider->SetPropertyByName(u"Value2", CNValue(100.0));
    });
    s.slider->SetValue(10, false);
    EXPECT_EQ(s.Number(u"Value"), 100);
    EXPECT_TRUE(s.notices.empty());
}

}  // namespace
