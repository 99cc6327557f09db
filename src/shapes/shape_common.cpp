// The shapes' shared tables, state, rotation-centre rules and style access by name; and the
// binding of the shape class ids to their classes.
#include "shapes/shape_common.h"

#include <cmath>
#include <limits>
#include <variant>

#include "core/object_class_registrations.h"
#include "objects/property_name_index.h"
#include "platform/device_context.h"
#include "shapes/ellipse_shape.h"
#include "shapes/line_shape.h"
#include "shapes/poly_shape.h"
#include "shapes/rect_shape.h"
#include "util/global.h"

namespace shapes {

bool BindShapeClasses() {
    bool ok = core::BindObjectClass(u"Line", core::MakeStandardFactory<CNPLine>);
    ok = core::BindObjectClass(u"Rectangle", core::MakeStandardFactory<CNPRect>) && ok;
    ok = core::BindObjectClass(u"Ellipse", core::MakeStandardFactory<CNPEllipse>) && ok;
    ok = core::BindObjectClass(u"Pie", core::MakeStandardFactory<CNPPie>) && ok;
    ok = core::BindObjectClass(u"Arc", core::MakeStandardFactory<CNPArc>) && ok;
    ok = core::BindObjectClass(u"Polygon", core::MakeStandardFactory<CNPPolygon>) && ok;
    ok = core::BindObjectClass(u"Polyline", core::MakeStandardFactory<CNPPolyline>) && ok;
    return ok;
}

uint32_t AlphaByte(double alpha) {
    if (alpha == 1.0) return 255;
    const double scaled = std::trunc(alpha * 255.0);
    if (!(scaled >= double{std::numeric_limits<int32_t>::min()}) ||
        !(scaled <= double{std::numeric_limits<int32_t>::max()}))
        return 0;
    return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFF;
}

LineCap EndcapToLineCap(int32_t index) {
    return index >= 0 && index <= static_cast<int32_t>(LineCap::ArrowAnchor) ? static_cast<LineCap>(index)
                                                                             : LineCap::Flat;
}

LineJoin JoinToLineJoin(int32_t index) {
    return index >= 0 && index <= static_cast<int32_t>(LineJoin::Bevel) ? static_cast<LineJoin>(index)
                                                                        : LineJoin::Round;
}

DashStyle DashFromIndex(int32_t index) {
    return index >= 0 && index <= static_cast<int32_t>(DashStyle::DashDotDot) ? static_cast<DashStyle>(index)
                                                                              : DashStyle::Solid;
}

int32_t ResolveEndcap2(int32_t startCap, int32_t endCap) {
    return endCap == objects::kEndcapDefault ? startCap : endCap;
}

platform::Point GetRectCenter(const CNPObject::RectD& rect) {
    return {CQGlobal::DoubleToLong(rect.x + rect.width * 0.5), CQGlobal::DoubleToLong(rect.y + rect.height * 0.5)};
}

int32_t MouseStateOf(const CNPObject& object) {
    const uint16_t state = object.GetState();
    if (state & CNPObject::kStateMouseL) return 2;
    if (state & CNPObject::kStateMouseIn) return 1;
    return 0;
}

void RepaintWhenSet(CNPObject& object, const CNThemeColor& color) {
    if (color.GetColor() != platform::kNoColor) object.Invalidate(0);
}

platform::Point CenterInView(CNPObject& object, double rotateX, double rotateY) {
    return object.LocalToViewPoint(CQGlobal::DoubleToLong(rotateX), CQGlobal::DoubleToLong(rotateY));
}

bool HitsRotationCenter(CNPObject& object, double rotateX, double rotateY, const platform::Point& point) {
    const platform::Point local = object.ViewToLocalPoint(point.x, point.y);
    const int32_t left = CQGlobal::DoubleToLong(rotateX - 3), top = CQGlobal::DoubleToLong(rotateY - 3);
    const int32_t right = CQGlobal::DoubleToLong(rotateX + 3), bottom = CQGlobal::DoubleToLong(rotateY + 3);
    return local.x >= left && local.x < right && local.y >= top && local.y < bottom;
}

void DrawHandleCircle(platform::DeviceContext& dc, const platform::Point& point, int32_t radius) {
    dc.Ellipse({point.x - radius, point.y - radius, point.x + radius, point.y + radius});
}

void FollowRectChange(CNPObject::RectD& remembered, const CNPObject::RectD& next, double& rotateX, double& rotateY) {
    if (!CNPObject::RectDDiffers(next, remembered)) return;
    const CNPObject::RectD old = remembered;
    if (old.width == 0.0 && old.height == 0.0 && rotateX == 0.0 && rotateY == 0.0) {
        const platform::Point center = GetRectCenter(next);
        rotateX = center.x;
        rotateY = center.y;
    } else if (old.width != 0.0 && old.height != 0.0) {
        rotateX = next.x + (rotateX - old.x) * next.width / old.width;
        rotateY = next.y + (rotateY - old.y) * next.height / old.height;
    }
    remembered = next;
}

namespace {

// The coordinates offered as integers but kept with their fractions.
constexpr auto kTruncatedNumbers = objects::MakeNameSet({u"RotateX", u"RotateY", u"X1", u"Y1", u"X2", u"Y2"});
bool IsTruncatedNumber(std::u16string_view name) { return kTruncatedNumbers.Contains(name); }

template <typename T>
T* Mutable(const objects::StyleFieldRef& ref) {
    const T* const* field = std::get_if<const T*>(&ref);
    return field ? const_cast<T*>(*field) : nullptr;
}

}  // namespace

bool ReadStyleRef(CNPObject& object, objects::StyleKind kind, const char16_t* choices,
                  const objects::StyleFieldRef& ref, std::u16string_view name, CNValue& value) {
    using objects::StyleKind;
    if (kind == StyleKind::Choice) {
        const int32_t* index = Mutable<int32_t>(ref);
        if (!index) return false;
        value.SetString(object.GetPropertyChoiceText(name, *index));
        return true;
    }
    if (kind == StyleKind::Number && IsTruncatedNumber(name)) {
        const double* number = Mutable<double>(ref);
        if (!number) return false;
        value.SetNumber(CQGlobal::DoubleToLong(*number));
        return true;
    }
    return objects::ReadStyleFieldRef(kind, choices, ref, value);
}

void WriteStyleRef(CNPObject& object, objects::StyleKind kind, const objects::StyleFieldRef& ref,
                   std::u16string_view name, const CNValue& value) {
    using objects::StyleKind;
    switch (kind) {
        case StyleKind::Bool:
            if (int32_t* field = Mutable<int32_t>(ref)) *field = value.GetBool(0) ? 1 : 0;
            break;
        case StyleKind::Integer:
            if (int32_t* field = Mutable<int32_t>(ref)) *field = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case StyleKind::Choice:
            if (int32_t* field = Mutable<int32_t>(ref)) *field = object.GetPropertyChoiceIndex(name, value.GetText(0));
            break;
        case StyleKind::Number:
            if (double* field = Mutable<double>(ref)) *field = value.GetNumber(0);
            break;
        case StyleKind::Text:
            if (platform::String* field = Mutable<platform::String>(ref)) *field = value.GetText(0);
            break;
        case StyleKind::Color:
            if (CNThemeColor* field = Mutable<CNThemeColor>(ref)) *field = CNThemeColor(value.GetText(0));
            break;
        case StyleKind::Font:
            if (CNFont* field = Mutable<CNFont>(ref)) {
                platform::FontRecord font;
                CQGlobal::ParseFontSpec(font, value.GetText(0));
                field->SetLogFont(font);
            }
            break;
        case StyleKind::FillStyle:
            if (objects::FillStyleValue* field = Mutable<objects::FillStyleValue>(ref)) {
                const int32_t index = object.GetPropertyChoiceIndex(name, value.GetText(0));
                *field = index > 0 ? objects::FillStyleValue{2, index - 1} : objects::FillStyleValue{0, 0};
            }
            break;
        case StyleKind::PenJoin:
        case StyleKind::Enum:
            break;  // no shape field is of these kinds
    }
}

TurnedAngles TurnSectorAngles(int32_t mode, int32_t startAngle, int32_t endAngle) {
    int64_t step = 0;
    if (mode == 0)
        step = -90;
    else if (mode == 1)
        step = 90;
    else if (mode == 2 || mode == 3)
        step = 180;
    int64_t start = int64_t{startAngle} + step;
    int64_t end = int64_t{endAngle} + step;
    if (start >= 360 && end >= 360) {
        const int64_t turns = std::min(start / 360, end / 360);
        start -= 360 * turns;
        end -= 360 * turns;
    } else if (start <= -360 && end <= -360) {
        const int64_t turns = std::min(-start / 360, -end / 360);
        start += 360 * turns;
        end += 360 * turns;
    }
    return {start, end};
}

}  // namespace shapes
