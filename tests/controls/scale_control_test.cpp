// The scale controls: their tables, properties by name in both classes, the marker texts, and
// both drawings rendered to an off-screen image and read back by pixels, including ranges and
// division counts that must neither divide by zero nor draw without bound.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../objects/objects_test_support.h"
#include "controls/scale_control.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "platform/device_context.h"
#include "util/global.h"
#include "util/number_format_ops.h"

namespace {

using objects_test::FakeView;
using platform::Rect;

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBarColor = 0x000000FF;    // "#FF0000"
constexpr uint32_t kMajorColor = 0x0000FF00;  // "#00FF00"
constexpr uint32_t kMinorColor = 0x00FF0000;  // "#0000FF"

CNValue Text(std::u16string_view text) {
    CNValue value;
    value.SetString(text);
    return value;
}

CNValue Number(double number) {
    CNValue value;
    value.SetNumber(number);
    return value;
}

std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

// Holds one scale of either class for a test and releases it.
template <typename T>
struct Held {
    Held() : scale(new T()) {}
    ~Held() { scale->Release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return scale; }
    T* scale;
};

std::string Get(CNPScaleControl* scale, std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
    CNValue value;
    if (!scale->GetPropertyByName(mode, name, value)) return "<none>";
    return Utf8(value.GetText(0));
}

void Set(CNPScaleControl* scale, std::u16string_view name, const CNValue& value) {
    ASSERT_TRUE(scale->SetPropertyByName(name, value)) << Utf8(platform::String(name));
}

// Lines in three plain colours, so that each marker kind can be told by its pixels.
void UsePlainColors(CNPScaleControl* scale) {
    Set(scale, u"BarLineColor", Text(u"#FF0000"));
    Set(scale, u"MajorMarkerColor", Text(u"#00FF00"));
    Set(scale, u"MinorMarkerColor", Text(u"#0000FF"));
    Set(scale, u"TextColor", Text(u"#000000"));
}

// True when any pixel of the area (right and bottom excluded) is not white.
bool HasInk(const platform::Image& image, const Rect& area) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (image.GetPixel(x, y) != kWhite) return true;
        }
    }
    return false;
}

// The length of the run of the colour down the column (horizontal) or along the row (vertical)
// from the start.
int32_t RunDown(const platform::Image& image, int32_t x, int32_t y, uint32_t color) {
    int32_t n = 0;
    while (image.GetPixel(x, y + n) == color) ++n;
    return n;
}
int32_t RunRight(const platform::Image& image, int32_t x, int32_t y, uint32_t color) {
    int32_t n = 0;
    while (image.GetPixel(x + n, y) == color) ++n;
    return n;
}

class ScaleDrawTest : public ::testing::Test {
protected:
    platform::GuiSession gui;
};

}  // namespace

TEST(ScaleTables, BothClassesCarryTheScaleRowsBetweenTheCommonOnes) {
    Held<CNPHScaleControl> h;
    Held<CNPVScaleControl> v;
    EXPECT_EQ(Utf8(h->GetClassName()), "HorizontalScale");
    EXPECT_EQ(Utf8(v->GetClassName()), "VerticalScale");
    ASSERT_EQ(h->GetPropertyTableSize(), 63);
    ASSERT_EQ(v->GetPropertyTableSize(), 63);
    // After the eleven Basic rows; the two tables differ only in their choice lists.
    const CNObject::PROPERTYINFO* ht = h->GetPropertyTable();
    const CNObject::PROPERTYINFO* vt = v->GetPropertyTable();
    EXPECT_EQ(std::u16string_view(ht[11].name), u"Value1");
    EXPECT_EQ(std::u16string_view(ht[33].name), u"TextPosition");
    EXPECT_EQ(std::u16string_view(ht[34].name), u"Top");
    for (int i = 11; i < 34; ++i) {
        EXPECT_EQ(std::u16string_view(ht[i].name), std::u16string_view(vt[i].name));
        EXPECT_EQ(ht[i].saved, 1u);
        EXPECT_EQ(ht[i].bindable, 1u);
        EXPECT_EQ(ht[i].attributes, 0u);
    }
    EXPECT_EQ(std::u16string_view(h->FindClassPropertyInfo(u"MarkerPosition")->choices), u"LOWER,CENTER,UPPER");
    EXPECT_EQ(std::u16string_view(v->FindClassPropertyInfo(u"MarkerPosition")->choices), u"LEFT,CENTER,RIGHT");
    EXPECT_EQ(std::u16string_view(h->FindClassPropertyInfo(u"TextPosition")->choices), u"LOWER,UPPER");
    EXPECT_EQ(std::u16string_view(v->FindClassPropertyInfo(u"TextPosition")->choices), u"LEFT,RIGHT");
    EXPECT_EQ(h->FindClassPropertyInfo(u"Orientation"), nullptr);

    Held<CNPScaleControl> base;
    EXPECT_EQ(Utf8(base->GetClassName()), "ScaleControl");
    EXPECT_EQ(base->GetPropertyTableSize(), static_cast<int32_t>(CNPScaleControl::kBasePropertyCount));
    ASSERT_NE(base->FindClassPropertyInfo(u"Orientation"), nullptr);
    EXPECT_EQ(std::u16string_view(base->FindClassPropertyInfo(u"MarkerPosition")->choices), u"POS1,POS2,POS3");
}

