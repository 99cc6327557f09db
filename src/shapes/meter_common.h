// What the four meters share: the class template over a meter's style record that answers its
// properties by name (switch names first, every accepted name repaints), the fill ratio and the
// fill rectangle, the border pen width, brushes (solid or hatched) painted into rectangles and
// paths, the compass sector, the caption, and binding the meter class ids.
// Not here: any one meter's drawing or geometry (rect_meter.h, ellipse_meter.h, polygon_meter.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "objects/control.h"
#include "objects/property_types.h"
#include "objects/shape_2d.h"
#include "objects/style_fields.h"
#include "objects/style_records.h"
#include "platform/device_context.h"
#include "platform/draw_types.h"
#include "shapes/shape_common.h"
#include "shapes/shape_raster.h"

namespace shapes {

// Binds "RectangleMeter", "EllipseMeter", "PieMeter" and "PolygonMeter" to their classes;
// false when any binding is refused (core::BindObjectClass's answer).
bool BindMeterClasses();

// The runs of rows the meters' property tables are made of, in table order within each run.
namespace MeterRows {
using objects::PropertyInfo;
namespace T = objects::PropType;
inline constexpr std::array<PropertyInfo, 4> kText{{
    {u"Text", u"Text", T::kMultiLineString, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", T::kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", T::kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextLineSpace", T::kInteger, nullptr, 1, 1, 0},
}};
inline constexpr std::array<PropertyInfo, 4> kBorder{{
    {u"Border", u"Border", T::kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", T::kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", T::kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", T::kEnum, objects::StyleChoices::kLineStyle, 1, 1, 0},
}};
inline constexpr std::array<PropertyInfo, 3> kFill{{
    {u"Fill", u"Fill", T::kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", T::kColor, nullptr, 1, 1, objects::PropAttr::kAllowEmpty},
    {u"Fill", u"FillStyle", T::kEnum, objects::StyleChoices::kMeterFillStyle, 1, 1, 0},
}};
inline constexpr std::array<PropertyInfo, 3> kValue{{
    {u"Value", u"Value", T::kNumber, nullptr, 1, 1, 0},
    {u"Value", u"Max", T::kNumber, nullptr, 1, 1, 0},
    {u"Value", u"Min", T::kNumber, nullptr, 1, 1, 0},
}};
inline constexpr std::array<PropertyInfo, 2> kMeterFill{{
    {u"Meter", u"MeterFillColor", T::kColor, nullptr, 1, 1, 0},
    {u"Meter", u"MeterFillStyle", T::kEnum, objects::StyleChoices::kMeterFillStyle, 1, 1, 0},
}};
inline constexpr std::array<PropertyInfo, 1> kDirection{{
    {u"Meter", u"MeterFillDirection", T::kEnum, objects::StyleChoices::kMeterFillDirection, 1, 1, 0},
}};

// The runs one after the other, starting with the two switch rows.
template <size_t... N>
constexpr std::array<PropertyInfo, (2 + ... + N)> Join(const std::array<PropertyInfo, N>&... runs) {
    std::array<PropertyInfo, (2 + ... + N)> out{};
    size_t at = 0;
    for (const PropertyInfo& row : CNPSwitchControl::kSwitchPropertyRows) out[at++] = row;
    (
        (void)[&] {
            for (const PropertyInfo& row : runs) out[at++] = row;
        }(),
        ...);
    return out;
}
}  // namespace MeterRows

// A fill as a meter makes it: brush style (0 solid, 2 hatched), hatch 0-5 and a 0x00BBGGRR colour.
struct MeterBrush {
    objects::FillStyleValue style;
    uint32_t color = 0;
};

// The pen and border scale is the smaller zoom; BorderWidth times it, at least 1, truncated.
int32_t MeterPenWidth(int32_t borderWidth, double scaleX, double scaleY);

// (value - min) / (max - min), not clamped; 1 when max equals min exactly.
double MeterFillRatio(double value, double minimum, double maximum);

// The fill rectangle of the ellipse and polygon meters for the ratio and the direction (1 top to
// bottom, 2 left to right, 3 right to left, anything else bottom to top): the share of the
// rectangle from its starting edge, the moving edge truncated and held inside the rectangle.
platform::Rect MeterFillRect(const platform::Rect& rect, double ratio, int32_t direction);

// A double as a pixel coordinate: truncated toward zero and held in 32 bits (NaN gives 0).
int32_t MeterPixel(double value);

// The brush over the rectangle's pixels (left to right - 1, top to bottom - 1), hatch gaps left
// transparent; nothing for an empty rectangle.
void FillRectWithMeterBrush(platform::DeviceContext& dc, const platform::Rect& rect, const MeterBrush& brush);
// The brush over the path (even-odd), hatch gaps transparent; with a clip rectangle only inside
// it (nothing when that is empty). Nothing for an empty path.
void FillPathWithMeterBrush(platform::DeviceContext& dc, const ShapePath& path, const MeterBrush& brush,
                            const platform::Rect* clip = nullptr);

// The closed sector of the ellipse inscribed in the rectangle from the compass angle from
// clockwise to the compass angle to (0 at twelve o'clock, degrees; pi taken as 22/7 as the
// radial points are placed); angles that differ by whole turns give the whole ellipse.
ShapePath MakeCompassPie(const platform::Rect& rect, int32_t fromAngle, int32_t toAngle);

// A pen colour as the meters use it: the colour with its top byte dropped (none is not special).
uint32_t MeterPenColor(uint32_t color);
// A pen of the BorderLine style (0-4; solid for any other), the width and MeterPenColor.
platform::Pen MakeMeterPen(int32_t lineStyle, int32_t width, uint32_t color);
// The same pen for stroking a path: dashed only at width 1, as such pens draw.
StrokePen MakeMeterStrokePen(int32_t lineStyle, int32_t width, uint32_t color);

// The caption centred on one line block in the rectangle at the zoom (grey when not enabled);
// nothing for an empty text.
void DrawMeterCaption(platform::DeviceContext& dc, const ShapeTextProperties& caption, const platform::Rect& rect,
                      double scaleX, double scaleY, bool enabled);

// A meter over its style record R: the switch control's names first, then the record's names
// (exact), each accepted name asking for a repaint. Defaults answers the start-up default
// record (null before it is built).
template <typename R, const R* (*Defaults)()>
class MeterShape : public CNP2DShape {
public:
    // The switch and common names first; then the record's names from element 0. Every
    // accepted name repaints. False (nothing changed, no repaint) for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        // The switch control repaints for every name it takes: a second repaint would add nothing.
        if (CNP2DShape::SetPropertyByName(name, value)) return true;
        if (!SetStyleByName(*this, R::Fields(), m_style, name, value)) return false;
        Invalidate(0);
        return true;
    }
    // The switch's part by the id, with its repaint, as the setter above.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override {
        return CNP2DShape::SetCommonChain(id, name, value);
    }
    // The switch and common names first; then the record's (the default record in any mode
    // but 0). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (CNP2DShape::GetPropertyByName(mode, name, value)) return true;
        return GetStyleByName(*this, R::Fields(), StyleForMode(mode), name, value);
    }

    const R& GetStyle() const { return m_style; }

protected:
    MeterShape() = default;
    ~MeterShape() override = default;

    // The current record for mode 0, else the default record.
    const R& StyleForMode(int32_t mode) const {
        return mode == CNPObject::kPropertyCurrent ? m_style : DefaultStyle(Defaults());
    }

    R m_style;
};

}  // namespace shapes
