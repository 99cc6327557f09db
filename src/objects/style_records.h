// The style records of the drawable shapes and of the four meters: one plain record per object
// with everything that describes its look, each built with its defaults by its constructor and
// its theme colours linked at that moment; and the point list of the polygon meter.
// Not here: the shape and meter classes, their drawing, getters and setters; the static default
// instances (style_defaults.h).
#pragma once

#include <cstdint>
#include <span>

#include "base/object_arrays.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/string.h"

// The text part that several records begin with or embed.
struct ShapeTextProperties {
    platform::String text;                                       // "Text"
    CNThemeColor textColor = objects::ThemeLink(u"@TextColor");  // "TextColor"
    CNFont font;                                                 // "TextFont"
    int32_t lineSpace = 0;                                       // "TextLineSpace"
};

// CNPLine's record. It holds neither font nor text.
struct LineShapeProperties {
    static std::span<const objects::StyleField<LineShapeProperties>> Fields();

    CNThemeColor pushColor{CNThemeColor::kNoColor};                // "LineColorPush"
    CNThemeColor hoverColor{CNThemeColor::kNoColor};               // "LineColorHover"
    int32_t border = 0;                                            // "Border"
    CNThemeColor borderColor = objects::ThemeLink(u"@TextColor");  // "BorderColor"
    int32_t borderLine = 0;                                        // "BorderLine"
    int32_t borderWidth = 1;                                       // "BorderWidth"
    double alpha = 1.0;                                            // "Alpha"
    CNThemeColor lineColor = objects::ThemeLink(u"@TextColor");    // "LineColor"
    int32_t lineStyle = 0;                                         // "LineStyle", "SOLID"
    int32_t lineWidth = 1;                                         // "LineWidth"
    int32_t startCap = 0;                                          // "LineEndcap", "FLAT"
    int32_t endCap = objects::kEndcapDefault;                      // "LineEndcap2", "DEFAULT"
    double x1 = 0.0;                                               // "X1"
    double y1 = 0.0;                                               // "Y1"
    double x2 = 0.0;                                               // "X2"
    double y2 = 0.0;                                               // "Y2"
};

namespace objects {

// The first twelve fields that the rectangle, ellipse and poly records share.
struct ShapeStyleCommon {
    ShapeTextProperties textPart;                                     // "Text" ... "TextLineSpace"
    int32_t border = 1;                                               // "Border"
    CNThemeColor borderColor = objects::ThemeLink(u"@TextColor");     // "BorderColor"
    int32_t borderLine = 0;                                           // "BorderLine"
    int32_t borderWidth = 1;                                          // "BorderWidth"
    int32_t fill = 1;                                                 // "Fill"
    CNThemeColor fillColor = objects::ThemeLink(u"@FormColor");       // "FillColor"
    FillStyleValue fillStyle;                                         // "FillStyle", "SOLID"
    CNThemeColor pushFillColor{CNThemeColor::kNoColor};               // "FillColorPush"
    CNThemeColor hoverFillColor{CNThemeColor::kNoColor};              // "FillColorHover"
    double alpha = 1.0;                                               // "Alpha"
    CNThemeColor backFillColor = objects::ThemeLink(u"@ValueColor");  // "FillColorBack"
};

// The layout the ellipse, pie and polygon meters share: the border first, then the text part.
struct MeterStyleLayout {
    int32_t border = 1;                                                 // "Border"
    CNThemeColor borderColor = objects::ThemeLink(u"@BorderColor");     // "BorderColor"
    int32_t borderLine = 0;                                             // "BorderLine"
    int32_t borderWidth = 1;                                            // "BorderWidth"
    ShapeTextProperties textPart;                                       // "Text" ... "TextLineSpace"
    int32_t fill = 1;                                                   // "Fill"
    CNThemeColor fillColor = objects::ThemeLink(u"@MeterBackColor");    // "FillColor"
    FillStyleValue fillStyle;                                           // "FillStyle"
    double maximum = 100.0;                                             // "Max"
    double minimum = 0.0;                                               // "Min"
    double value = 0.0;                                                 // "Value"
    int32_t meterFillDirection = 0;                                     // "MeterFillDirection", "BOTTOM_TO_TOP"
    CNThemeColor meterFillColor = objects::ThemeLink(u"@SelectColor");  // "MeterFillColor"
    FillStyleValue meterFillStyle;                                      // "MeterFillStyle"
};

}  // namespace objects

// CNPRect's record.
struct RectShapeProperties : objects::ShapeStyleCommon {
    RectShapeProperties() = default;

    static std::span<const objects::StyleField<RectShapeProperties>> Fields();

    int32_t cornerRadius = 0;  // "BorderRound"
    double angle = 0.0;        // "Angle"
    double rotateX = 0.0;      // "RotateX"
    double rotateY = 0.0;      // "RotateY"
    double textCenterX = 0.5;  // "TextCenterX"
    double textCenterY = 0.5;  // "TextCenterY"
    int32_t textClip = 1;      // "TextClip"
};

// The record of CNPEllipse, CNPPie and CNPArc.
struct EllipseShapeProperties : objects::ShapeStyleCommon {
    static constexpr int32_t kEllipse = 0;
    static constexpr int32_t kArc = 1;
    static constexpr int32_t kPie = 2;

