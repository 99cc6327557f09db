// The static default style records: built and destroyed by explicit calls, read through the
// field tables, and following a theme switch through their links without being touched.
#include <gtest/gtest.h>

#include "objects/style_defaults.h"
#include "styles_test_support.h"
#include "support/scoped_theme_values.h"
#include "util/global.h"

namespace {

using objects::StyleDefaults;
using styles_test::Read;

class StyleDefaultsTest : public testing::Test {
protected:
    void TearDown() override { StyleDefaults::Destroy(); }
};

TEST_F(StyleDefaultsTest, BuildMakesEveryRecordOnceAndDestroyRemovesThem) {
    StyleDefaults::Destroy();
    EXPECT_FALSE(StyleDefaults::IsBuilt());
    EXPECT_EQ(StyleDefaults::Line(), nullptr);
    EXPECT_EQ(StyleDefaults::PolygonMeter(), nullptr);

    StyleDefaults::Build();
    ASSERT_TRUE(StyleDefaults::IsBuilt());
    const void* records[] = {StyleDefaults::Line(),     StyleDefaults::Rect(),        StyleDefaults::Ellipse(),
                             StyleDefaults::Poly(),     StyleDefaults::RectMeter(),   StyleDefaults::EllipseMeter(),
                             StyleDefaults::PieMeter(), StyleDefaults::PolygonMeter()};
    for (const void* record : records) EXPECT_NE(record, nullptr);

    // A second build keeps the records that are there.
    const RectShapeProperties* rect = StyleDefaults::Rect();
    StyleDefaults::Build();
    EXPECT_EQ(StyleDefaults::Rect(), rect);

    StyleDefaults::Destroy();
    EXPECT_FALSE(StyleDefaults::IsBuilt());
    EXPECT_EQ(StyleDefaults::Rect(), nullptr);
    StyleDefaults::Destroy();  // nothing to do
    StyleDefaults::Build();
    EXPECT_NE(StyleDefaults::Rect(), nullptr);
}

TEST_F(StyleDefaultsTest, DefaultsAnswerTheDefaultValues) {
    StyleDefaults::Build();
    const struct {
        const char* what;
        std::string value;
        const char* expected;
    } cases[] = {
        {"line Border", Read(LineShapeProperties::Fields(), *StyleDefaults::Line(), u"Border"), "false"},
        {"rect Border", Read(RectShapeProperties::Fields(), *StyleDefaults::Rect(), u"Border"), "true"},
        {"ellipse StartAngle", Read(EllipseShapeProperties::Fields(), *StyleDefaults::Ellipse(), u"StartAngle"), "45"},
        {"ellipse EndAngle", Read(EllipseShapeProperties::Fields(), *StyleDefaults::Ellipse(), u"EndAngle"), "0"},
        {"pie meter StartAngle", Read(PieMeterProperties::Fields(), *StyleDefaults::PieMeter(), u"StartAngle"), "-60"},
        {"pie meter EndAngle", Read(PieMeterProperties::Fields(), *StyleDefaults::PieMeter(), u"EndAngle"), "60"},
        {"line LineEndcap2", Read(LineShapeProperties::Fields(), *StyleDefaults::Line(), u"LineEndcap2"), "DEFAULT"},
        {"line LineEndcap", Read(LineShapeProperties::Fields(), *StyleDefaults::Line(), u"LineEndcap"), "FLAT"},
        {"polygon meter BorderJoin",
         Read(PolygonMeterProperties::Fields(), *StyleDefaults::PolygonMeter(), u"BorderJoin"), "ROUND"},
        {"ellipse meter Max", Read(EllipseMeterProperties::Fields(), *StyleDefaults::EllipseMeter(), u"Max"), "100"},
        {"rect meter CenterLineColor",
         Read(RectMeterProperties::Fields(), *StyleDefaults::RectMeter(), u"CenterLineColor"), "@BorderColor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value, c.expected);
    }
    EXPECT_EQ(StyleDefaults::Ellipse()->figureKind, EllipseShapeProperties::kEllipse);
    EXPECT_EQ(StyleDefaults::Poly()->closed, 1);
}

TEST_F(StyleDefaultsTest, LinkedDefaultsFollowTheTheme) {
    const testsupport::ScopedThemeValues keep{u"@TextColor",   u"@FormColor",      u"@ValueColor",
                                              u"@BorderColor", u"@MeterBackColor", u"@SelectColor"};
    CQGlobal& global = CQGlobal::Instance();
    global.LoadThemes(
        u"[StylesLight]\n@TextColor=#010203\n@FormColor=#111213\n@ValueColor=#212223\n"
        u"@BorderColor=#313233\n@MeterBackColor=#414243\n@SelectColor=#515253\n"
        u"[StylesDark]\n@TextColor=#A1A2A3\n@FormColor=#B1B2B3\n@ValueColor=#C1C2C3\n"
        u"@BorderColor=#D1D2D3\n@MeterBackColor=#E1E2E3\n@SelectColor=#F1F2F3",
        u"StylesLight");
    StyleDefaults::Build();
    const RectShapeProperties& rect = *StyleDefaults::Rect();
    const PolygonMeterProperties& meter = *StyleDefaults::PolygonMeter();
    const struct {
        const char* what;
        const CNThemeColor* color;
        uint32_t light;
        uint32_t dark;
    } cases[] = {
        {"line colour", &StyleDefaults::Line()->lineColor, 0x030201, 0xA3A2A1},
        {"rect text colour", &rect.textPart.textColor, 0x030201, 0xA3A2A1},
        {"rect fill colour", &rect.fillColor, 0x131211, 0xB3B2B1},
        {"rect back fill colour", &rect.backFillColor, 0x232221, 0xC3C2C1},
        {"meter border colour", &meter.borderColor, 0x333231, 0xD3D2D1},
        {"meter fill colour", &meter.fillColor, 0x434241, 0xE3E2E1},
        {"meter fill colour of the value", &meter.meterFillColor, 0x535251, 0xF3F2F1},
        {"rect meter centre line", &StyleDefaults::RectMeter()->centerLineColor, 0x333231, 0xD3D2D1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.color->GetColor(), c.light);
    }
    global.SelectTheme(u"StylesDark");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.color->GetColor(), c.dark);
    }
    // Unlinked colours stay as they are.
    EXPECT_EQ(rect.pushFillColor.GetColor(), CNThemeColor::kNoColor);
}

}  // namespace
