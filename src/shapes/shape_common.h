// What the drawable shapes share: the abstract base of the path-drawn shapes, the alpha byte,
// the cap, join and dash tables, the mouse state that picks the state colour, the rotation
// centre's handle and follow rule, and reading and writing their style records by property name.
// Not here: any one shape's geometry or drawing (its own source), the vector drawing itself
// (shape_raster.h), or the meters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/value.h"
#include "objects/panel_object.h"
#include "objects/property_types.h"
#include "objects/shape_2d.h"
#include "objects/style_fields.h"
#include "platform/draw_types.h"
#include "shapes/shape_raster.h"

namespace shapes {

// Binds "Line", "Rectangle", "Ellipse", "Pie", "Arc", "Polygon" and "Polyline" to their classes;
// false when any binding is refused (core::BindObjectClass's answer).
bool BindShapeClasses();

// Property rows every shape table shares: the turn centre, the turn angle and the opacity.
inline constexpr CNObject::PROPERTYINFO kRotateXRow{u"Angle", u"RotateX", objects::PropType::kInteger, nullptr, 1,
                                                    1,        0};
inline constexpr CNObject::PROPERTYINFO kRotateYRow{u"Angle", u"RotateY", objects::PropType::kInteger, nullptr, 1,
                                                    1,        0};
inline constexpr CNObject::PROPERTYINFO kAngleRow{u"Angle", u"Angle", objects::PropType::kNumber, nullptr, 1, 1, 0};
inline constexpr CNObject::PROPERTYINFO kAlphaRow{u"Alpha", u"Alpha", objects::PropType::kNumber, nullptr, 1, 1, 0};

// The system cross cursor, the cursor over a shape's own handles.
inline constexpr int32_t kCrossCursor = 32515;

// 255 for exactly 1.0; otherwise the low eight bits of alpha x 255 truncated (0 for a value that
// does not fit 32 bits, NaN included).
uint32_t AlphaByte(double alpha);
// The cap of the cap table's index; Flat for any other value.
LineCap EndcapToLineCap(int32_t index);
// The join of "ROUND,MITER,BEVEL"; Round for any other value.
LineJoin JoinToLineJoin(int32_t index);
// The dash of "SOLID,DASH,DOT,DASHDOT,DASHDOTDOT"; Solid for any other value.
DashStyle DashFromIndex(int32_t index);
// The second end cap: the first one's when it is "DEFAULT" (8).
int32_t ResolveEndcap2(int32_t startCap, int32_t endCap);

// (trunc(x + width x 0.5), trunc(y + height x 0.5)).
platform::Point GetRectCenter(const CNPObject::RectD& rect);

// 2 while the left button holds the object, else 1 while the pointer is over it, else 0.
int32_t MouseStateOf(const CNPObject& object);

// A sector's start and end angles turned for the rotate or flip mode (0: -90, 1: +90, 2 and 3:
// 180 degrees, else unchanged), whole turns taken off while both lie a turn or more beyond 0 on
// the same side; in 64 bits, the caller keeps them in 32.
struct TurnedAngles {
    int64_t start;
    int64_t end;
};
TurnedAngles TurnSectorAngles(int32_t mode, int32_t start, int32_t end);

// Asks for a repaint when the colour is set (not none); the mouse handlers call it before they
// pass the event on.
void RepaintWhenSet(CNPObject& object, const CNThemeColor& color);

// The rotation centre (each coordinate truncated) in view pixels.
platform::Point CenterInView(CNPObject& object, double rotateX, double rotateY);
// Whether the point (view pixels) lies in the 6 x 6 square about the rotation centre, in local
// coordinates, edges truncated (left and top inclusive, right and bottom exclusive).
bool HitsRotationCenter(CNPObject& object, double rotateX, double rotateY, const platform::Point& point);
// The circle of radius r about the point with the context's pen and brush.
void DrawHandleCircle(platform::DeviceContext& dc, const platform::Point& point, int32_t radius);

// The rotation centre follows a changed rectangle: first placement at its centre, else kept at
// its relative place (a rectangle without width or height keeps it). The remembered rectangle
// becomes the new one. Nothing when the rectangle equals the remembered one.
void FollowRectChange(CNPObject::RectD& remembered, const CNPObject::RectD& next, double& rotateX, double& rotateY);

// Reads the field that carries the name: enumerations by the object's own table (empty when it
// lacks the row), RotateX, RotateY, X1, Y1, X2 and Y2 truncated, the rest by its kind. False
// (value untouched) when no field carries the name.
template <typename R>
bool GetStyleByName(CNPObject& object, std::span<const objects::StyleField<R>> fields, const R& record,
                    std::u16string_view name, CNValue& value);
// Writes the field that carries the name from element 0 of the value; false when none does.
template <typename R>
bool SetStyleByName(CNPObject& object, std::span<const objects::StyleField<R>> fields, R& record,
                    std::u16string_view name, const CNValue& value);

// The kind-dependent parts of the two, out of line.
bool ReadStyleRef(CNPObject& object, objects::StyleKind kind, const char16_t* choices,
                  const objects::StyleFieldRef& ref, std::u16string_view name, CNValue& value);
void WriteStyleRef(CNPObject& object, objects::StyleKind kind, const objects::StyleFieldRef& ref,
                   std::u16string_view name, const CNValue& value);

template <typename R>
bool GetStyleByName(CNPObject& object, std::span<const objects::StyleField<R>> fields, const R& record,
                    std::u16string_view name, CNValue& value) {
    const objects::StyleField<R>* field = objects::FindStyleField(fields, name);
    return field && ReadStyleRef(object, field->kind, field->choices, field->field(record), name, value);
}

template <typename R>
bool SetStyleByName(CNPObject& object, std::span<const objects::StyleField<R>> fields, R& record,
                    std::u16string_view name, const CNValue& value) {
    const objects::StyleField<R>* field = objects::FindStyleField(fields, name);
    if (!field) return false;
    WriteStyleRef(object, field->kind, field->field(record), name, value);
    return true;
}

// The default record of a style type in default mode: the start-up one, or one built on first
// use when the start-up sequence has not built them.
template <typename R>
const R& DefaultStyle(const R* built) {
    if (built) return *built;
    static const R fallback;
    return fallback;
}

}  // namespace shapes

// Abstract base of the shapes drawn as paths; it adds and replaces nothing.
class CNP2DShapeGDI : public CNP2DShape {
protected:
    CNP2DShapeGDI() = default;
    ~CNP2DShapeGDI() override = default;
};
