// The field tables of the shape and meter style records: every field in record order with the
// property that carries it (null for the few no property carries), and the aliases by which the
// arc and the polyline serve their line properties from the shared fields.
#include "objects/style_records.h"

#include <array>

namespace {

using objects::StyleAlias;
using objects::StyleField;
using objects::StyleFieldRef;
using objects::StyleKind;
namespace Choices = objects::StyleChoices;

// One row: property, kind, choice list, and the member of a record of type R it reads.
#define STYLE_ROW(R, property, kind, choices, member)                                             \
    StyleField<R> {                                                                               \
        property, StyleKind::kind, choices, [](const R& r) -> StyleFieldRef { return &r.member; } \
    }

// The text part embedded as the member textPart.
#define TEXT_PART_ROWS(R)                                               \
    STYLE_ROW(R, u"Text", Text, nullptr, textPart.text),                \
        STYLE_ROW(R, u"TextColor", Color, nullptr, textPart.textColor), \
        STYLE_ROW(R, u"TextFont", Font, nullptr, textPart.font),        \
        STYLE_ROW(R, u"TextLineSpace", Integer, nullptr, textPart.lineSpace)

// The shapes' shared fields after the text part, with the shapes' 25 fill styles.
#define SHAPE_COMMON_ROWS(R)                                                                                     \
    STYLE_ROW(R, u"Border", Bool, nullptr, border), STYLE_ROW(R, u"BorderColor", Color, nullptr, borderColor),   \
        STYLE_ROW(R, u"BorderLine", Choice, Choices::kLineStyle, borderLine),                                    \
        STYLE_ROW(R, u"BorderWidth", Integer, nullptr, borderWidth), STYLE_ROW(R, u"Fill", Bool, nullptr, fill), \
        STYLE_ROW(R, u"FillColor", Color, nullptr, fillColor),                                                   \
        STYLE_ROW(R, u"FillStyle", FillStyle, Choices::kShapeFillStyle, fillStyle),                              \
        STYLE_ROW(R, u"FillColorPush", Color, nullptr, pushFillColor),                                           \
        STYLE_ROW(R, u"FillColorHover", Color, nullptr, hoverFillColor),                                         \
        STYLE_ROW(R, u"Alpha", Number, nullptr, alpha), STYLE_ROW(R, u"FillColorBack", Color, nullptr, backFillColor)

// The shared meter layout: the border, the text part, the fill, the range and the meter fill.
#define METER_LAYOUT_ROWS(R)                                                                                   \
    STYLE_ROW(R, u"Border", Bool, nullptr, border), STYLE_ROW(R, u"BorderColor", Color, nullptr, borderColor), \
        STYLE_ROW(R, u"BorderLine", Choice, Choices::kLineStyle, borderLine),                                  \
        STYLE_ROW(R, u"BorderWidth", Integer, nullptr, borderWidth), TEXT_PART_ROWS(R),                        \
        STYLE_ROW(R, u"Fill", Bool, nullptr, fill), STYLE_ROW(R, u"FillColor", Color, nullptr, fillColor),     \
        STYLE_ROW(R, u"FillStyle", FillStyle, Choices::kMeterFillStyle, fillStyle),                            \
        STYLE_ROW(R, u"Max", Number, nullptr, maximum), STYLE_ROW(R, u"Min", Number, nullptr, minimum),        \
        STYLE_ROW(R, u"Value", Number, nullptr, value),                                                        \
        STYLE_ROW(R, u"MeterFillDirection", Choice, Choices::kMeterFillDirection, meterFillDirection),         \
        STYLE_ROW(R, u"MeterFillColor", Color, nullptr, meterFillColor),                                       \
        STYLE_ROW(R, u"MeterFillStyle", FillStyle, Choices::kMeterFillStyle, meterFillStyle)

constexpr std::array<StyleField<LineShapeProperties>, 16> kLineFields{{
    STYLE_ROW(LineShapeProperties, u"LineColorPush", Color, nullptr, pushColor),
    STYLE_ROW(LineShapeProperties, u"LineColorHover", Color, nullptr, hoverColor),
    STYLE_ROW(LineShapeProperties, u"Border", Bool, nullptr, border),
    STYLE_ROW(LineShapeProperties, u"BorderColor", Color, nullptr, borderColor),
    STYLE_ROW(LineShapeProperties, u"BorderLine", Choice, Choices::kLineStyle, borderLine),
    STYLE_ROW(LineShapeProperties, u"BorderWidth", Integer, nullptr, borderWidth),
    STYLE_ROW(LineShapeProperties, u"Alpha", Number, nullptr, alpha),
    STYLE_ROW(LineShapeProperties, u"LineColor", Color, nullptr, lineColor),
    STYLE_ROW(LineShapeProperties, u"LineStyle", Choice, Choices::kLineStyle, lineStyle),
    STYLE_ROW(LineShapeProperties, u"LineWidth", Integer, nullptr, lineWidth),
    STYLE_ROW(LineShapeProperties, u"LineEndcap", Choice, Choices::kLineEndcap, startCap),
    STYLE_ROW(LineShapeProperties, u"LineEndcap2", Choice, Choices::kLineEndcap2, endCap),
    STYLE_ROW(LineShapeProperties, u"X1", Number, nullptr, x1),
    STYLE_ROW(LineShapeProperties, u"Y1", Number, nullptr, y1),
    STYLE_ROW(LineShapeProperties, u"X2", Number, nullptr, x2),
    STYLE_ROW(LineShapeProperties, u"Y2", Number, nullptr, y2),
}};

constexpr std::array<StyleField<RectShapeProperties>, 22> kRectFields{{
    TEXT_PART_ROWS(RectShapeProperties),
    SHAPE_COMMON_ROWS(RectShapeProperties),
    STYLE_ROW(RectShapeProperties, u"BorderRound", Integer, nullptr, cornerRadius),
    STYLE_ROW(RectShapeProperties, u"Angle", Number, nullptr, angle),
    STYLE_ROW(RectShapeProperties, u"RotateX", Number, nullptr, rotateX),
    STYLE_ROW(RectShapeProperties, u"RotateY", Number, nullptr, rotateY),
    STYLE_ROW(RectShapeProperties, u"TextCenterX", Number, nullptr, textCenterX),
    STYLE_ROW(RectShapeProperties, u"TextCenterY", Number, nullptr, textCenterY),
    STYLE_ROW(RectShapeProperties, u"TextClip", Bool, nullptr, textClip),
}};

constexpr std::array<StyleField<EllipseShapeProperties>, 24> kEllipseFields{{
    TEXT_PART_ROWS(EllipseShapeProperties),
    SHAPE_COMMON_ROWS(EllipseShapeProperties),
    STYLE_ROW(EllipseShapeProperties, nullptr, Integer, nullptr, figureKind),
    STYLE_ROW(EllipseShapeProperties, u"StartAngle", Integer, nullptr, startAngle),
    STYLE_ROW(EllipseShapeProperties, u"EndAngle", Integer, nullptr, endAngle),
    STYLE_ROW(EllipseShapeProperties, u"Angle", Number, nullptr, angle),
    STYLE_ROW(EllipseShapeProperties, u"RotateX", Number, nullptr, rotateX),
    STYLE_ROW(EllipseShapeProperties, u"RotateY", Number, nullptr, rotateY),
    STYLE_ROW(EllipseShapeProperties, u"TextCenterX", Number, nullptr, textCenterX),
    STYLE_ROW(EllipseShapeProperties, u"TextCenterY", Number, nullptr, textCenterY),
    STYLE_ROW(EllipseShapeProperties, u"TextClip", Bool, nullptr, textClip),
}};

// The poly record's text part is kept but served by neither class.
constexpr std::array<StyleField<PolyShapeProperties>, 22> kPolyFields{{
    STYLE_ROW(PolyShapeProperties, nullptr, Text, nullptr, textPart.text),
    STYLE_ROW(PolyShapeProperties, nullptr, Color, nullptr, textPart.textColor),
    STYLE_ROW(PolyShapeProperties, nullptr, Font, nullptr, textPart.font),
    STYLE_ROW(PolyShapeProperties, nullptr, Integer, nullptr, textPart.lineSpace),
    SHAPE_COMMON_ROWS(PolyShapeProperties),
    STYLE_ROW(PolyShapeProperties, u"LineEndcap", Choice, Choices::kLineEndcap, startCap),
    STYLE_ROW(PolyShapeProperties, u"LineEndcap2", Choice, Choices::kLineEndcap2, endCap),
    STYLE_ROW(PolyShapeProperties, u"BorderJoin", Choice, Choices::kJoin, join),
    STYLE_ROW(PolyShapeProperties, u"Angle", Number, nullptr, angle),
    STYLE_ROW(PolyShapeProperties, u"RotateX", Number, nullptr, rotateX),
    STYLE_ROW(PolyShapeProperties, u"RotateY", Number, nullptr, rotateY),
    STYLE_ROW(PolyShapeProperties, nullptr, Bool, nullptr, closed),
}};

constexpr std::array<StyleField<RectMeterProperties>, 21> kRectMeterFields{{
    TEXT_PART_ROWS(RectMeterProperties),
    STYLE_ROW(RectMeterProperties, u"Border", Bool, nullptr, border),
    STYLE_ROW(RectMeterProperties, u"BorderColor", Color, nullptr, borderColor),
    STYLE_ROW(RectMeterProperties, u"BorderLine", Choice, Choices::kLineStyle, borderLine),
    STYLE_ROW(RectMeterProperties, u"BorderWidth", Integer, nullptr, borderWidth),
    STYLE_ROW(RectMeterProperties, u"Fill", Bool, nullptr, fill),
    STYLE_ROW(RectMeterProperties, u"FillColor", Color, nullptr, fillColor),
    STYLE_ROW(RectMeterProperties, u"FillStyle", FillStyle, Choices::kMeterFillStyle, fillStyle),
    STYLE_ROW(RectMeterProperties, u"Max", Number, nullptr, maximum),
    STYLE_ROW(RectMeterProperties, u"Min", Number, nullptr, minimum),
    STYLE_ROW(RectMeterProperties, u"Value", Number, nullptr, value),
    STYLE_ROW(RectMeterProperties, u"Center", Bool, nullptr, center),
    STYLE_ROW(RectMeterProperties, u"CenterLine", Bool, nullptr, centerLine),
    STYLE_ROW(RectMeterProperties, u"CenterValue", Number, nullptr, centerValue),
    STYLE_ROW(RectMeterProperties, u"CenterLineColor", Color, nullptr, centerLineColor),
    STYLE_ROW(RectMeterProperties, u"MeterFillDirection", Choice, Choices::kMeterFillDirection, meterFillDirection),
    STYLE_ROW(RectMeterProperties, u"MeterFillColor", Color, nullptr, meterFillColor),
    STYLE_ROW(RectMeterProperties, u"MeterFillStyle", FillStyle, Choices::kMeterFillStyle, meterFillStyle),
}};

constexpr std::array<StyleField<EllipseMeterProperties>, 17> kEllipseMeterFields{{
    METER_LAYOUT_ROWS(EllipseMeterProperties),
}};

constexpr std::array<StyleField<PieMeterProperties>, 19> kPieMeterFields{{
    METER_LAYOUT_ROWS(PieMeterProperties),
    STYLE_ROW(PieMeterProperties, u"StartAngle", Integer, nullptr, startAngle),
    STYLE_ROW(PieMeterProperties, u"EndAngle", Integer, nullptr, endAngle),
}};

constexpr std::array<StyleField<PolygonMeterProperties>, 19> kPolygonMeterFields{{
    METER_LAYOUT_ROWS(PolygonMeterProperties),
    STYLE_ROW(PolygonMeterProperties, nullptr, Integer, nullptr, penEndCap),
    STYLE_ROW(PolygonMeterProperties, u"BorderJoin", PenJoin, nullptr, penJoin),
}};

// A table declared longer than its rows would hold rows without a field.
template <typename R, size_t N>
constexpr bool AllRowsSet(const std::array<StyleField<R>, N>& table) {
    for (const StyleField<R>& row : table)
        if (row.field == nullptr) return false;
    return true;
}
static_assert(AllRowsSet(kLineFields) && AllRowsSet(kRectFields) && AllRowsSet(kEllipseFields) &&
              AllRowsSet(kPolyFields) && AllRowsSet(kRectMeterFields) && AllRowsSet(kEllipseMeterFields) &&
              AllRowsSet(kPieMeterFields) && AllRowsSet(kPolygonMeterFields));

#undef METER_LAYOUT_ROWS
#undef SHAPE_COMMON_ROWS
#undef TEXT_PART_ROWS
#undef STYLE_ROW

// The arc draws a line with the ellipse's border and its push and hover fill colours.
constexpr std::array<StyleAlias, 5> kArcAliases{{
    {u"LineColor", u"BorderColor"},
    {u"LineStyle", u"BorderLine"},
    {u"LineWidth", u"BorderWidth"},
    {u"LineColorPush", u"FillColorPush"},
    {u"LineColorHover", u"FillColorHover"},
}};

// The same for the polyline, and its join under the line's name.
constexpr std::array<StyleAlias, 6> kPolylineAliases{{
    {u"LineColor", u"BorderColor"},
    {u"LineStyle", u"BorderLine"},
    {u"LineWidth", u"BorderWidth"},
    {u"LineColorPush", u"FillColorPush"},
    {u"LineColorHover", u"FillColorHover"},
    {u"LineJoin", u"BorderJoin"},
}};

}  // namespace

std::span<const StyleField<LineShapeProperties>> LineShapeProperties::Fields() { return kLineFields; }
std::span<const StyleField<RectShapeProperties>> RectShapeProperties::Fields() { return kRectFields; }
std::span<const StyleField<EllipseShapeProperties>> EllipseShapeProperties::Fields() { return kEllipseFields; }
std::span<const StyleAlias> EllipseShapeProperties::ArcAliases() { return kArcAliases; }
std::span<const StyleField<PolyShapeProperties>> PolyShapeProperties::Fields() { return kPolyFields; }
std::span<const StyleAlias> PolyShapeProperties::PolylineAliases() { return kPolylineAliases; }
std::span<const StyleField<RectMeterProperties>> RectMeterProperties::Fields() { return kRectMeterFields; }
std::span<const StyleField<EllipseMeterProperties>> EllipseMeterProperties::Fields() { return kEllipseMeterFields; }
std::span<const StyleField<PieMeterProperties>> PieMeterProperties::Fields() { return kPieMeterFields; }
std::span<const StyleField<PolygonMeterProperties>> PolygonMeterProperties::Fields() { return kPolygonMeterFields; }