TEST(ScaleProperties, DefaultsOfBothClasses) {
    Held<CNPHScaleControl> h;
    Held<CNPVScaleControl> v;
    EXPECT_EQ(h->GetRecord().orientation, CNPScaleControl::kHorizontal);
    EXPECT_EQ(v->GetRecord().orientation, CNPScaleControl::kVertical);
    struct Case {
        std::u16string_view name;
        std::string horizontal;
        std::string vertical;
    };
    const std::string font = Utf8(CNFont().GetText());
    const Case cases[] = {
        {u"ShowBarLine", "T", "T"},
        {u"ShowMinorText", "T", "T"},
        {u"Value1", "0", "0"},
        {u"Value2", "100", "100"},
        {u"Decimal", "-1", "-1"},
        {u"MajorDivisions", "2", "2"},
        {u"MinorDivisions", "5", "5"},
        {u"BarLineWidth", "1", "1"},
        {u"MinorMarkerRatio", "0.7", "0.7"},
        {u"TextSpacing", "3", "3"},
        {u"MarkerPosition", "LOWER", "LEFT"},
        {u"TextPosition", "LOWER", "LEFT"},
        {u"Orientation", "", ""},
        {u"BarLineColor", "@BorderColor", "@BorderColor"},
        {u"MinorMarkerColor", "@BorderColor", "@BorderColor"},
        {u"TextColor", "@TextColor", "@TextColor"},
        {u"TextFont", font, font},
        {u"NumberFormat", "@NUMBER.1", "@NUMBER.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.name)));
        EXPECT_EQ(Get(h.scale, c.name), c.horizontal);
        EXPECT_EQ(Get(v.scale, c.name), c.vertical);
        EXPECT_EQ(Get(h.scale, c.name, CNPObject::kPropertyDefault), c.horizontal);
        EXPECT_EQ(Get(v.scale, c.name, CNPObject::kPropertyDefault), c.vertical);
    }
}

TEST(ScaleProperties, SetAndGetByNameInBothClasses) {
    struct Case {
        std::u16string_view name;
        CNValue value;
        std::string horizontal;  // read back as text
        std::string vertical;
    };
    const Case cases[] = {
        // Case is ignored; a text not in the class's list selects the first choice.
        {u"MarkerPosition", Text(u"upper"), "UPPER", "LEFT"},
        {u"MarkerPosition", Text(u"RIGHT"), "LOWER", "RIGHT"},
        {u"TextPosition", Text(u"UPPER"), "UPPER", "LEFT"},
        {u"TextPosition", Text(u"Right"), "LOWER", "RIGHT"},
        {u"Orientation", Text(u"VERTICAL"), "", ""},
        {u"ShowMajorMarker", Number(0), "F", "F"},
        {u"ShowMinorText", Text(u"0"), "F", "F"},
        {u"Value1", Number(-12.5), "-12.5", "-12.5"},
        {u"MinorMarkerRatio", Number(0.25), "0.25", "0.25"},
        {u"MajorDivisions", Number(3.9), "3", "3"},
        {u"MinorDivisions", Number(-2.7), "-2", "-2"},
        {u"TextSpacing", Number(2e9), "2000000000", "2000000000"},
        {u"BarLineWidth", Number(1e12), "0", "0"},  // out of the integer range
        {u"Decimal", Number(std::nan("")), "0", "0"},
        {u"MajorMarkerColor", Text(u"#102030"), "#102030", "#102030"},
        {u"TextColor", Text(u"@ValueColor"), "@ValueColor", "@ValueColor"},
        {u"TextFont", Text(u"Arial,-16,0,700,1,0,0,0,0"), "Arial,-16,0,700,1,0,0,0,0", "Arial,-16,0,700,1,0,0,0,0"},
        {u"NumberFormat", Text(u"@NUMBER.2"), "@NUMBER.2", "@NUMBER.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.name)) + " " + c.horizontal);
        Held<CNPHScaleControl> h;
        Held<CNPVScaleControl> v;
        Set(h.scale, c.name, c.value);
        Set(v.scale, c.name, c.value);
        EXPECT_EQ(Get(h.scale, c.name), c.horizontal);
        EXPECT_EQ(Get(v.scale, c.name), c.vertical);
    }
    // Setting Orientation in a registered class stores position 0, as the class has no such row.
    Held<CNPVScaleControl> v;
    Set(v.scale, u"Orientation", Text(u"VERTICAL"));
    EXPECT_EQ(v->GetRecord().orientation, CNPScaleControl::kHorizontal);
    // The font's measured width is forgotten with a new font.
    EXPECT_EQ(v->GetRecord().textFont.averageWidth, CNFont::kWidthNotMeasured);
    // A changed current value leaves the defaults alone.
    Set(v.scale, u"Value2", Number(5));
    EXPECT_EQ(Get(v.scale, u"Value2"), "5");
    EXPECT_EQ(Get(v.scale, u"Value2", CNPObject::kPropertyDefault), "100");
}

TEST(ScaleProperties, EveryNameIsTakenWithARepaintButOnlyKnownNamesAreRead) {
    FakeView view;
    Held<CNPHScaleControl> h;
    h->AttachToView(nullptr, &view, false);
    view.dirtyMarks.clear();
    EXPECT_TRUE(h->SetPropertyByName(u"NoSuchProperty", Number(1)));
    EXPECT_TRUE(h->SetPropertyByName(u"Left", Number(10)));  // a common name, through the base
    EXPECT_TRUE(h->SetPropertyByName(u"Value1", Number(3)));
    EXPECT_EQ(view.dirtyMarks.size(), 3u);
    CNValue value = Number(42);
    EXPECT_FALSE(h->GetPropertyByName(CNPObject::kPropertyCurrent, u"NoSuchProperty", value));
    EXPECT_EQ(value.GetNumber(0), 42);
    EXPECT_EQ(Get(h.scale, u"Left"), "10");
}

TEST(ScaleText, MarkerTextsFallBackToPlainNumbers) {
    struct Case {
        int32_t decimal;
        double value;
        std::string expected;
    };
    const Case cases[] = {
        {-1, 10.0, "10.000000"},
        {2, 10.0, "10.00"},
        {0, 2.5, "2"},
        {3, -0.0625, "-0.062"},
        {-5, std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        Held<CNPHScaleControl> h;
        Set(h.scale, u"Decimal", Number(c.decimal));
        EXPECT_EQ(Utf8(h->FormatMarkerText(c.value)), c.expected) << c.decimal << " " << c.value;
    }
    // With a view and its format table the named format writes the text.
    util::NumberFormatOps::NUMBERFORMATTABLE table;
    table.LoadNumberFormats(u"[@SCALE]\nFooter=u\n");
    FakeView view;
    view.numberFormats = &table;
    Held<CNPHScaleControl> h;
    h->AttachToView(nullptr, &view, false);
    Set(h.scale, u"Decimal", Number(2));
    Set(h.scale, u"NumberFormat", Text(u"@SCALE"));
    platform::String expected;
    table.FormatNumberByName(expected, u"@SCALE", util::NumberFormatOps::kQualityGood, false, 10.0,
                             util::NumberFormatOps::kStatusByQuality, 2);
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_EQ(Utf8(h->FormatMarkerText(10.0)), Utf8(expected));
}

TEST_F(ScaleDrawTest, HorizontalDefaultsPlaceMarkersTwentyPixelsApart) {
    Held<CNPHScaleControl> h;
    UsePlainColors(h.scale);
    Set(h.scale, u"Decimal", Number(0));  // short texts: "0", "10" ... "100"
    platform::Image image(300, 80, kWhite);
    const Rect rect{50, 20, 250, 40};
    {
        platform::DeviceContext dc(image);
        h->Draw(&dc, rect, 1.0, 1.0);
    }
    // Major markers across the whole thickness at x0, x0 + 100 and the closing one at x1 - 1.
    for (int32_t x : {50, 150, 249}) {
        EXPECT_EQ(RunDown(image, x, 20, kMajorColor), 20) << x;
    }
    // Minor markers hang 14 pixels from the top edge (m = 6) at every other 20 pixels.
    for (int32_t x : {70, 90, 110, 130, 170, 190, 210, 230}) {
        EXPECT_EQ(RunDown(image, x, 20, kMinorColor), 14) << x;
        EXPECT_EQ(image.GetPixel(x, 34), kWhite) << x;
    }
    // The bar line along the top edge between the markers, nothing right of the rectangle.
    EXPECT_EQ(image.GetPixel(60, 20), kBarColor);
    EXPECT_EQ(image.GetPixel(60, 21), kWhite);
    EXPECT_EQ(image.GetPixel(250, 20), kWhite);
    // Texts below the control with their tops at y1 + 3, none inside or above it.
    EXPECT_FALSE(HasInk(image, Rect{0, 0, 300, 20}));
    EXPECT_FALSE(HasInk(image, Rect{0, 40, 300, 43}));
    for (int32_t x : {50, 70, 150, 250}) {
        EXPECT_TRUE(HasInk(image, Rect{x - 4, 43, x + 4, 80})) << x;
    }
    EXPECT_FALSE(HasInk(image, Rect{275, 0, 300, 80}));
}

TEST_F(ScaleDrawTest, HorizontalOptionsMoveTextsAndMarkers) {
    struct Case {
        const char* what;
        std::u16string_view name;
        CNValue value;
    };
    // Each case changes one setting from the defaults above.
    const Case cases[] = {
        {"texts above", u"TextPosition", Text(u"UPPER")},
        {"majors only texts", u"ShowMinorText", Number(0)},
        {"centred markers", u"MarkerPosition", Text(u"CENTER")},
        {"upper markers", u"MarkerPosition", Text(u"UPPER")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Held<CNPHScaleControl> h;
        UsePlainColors(h.scale);
        Set(h.scale, u"Decimal", Number(0));
        Set(h.scale, c.name, c.value);
        platform::Image image(300, 80, kWhite);
        {
            platform::DeviceContext dc(image);
            h->Draw(&dc, Rect{50, 30, 250, 50}, 1.0, 1.0);
        }
        const std::string what = c.what;
        if (what == "texts above") {
            // Bottom-aligned at y0 - 3: nothing from there to the control, nothing below it.
            EXPECT_TRUE(HasInk(image, Rect{46, 0, 54, 27}));
            EXPECT_FALSE(HasInk(image, Rect{0, 27, 300, 30}));
            EXPECT_FALSE(HasInk(image, Rect{0, 51, 300, 80}));
        } else if (what == "majors only texts") {
            EXPECT_TRUE(HasInk(image, Rect{46, 53, 54, 80}));
            EXPECT_TRUE(HasInk(image, Rect{146, 53, 154, 80}));
            EXPECT_FALSE(HasInk(image, Rect{62, 50, 138, 80}));
        } else if (what == "centred markers") {
            // The bar at (y0 + y1) / 2, minors from y0 + 3 to y1 - 3.
            EXPECT_EQ(image.GetPixel(60, 40), kBarColor);
            EXPECT_EQ(image.GetPixel(70, 32), kWhite);
            EXPECT_EQ(RunDown(image, 70, 33, kMinorColor), 14);
        } else {
            // The bar along y1, minors standing on it from y0 + 6.
            EXPECT_EQ(image.GetPixel(60, 50), kBarColor);
            EXPECT_EQ(image.GetPixel(70, 35), kWhite);
            EXPECT_EQ(RunDown(image, 70, 36, kMinorColor), 14);
        }
    }
}

TEST_F(ScaleDrawTest, VerticalValuesRiseFromTheBottom) {
    Held<CNPVScaleControl> v;
    UsePlainColors(v.scale);
    Set(v.scale, u"Decimal", Number(0));
    platform::Image image(200, 260, kWhite);
    {
        platform::DeviceContext dc(image);
        v->Draw(&dc, Rect{100, 20, 120, 220}, 1.0, 1.0);
    }
    // Majors from x0 across the thickness at y1 (k = 0) and y1 - 100; the closing one at y0
    // runs from x1 toward x0, which is left out.
    EXPECT_EQ(RunRight(image, 100, 220, kMajorColor), 20);
    EXPECT_EQ(RunRight(image, 100, 120, kMajorColor), 20);
    EXPECT_EQ(RunRight(image, 101, 20, kMajorColor), 20);
    EXPECT_EQ(image.GetPixel(100, 20), kWhite);
    // Minors reach 14 pixels left from the right edge, every 20 pixels.
    for (int32_t y : {200, 180, 160, 140, 100, 80, 60, 40}) {
        EXPECT_EQ(image.GetPixel(105, y), kWhite) << y;
        EXPECT_EQ(RunRight(image, 106, y, kMinorColor), 14) << y;
    }
    // The bar line along x1.
    EXPECT_EQ(image.GetPixel(120, 30), kBarColor);
    // Texts left of the control, ending at x0 - 3 and centred on their markers.
    EXPECT_TRUE(HasInk(image, Rect{60, 112, 97, 128}));
    EXPECT_FALSE(HasInk(image, Rect{97, 0, 100, 260}));
    EXPECT_FALSE(HasInk(image, Rect{121, 0, 200, 260}));

    // Texts on the right start at x1 + 3.
    Set(v.scale, u"TextPosition", Text(u"RIGHT"));
    platform::Image right(200, 260, kWhite);
    {
        platform::DeviceContext dc(right);
        v->Draw(&dc, Rect{20, 20, 40, 220}, 1.0, 1.0);
    }
    EXPECT_TRUE(HasInk(right, Rect{43, 112, 80, 128}));
    EXPECT_FALSE(HasInk(right, Rect{41, 0, 43, 260}));
}

TEST_F(ScaleDrawTest, ZoomWidensPensWithFlatEnds) {
    Held<CNPHScaleControl> h;
    UsePlainColors(h.scale);
    Set(h.scale, u"ShowMajorText", Number(0));
    Set(h.scale, u"ShowMinorText", Number(0));
    Set(h.scale, u"MajorMarkerWidth", Number(2));
    platform::Image image(300, 80, kWhite);
    {
        platform::DeviceContext dc(image);
        // s = 1.5: major pens 3 pixels wide, centred on the marker column.
        h->Draw(&dc, Rect{50, 20, 250, 40}, 1.5, 2.0);
    }
    for (int32_t x : {149, 150, 151}) EXPECT_EQ(RunDown(image, x, 20, kMajorColor), 20) << x;
    EXPECT_NE(image.GetPixel(148, 30), kMajorColor);
    EXPECT_NE(image.GetPixel(152, 30), kMajorColor);
    // Flat ends: nothing of the marker above or below the rectangle.
    EXPECT_EQ(image.GetPixel(150, 19), kWhite);
    EXPECT_EQ(image.GetPixel(150, 40), kWhite);
}

TEST_F(ScaleDrawTest, ADisabledScaleGreysOnlyItsTexts) {
    const uint32_t grey = CQGlobal::GetSysColorByName(u"#Sys.GrayText");
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Held<CNPHScaleControl> h;
        UsePlainColors(h.scale);
        Set(h.scale, u"TextColor", Text(u"#FF0000"));
        Set(h.scale, u"Enabled", Number(enabled ? 1 : 0));
        platform::Image image(300, 80, kWhite);
        {
            platform::DeviceContext dc(image);
            h->Draw(&dc, Rect{50, 20, 250, 40}, 1.0, 1.0);
        }
        EXPECT_EQ(RunDown(image, 150, 20, kMajorColor), 20);
        EXPECT_EQ(RunDown(image, 70, 20, kMinorColor), 14);
        bool red = false, greyed = false;
        for (int32_t y = 43; y < 80; ++y) {
            for (int32_t x = 0; x < 300; ++x) {
                red = red || image.GetPixel(x, y) == kBarColor;
                greyed = greyed || image.GetPixel(x, y) == grey;
            }
        }
        EXPECT_EQ(red, enabled);
        EXPECT_EQ(greyed, !enabled);
    }
}

TEST_F(ScaleDrawTest, DegenerateRangesAndDivisionsStayBounded) {
    struct Case {
        const char* what;
        double major;
        double minor;
        double value1;
        double value2;
        int32_t positions;
    };
    const Case cases[] = {
        {"no major divisions count as one", 0, 5, 0, 100, 5},
        {"negative divisions", -5, -7, 0, 100, 1},
        {"minor divisions 1: majors only", 2, 1, 0, 100, 2},
        {"equal values", 2, 5, 50, 50, 10},
        {"reversed range", 2, 5, 100, 0, 10},
        {"huge majors", 2e9, 3, 0, 100, CNPScaleControl::kMaxPositions},
        {"huge product", 50000, 50000, 0, 100, CNPScaleControl::kMaxPositions},
        {"huge minors", 3, 2e9, 0, 100, 3 * (CNPScaleControl::kMaxPositions / 3)},
        {"infinite range", 2, 5, -1e308, 1e308, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Held<CNPHScaleControl> h;
        UsePlainColors(h.scale);
        Set(h.scale, u"ShowMinorText", Number(0));
        Set(h.scale, u"MajorDivisions", Number(c.major));
        Set(h.scale, u"MinorDivisions", Number(c.minor));
        Set(h.scale, u"Value1", Number(c.value1));
        Set(h.scale, u"Value2", Number(c.value2));
        EXPECT_EQ(h->GetPositionCount(), c.positions);
        if (c.positions >= CNPScaleControl::kMaxPositions / 3) Set(h.scale, u"ShowMajorText", Number(0));
        platform::Image image(300, 80, kWhite);
        {
            platform::DeviceContext dc(image);
            h->Draw(&dc, Rect{50, 20, 250, 40}, 1.0, 1.0);
        }
        // The closing major marker is always there; the first one too unless minor markers
        // closer than a pixel cover it.
        if (c.positions <= 200) {
            EXPECT_EQ(RunDown(image, 50, 20, kMajorColor), 20);
        }
        EXPECT_EQ(RunDown(image, 249, 20, kMajorColor), 20);
        const std::string what = c.what;
        if (what == "no major divisions count as one") {
            EXPECT_EQ(image.GetPixel(150, 30), kWhite);  // no middle major
            EXPECT_EQ(RunDown(image, 90, 20, kMinorColor), 14);
        }
        if (what == "minor divisions 1: majors only") {
            EXPECT_EQ(RunDown(image, 150, 20, kMajorColor), 20);
            EXPECT_FALSE(HasInk(image, Rect{51, 21, 149, 40}));
        }
    }
}

TEST_F(ScaleDrawTest, OddRectanglesZoomsAndWidthsDrawWithoutFault) {
    struct Case {
        const char* what;
        Rect rect;
        double zoomX;
        double zoomY;
        double width;
        double ratio;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"empty", Rect{10, 10, 10, 10}, 1, 1, 1, 0.7},
        {"inverted", Rect{200, 60, 20, 10}, 1, 1, 1, 0.7},
        {"zero zoom", Rect{10, 10, 200, 30}, 0, 0, 1, 0.7},
        {"nan zoom and ratio", Rect{10, 10, 200, 30}, nan, nan, 1, nan},
        {"huge pens", Rect{10, 10, 200, 30}, 1, 1, 2e9, -1e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int orientation = 0; orientation < 2; ++orientation) {
            platform::Image image(240, 80, kWhite);
            platform::DeviceContext dc(image);
            auto draw = [&](CNPScaleControl* scale) {
                for (auto name : {u"BarLineWidth", u"MajorMarkerWidth", u"MinorMarkerWidth", u"TextSpacing"}) {
                    Set(scale, name, Number(c.width));
                }
                Set(scale, u"MinorMarkerRatio", Number(c.ratio));
                Set(scale, u"MarkerPosition", Text(orientation ? u"CENTER" : u"UPPER"));
                scale->Draw(&dc, c.rect, c.zoomX, c.zoomY);
                scale->Draw(nullptr, c.rect, c.zoomX, c.zoomY);
            };
            if (orientation == 0) {
                Held<CNPHScaleControl> h;
                draw(h.scale);
            } else {
                Held<CNPVScaleControl> v;
                draw(v.scale);
            }
        }
    }
}

TEST(ScaleClasses, BothClassIdsMakeScales) {
    ASSERT_TRUE(controls::BindScaleControlClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    struct Case {
        const char16_t* id;
        int32_t orientation;
    };
    for (const Case& c : {Case{u"HorizontalScale", 0}, Case{u"VerticalScale", 1}}) {
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(c.id));
        ASSERT_NE(object, nullptr);
        auto* scale = dynamic_cast<CNPScaleControl*>(object);
        ASSERT_NE(scale, nullptr);
        EXPECT_EQ(object->GetClassName(), platform::String(c.id));
        EXPECT_EQ(scale->GetRecord().orientation, c.orientation);
        object->Release();
    }
    core::UnregisterObjectClasses();
    core::BindObjectClass(u"HorizontalScale", nullptr);
    core::BindObjectClass(u"VerticalScale", nullptr);
}