    EllipseShapeProperties() = default;

    // The ellipse's and pie's fields; the arc serves some of them under ArcAliases' names.
    static std::span<const objects::StyleField<EllipseShapeProperties>> Fields();
    // "LineColor" and the other line names of the arc, each to the field it is kept in.
    static std::span<const objects::StyleAlias> ArcAliases();

    int32_t figureKind = kEllipse;  // no property
    int32_t startAngle = 45;        // "StartAngle"
    int32_t endAngle = 0;           // "EndAngle"
    double angle = 0.0;             // "Angle"
    double rotateX = 0.0;           // "RotateX"
    double rotateY = 0.0;           // "RotateY"
    double textCenterX = 0.5;       // "TextCenterX"
    double textCenterY = 0.5;       // "TextCenterY"
    int32_t textClip = 1;           // "TextClip"
};

// The record of CNPPolygon and CNPPolyline (through CNPPoly).
struct PolyShapeProperties : objects::ShapeStyleCommon {
    PolyShapeProperties() = default;

    // The fields the two classes serve under the polygon's names; the text part serves none.
    static std::span<const objects::StyleField<PolyShapeProperties>> Fields();
    // "LineColor" and the other line names of the polyline, each to the field it is kept in.
    static std::span<const objects::StyleAlias> PolylineAliases();

    int32_t startCap = 0;                      // "LineEndcap" (polyline), "FLAT"
    int32_t endCap = objects::kEndcapDefault;  // "LineEndcap2" (polyline), "DEFAULT"
    int32_t join = 0;                          // "BorderJoin" / "LineJoin", "ROUND"
    double angle = 0.0;                        // "Angle"
    double rotateX = 0.0;                      // "RotateX"
    double rotateY = 0.0;                      // "RotateY"
    int32_t closed = 1;                        // no property: 1 polygon, 0 polyline
};

// CNPRectMeter's record.
struct RectMeterProperties {
    static std::span<const objects::StyleField<RectMeterProperties>> Fields();

    ShapeTextProperties textPart;                                        // "Text" ... "TextLineSpace"
    int32_t border = 1;                                                  // "Border"
    CNThemeColor borderColor = objects::ThemeLink(u"@BorderColor");      // "BorderColor"
    int32_t borderLine = 0;                                              // "BorderLine"
    int32_t borderWidth = 1;                                             // "BorderWidth"
    int32_t fill = 1;                                                    // "Fill"
    CNThemeColor fillColor = objects::ThemeLink(u"@MeterBackColor");     // "FillColor"
    objects::FillStyleValue fillStyle;                                   // "FillStyle"
    double maximum = 100.0;                                              // "Max"
    double minimum = 0.0;                                                // "Min"
    double value = 0.0;                                                  // "Value"
    int32_t center = 0;                                                  // "Center"
    int32_t centerLine = 0;                                              // "CenterLine"
    double centerValue = 0.0;                                            // "CenterValue"
    CNThemeColor centerLineColor = objects::ThemeLink(u"@BorderColor");  // "CenterLineColor"
    int32_t meterFillDirection = 0;                                      // "MeterFillDirection"
    CNThemeColor meterFillColor = objects::ThemeLink(u"@SelectColor");   // "MeterFillColor"
    objects::FillStyleValue meterFillStyle;                              // "MeterFillStyle"
};

// CNPEllipseMeter's record: the shared meter layout alone.
struct EllipseMeterProperties : objects::MeterStyleLayout {
    EllipseMeterProperties() = default;

    static std::span<const objects::StyleField<EllipseMeterProperties>> Fields();
};

// CNPPieMeter's record.
struct PieMeterProperties : objects::MeterStyleLayout {
    PieMeterProperties() = default;

    static std::span<const objects::StyleField<PieMeterProperties>> Fields();

    int32_t startAngle = -60;  // "StartAngle"
    int32_t endAngle = 60;     // "EndAngle"
};

// CNPPolygonMeter's record. Its border pen is geometric: the border line style combined with
// the two pen constants.
struct PolygonMeterProperties : objects::MeterStyleLayout {
    PolygonMeterProperties() = default;

    // The geometric-pen flag of the platform's pen styles.
    static constexpr int32_t kGeometricPen = 0x10000;

    static std::span<const objects::StyleField<PolygonMeterProperties>> Fields();

    // The style of the border pen: the border line style with the end cap, the join and the
    // geometric-pen flag.
    int32_t BorderPenStyle() const { return borderLine | penEndCap | penJoin | kGeometricPen; }

    int32_t penEndCap = objects::kPenEndcapFlat;  // no property
    int32_t penJoin = objects::PenJoin::kRound;   // "BorderJoin": "ROUND", "BEVEL" or "MITER"
};

// A point of the polygon meter's outline, in the object's local coordinates.
struct CNPoint {
    double x = 0.0;
    double y = 0.0;
};

namespace objects {

// The polygon meter's point list (its Points): empty, growth step 10, owns and deletes its
// points; its name hook answers no name, so a lookup by name always gives -1.
class PolygonMeterPoints final : public CQObjs<CNPoint> {
public:
    PolygonMeterPoints() = default;
};

}  // namespace objects
