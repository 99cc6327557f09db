// Style records of the shapes and meters: every record's fields in order with the property
// that carries each and its default as read, the theme links of the defaults, and the reading
// rules that are easy to get wrong (fill styles, end caps, the polygon meter's join, aliases).
#include <gtest/gtest.h>

#include "objects/style_records.h"
#include "styles_test_support.h"
#include "util/global.h"

namespace {

using platform::String;
using styles_test::ExpectFields;
using styles_test::kDefaultFont;
using styles_test::Read;
using styles_test::Row;

// The text part as the rectangle, ellipse and rectangle meter serve it.
const std::vector<Row> kTextRows = {
    {"text", "Text", ""},
    {"text colour", "TextColor", "@TextColor"},
    {"font", "TextFont", kDefaultFont},
    {"line spacing", "TextLineSpace", "0"},
};

// The eleven shared shape fields after the text part.
const std::vector<Row> kShapeCommonRows = {
    {"border on", "Border", "true"},
    {"border colour", "BorderColor", "@TextColor"},
    {"border line style", "BorderLine", "SOLID"},
    {"border width", "BorderWidth", "1"},
    {"fill on", "Fill", "true"},
    {"fill colour", "FillColor", "@FormColor"},
    {"fill style", "FillStyle", "SOLID"},
    {"push fill colour", "FillColorPush", ""},
    {"hover fill colour", "FillColorHover", ""},
    {"alpha", "Alpha", "1"},
    {"back fill colour", "FillColorBack", "@ValueColor"},
};

// The shared meter layout: border first, then the text part.
const std::vector<Row> kMeterLayoutRows = {
    {"border on", "Border", "true"},
    {"border colour", "BorderColor", "@BorderColor"},
    {"border line style", "BorderLine", "SOLID"},
    {"border width", "BorderWidth", "1"},
    {"text", "Text", ""},
    {"text colour", "TextColor", "@TextColor"},
    {"font", "TextFont", kDefaultFont},
    {"line spacing", "TextLineSpace", "0"},
    {"fill on", "Fill", "true"},
    {"fill colour", "FillColor", "@MeterBackColor"},
    {"fill style", "FillStyle", "SOLID"},
    {"maximum", "Max", "100"},
    {"minimum", "Min", "0"},
    {"value", "Value", "0"},
    {"meter fill direction", "MeterFillDirection", "BOTTOM_TO_TOP"},
    {"meter fill colour", "MeterFillColor", "@SelectColor"},
    {"meter fill style", "MeterFillStyle", "SOLID"},
};

std::vector<Row> Join(std::initializer_list<std::vector<Row>> parts) {
    std::vector<Row> rows;
    for (const std::vector<Row>& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

TEST(StyleRecordDefaults, Line) {
    ExpectFields(LineShapeProperties::Fields(), LineShapeProperties(),
                 {
                     {"push colour", "LineColorPush", ""},
                     {"hover colour", "LineColorHover", ""},
                     {"border on", "Border", "false"},
                     {"border colour", "BorderColor", "@TextColor"},
                     {"border line style", "BorderLine", "SOLID"},
                     {"border width", "BorderWidth", "1"},
                     {"alpha", "Alpha", "1"},
                     {"line colour", "LineColor", "@TextColor"},
                     {"line style", "LineStyle", "SOLID"},
                     {"line width", "LineWidth", "1"},
                     {"start cap", "LineEndcap", "FLAT"},
                     {"end cap", "LineEndcap2", "DEFAULT"},
                     {"x1", "X1", "0"},
                     {"y1", "Y1", "0"},
                     {"x2", "X2", "0"},
                     {"y2", "Y2", "0"},
                 });
    const LineShapeProperties line;
    EXPECT_EQ(line.endCap, 8);
    EXPECT_EQ(line.startCap, 0);
}

TEST(StyleRecordDefaults, Rectangle) {
    ExpectFields(RectShapeProperties::Fields(), RectShapeProperties(),
                 Join({kTextRows,
                       kShapeCommonRows,
                       {
                           {"corner radius", "BorderRound", "0"},
                           {"angle", "Angle", "0"},
                           {"rotation x", "RotateX", "0"},
                           {"rotation y", "RotateY", "0"},
                           {"text centre x", "TextCenterX", "0.5"},
                           {"text centre y", "TextCenterY", "0.5"},
                           {"clip text", "TextClip", "true"},
                       }}));
}

TEST(StyleRecordDefaults, Ellipse) {
    const EllipseShapeProperties ellipse;
    ExpectFields(EllipseShapeProperties::Fields(), ellipse,
                 Join({kTextRows,
                       kShapeCommonRows,
                       {
                           {"figure kind", "-", "0"},
                           {"start angle", "StartAngle", "45"},
                           {"end angle", "EndAngle", "0"},
                           {"angle", "Angle", "0"},
                           {"rotation x", "RotateX", "0"},
                           {"rotation y", "RotateY", "0"},
                           {"text centre x", "TextCenterX", "0.5"},
                           {"text centre y", "TextCenterY", "0.5"},
                           {"clip text", "TextClip", "true"},
                       }}));
    EXPECT_EQ(ellipse.figureKind, EllipseShapeProperties::kEllipse);
}

TEST(StyleRecordDefaults, PolyServesNoTextPart) {
    const PolyShapeProperties poly;
    ExpectFields(PolyShapeProperties::Fields(), poly,
                 Join({{
                           {"text", "-", ""},
                           {"text colour", "-", "@TextColor"},
                           {"font", "-", kDefaultFont},
                           {"line spacing", "-", "0"},
                       },
                       kShapeCommonRows,
                       {
                           {"start cap", "LineEndcap", "FLAT"},
                           {"end cap", "LineEndcap2", "DEFAULT"},
                           {"join", "BorderJoin", "ROUND"},
                           {"angle", "Angle", "0"},
                           {"rotation x", "RotateX", "0"},
                           {"rotation y", "RotateY", "0"},
                           {"closed", "-", "true"},
                       }}));
    // The text part's names are not served, though the fields exist.
    EXPECT_EQ(Read(PolyShapeProperties::Fields(), poly, u"Text"), "<none>");
    EXPECT_EQ(Read(PolyShapeProperties::Fields(), poly, u"TextColor"), "<none>");
}

TEST(StyleRecordDefaults, RectangleMeter) {
    ExpectFields(RectMeterProperties::Fields(), RectMeterProperties(),
                 Join({kTextRows,
                       {
                           {"border on", "Border", "true"},
                           {"border colour", "BorderColor", "@BorderColor"},
                           {"border line style", "BorderLine", "SOLID"},
                           {"border width", "BorderWidth", "1"},
                           {"fill on", "Fill", "true"},
                           {"fill colour", "FillColor", "@MeterBackColor"},
                           {"fill style", "FillStyle", "SOLID"},
                           {"maximum", "Max", "100"},
                           {"minimum", "Min", "0"},
                           {"value", "Value", "0"},
                           {"centre on", "Center", "false"},
                           {"centre line on", "CenterLine", "false"},
                           {"centre value", "CenterValue", "0"},
                           {"centre line colour", "CenterLineColor", "@BorderColor"},
                           {"meter fill direction", "MeterFillDirection", "BOTTOM_TO_TOP"},
                           {"meter fill colour", "MeterFillColor", "@SelectColor"},
                           {"meter fill style", "MeterFillStyle", "SOLID"},
                       }}));
}

TEST(StyleRecordDefaults, EllipsePieAndPolygonMeters) {
    ExpectFields(EllipseMeterProperties::Fields(), EllipseMeterProperties(), kMeterLayoutRows);
    ExpectFields(PieMeterProperties::Fields(), PieMeterProperties(),
                 Join({kMeterLayoutRows,
                       {
                           {"start angle", "StartAngle", "-60"},
                           {"end angle", "EndAngle", "60"},
                       }}));
    const PolygonMeterProperties polygon;
    ExpectFields(PolygonMeterProperties::Fields(), polygon,
                 Join({kMeterLayoutRows,
                       {
                           {"pen end cap", "-", "512"},
                           {"pen join", "BorderJoin", "ROUND"},
                       }}));
    EXPECT_EQ(polygon.penEndCap, 0x200);
    EXPECT_EQ(polygon.penJoin, 0);
}

TEST(StyleRecordDefaults, ThemeColoursAreLinksWithoutFixedColour) {
    const RectMeterProperties meter;
    const CNThemeColor* linked[] = {&meter.textPart.textColor, &meter.borderColor, &meter.fillColor,
                                    &meter.centerLineColor, &meter.meterFillColor};
    for (const CNThemeColor* color : linked) {
        SCOPED_TRACE(color->GetText().ToUtf8());
        EXPECT_TRUE(color->IsLinked());
        EXPECT_EQ(color->GetLink(), CQGlobal::Instance().GetThemeColor(color->GetText()));
    }
    const RectShapeProperties rect;
    EXPECT_FALSE(rect.pushFillColor.IsLinked());
    EXPECT_EQ(rect.pushFillColor.GetColor(), CNThemeColor::kNoColor);
    EXPECT_FALSE(rect.hoverFillColor.IsLinked());
    // Two records of one type share the theme's holder.
    EXPECT_EQ(RectShapeProperties().fillColor.GetLink(), rect.fillColor.GetLink());
}

TEST(StyleRecordDefaults, BorderIsOffOnlyForTheLine) {
    EXPECT_EQ(LineShapeProperties().border, 0);
    EXPECT_EQ(RectShapeProperties().border, 1);
    EXPECT_EQ(EllipseShapeProperties().border, 1);
    EXPECT_EQ(PolyShapeProperties().border, 1);
    EXPECT_EQ(RectMeterProperties().border, 1);
    EXPECT_EQ(EllipseMeterProperties().border, 1);
    EXPECT_EQ(PieMeterProperties().border, 1);
    EXPECT_EQ(PolygonMeterProperties().border, 1);
}

TEST(StyleRecordReading, FillStyleIsSolidWhileNotPatterned) {
    const struct {
        int32_t patterned;
        int32_t pattern;
        const char16_t* shape;  // over the shapes' 25 words
        const char16_t* meter;  // over the meters' 7 words
    } cases[] = {
        {0, 0, u"SOLID", u"SOLID"},
        {0, 5, u"SOLID", u"SOLID"},  // the index is ignored while not patterned
        {0, 99, u"SOLID", u"SOLID"},
        {1, 0, u"HORIZONTAL", u"HORIZONTAL"},
        {2, 5, u"DIAGONAL CROSS", u"DIAGONAL CROSS"},  // the meters mark a hatch with 2
        {1, 6, u"GD_HORIZONTAL1", u""},
        {1, 23, u"GD_CENTER2", u""},
        {1, 24, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.patterned << "," << c.pattern);
        const objects::FillStyleValue style{c.patterned, c.pattern};
        EXPECT_EQ(style.GetText(objects::StyleChoices::kShapeFillStyle), String(c.shape));
        EXPECT_EQ(style.GetText(objects::StyleChoices::kMeterFillStyle), String(c.meter));
    }
    RectShapeProperties rect;
    rect.fillStyle = {0, 3};
    EXPECT_EQ(Read(RectShapeProperties::Fields(), rect, u"FillStyle"), "SOLID");
    rect.fillStyle = {1, 3};
    EXPECT_EQ(Read(RectShapeProperties::Fields(), rect, u"FillStyle"), "BACKWARD DIAGONAL");
}

TEST(StyleRecordReading, EndCapListsDifferByDefault) {
    // "DEFAULT" is the ninth choice of LineEndcap2 only.
    EXPECT_EQ(CQGlobal::GetCommaListItem(objects::StyleChoices::kLineEndcap2, objects::kEndcapDefault),
              String(u"DEFAULT"));
    EXPECT_TRUE(CQGlobal::GetCommaListItem(objects::StyleChoices::kLineEndcap, objects::kEndcapDefault).IsEmpty());
    const PolyShapeProperties poly;
    EXPECT_EQ(Read(PolyShapeProperties::Fields(), poly, u"LineEndcap"), "FLAT");
    EXPECT_EQ(Read(PolyShapeProperties::Fields(), poly, u"LineEndcap2"), "DEFAULT");
}

TEST(StyleRecordReading, PolygonMeterJoinReadsPenConstants) {
    const struct {
        int32_t join;
        const char* text;
        int32_t penStyle;  // with border line 2 (DOT)
    } cases[] = {
        {objects::PenJoin::kRound, "ROUND", 0x10000 | 0x200 | 2},
        {objects::PenJoin::kBevel, "BEVEL", 0x10000 | 0x200 | 0x1000 | 2},
        {objects::PenJoin::kMiter, "MITER", 0x10000 | 0x200 | 0x2000 | 2},
        {1, "ROUND", 0x10000 | 0x200 | 1 | 2},  // not a join constant: read as the round join
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PolygonMeterProperties meter;
        meter.penJoin = c.join;
        meter.borderLine = 2;
        EXPECT_EQ(Read(PolygonMeterProperties::Fields(), meter, u"BorderJoin"), c.text);
        EXPECT_EQ(meter.BorderPenStyle(), c.penStyle);
    }
    // The polygon's and polyline's join is a choice index instead.
    PolyShapeProperties poly;
    poly.join = 2;
    EXPECT_EQ(Read(PolyShapeProperties::Fields(), poly, u"BorderJoin"), "BEVEL");
}

TEST(StyleRecordReading, ArcAndPolylineServeLinePropertiesFromSharedFields) {
    EllipseShapeProperties arc;
    arc.borderColor = CNThemeColor(0x00302010);
    arc.borderLine = 3;
    arc.borderWidth = 4;
    arc.pushFillColor = CNThemeColor(0x00000001);
    const struct {
        const char16_t* name;
        const char* value;
    } arcCases[] = {
        {u"LineColor", "#102030"}, {u"LineStyle", "DASHDOT"}, {u"LineWidth", "4"},     {u"LineColorPush", "#010000"},
        {u"LineColorHover", ""},   {u"Fill", "true"},         {u"LineJoin", "<none>"},
    };
    for (const auto& c : arcCases) {
        SCOPED_TRACE(String(c.name).ToUtf8());
        const std::u16string_view name = objects::ResolveStyleAlias(EllipseShapeProperties::ArcAliases(), c.name);
        EXPECT_EQ(Read(EllipseShapeProperties::Fields(), arc, name), c.value);
    }

    PolyShapeProperties polyline;
    polyline.closed = 0;
    polyline.join = 1;
    const struct {
        const char16_t* name;
        const char* value;
    } polylineCases[] = {
        {u"LineColor", "@TextColor"}, {u"LineStyle", "SOLID"}, {u"LineWidth", "1"},
        {u"LineJoin", "MITER"},       {u"Alpha", "1"},         {u"LineEndcap2", "DEFAULT"},
    };
    for (const auto& c : polylineCases) {
        SCOPED_TRACE(String(c.name).ToUtf8());
        const std::u16string_view name = objects::ResolveStyleAlias(PolyShapeProperties::PolylineAliases(), c.name);
        EXPECT_EQ(Read(PolyShapeProperties::Fields(), polyline, name), c.value);
    }
}

TEST(StyleRecordReading, UnknownNamesAreNotCarried) {
    const RectShapeProperties rect;
    CNValue value(u"untouched");
    EXPECT_FALSE(objects::GetStyleProperty(RectShapeProperties::Fields(), rect, u"fillcolor", value));
    EXPECT_FALSE(objects::GetStyleProperty(RectShapeProperties::Fields(), rect, u"", value));
    EXPECT_EQ(value.GetText(0), String(u"untouched"));
}

TEST(PolygonMeterPoints, OwnsItsPointsAndFindsNoName) {
    objects::PolygonMeterPoints points;
    EXPECT_EQ(points.GetCount(), 0);
    EXPECT_EQ(points.GetGrowBy(), 10);
    EXPECT_EQ(points.IndexOfName(u"0"), -1);
    for (int i = 0; i < 12; ++i) ASSERT_EQ(points.Add(new CNPoint{i * 1.5, -i * 1.0}), 1);
    EXPECT_EQ(points.GetCount(), 12);
    EXPECT_DOUBLE_EQ(points[11]->x, 16.5);
    EXPECT_DOUBLE_EQ(points[11]->y, -11.0);
    // Even with points, no point has a name.
    EXPECT_EQ(points.IndexOfName(u"0"), -1);
    EXPECT_EQ(points.IndexOfName(u""), -1);
    EXPECT_EQ(points.DeleteAt(0, 12), 1);
    EXPECT_EQ(points.GetCount(), 0);
}

}  // namespace
