// CNPLine: its table, end points and rectangle, drawing, hit tests, handles and properties.
#include "shapes/line_shape.h"

#include <algorithm>
#include <cmath>

#include "objects/draw_helpers.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/style_defaults.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::StyleChoices::kLineEndcap;
using objects::StyleChoices::kLineEndcap2;
using objects::StyleChoices::kLineStyle;

constexpr std::array<CNObject::PROPERTYINFO, 18> kLineRows{{
    CNPSwitchControl::kSwitchPropertyRows[0],
    CNPSwitchControl::kSwitchPropertyRows[1],
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineStyle, 1, 1, 0},
    {u"Position", u"X1", kInteger, nullptr, 1, 1, 0},
    {u"Position", u"Y1", kInteger, nullptr, 1, 1, 0},
    {u"Position", u"X2", kInteger, nullptr, 1, 1, 0},
    {u"Position", u"Y2", kInteger, nullptr, 1, 1, 0},
    {u"Line", u"LineColor", kColor, nullptr, 1, 1, 0},
    {u"Line", u"LineColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Line", u"LineColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Line", u"LineStyle", kEnum, kLineStyle, 1, 1, 0},
    {u"Line", u"LineWidth", kInteger, u",1", 1, 1, 0},
    {u"Line", u"LineEndcap", kEnum, kLineEndcap, 1, 1, 0},
    {u"Line", u"LineEndcap2", kEnum, kLineEndcap2, 1, 1, 0},
    shapes::kAlphaRow,
}};

constexpr auto kEndPointNames = objects::MakeNameSet({u"X1", u"Y1", u"X2", u"Y2"});
bool IsEndPointName(std::u16string_view name) { return kEndPointNames.Contains(name); }

int32_t Trunc(double value) { return CQGlobal::DoubleToLong(value); }

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPLine::kPropertyCount> CNPLine::kPropertyTable =
    objects::MakeClassPropertyTable(kLineRows);

CNPLine::CNPLine() = default;

platform::String CNPLine::GetClassName() { return platform::String(u"Line"); }

void CNPLine::UpdateRectFromPoints() {
    LineShapeProperties& s = m_style;
    RectD rect;
    rect.width = s.x2 - s.x1;
    rect.height = s.y2 - s.y1;
    rect.y = s.y1;
    if (rect.height < 0.0) {
        rect.y = s.y2;
        rect.height = s.y1 - s.y2;
    }
    rect.x = s.x1;
    if (rect.width < 0.0) {
        rect.x = s.x2;
        rect.width = s.x1 - s.x2;
    }
    m_remembered = rect;
    SetRectD(rect);
}

void CNPLine::OnRectChanging(RectD& rect) {
    if (!RectDDiffers(rect, m_remembered)) return;
    if (rect.width == 0.0) rect.width = 1.0;
    if (rect.height == 0.0) rect.height = 1.0;
    LineShapeProperties& s = m_style;
    const double dx = rect.x - m_remembered.x, dy = rect.y - m_remembered.y;
    s.x1 += dx;
    s.x2 += dx;
    s.y1 += dy;
    s.y2 += dy;
    if (m_remembered.width > 0.0) {
        s.x1 = rect.x + (s.x1 - rect.x) * rect.width / m_remembered.width;
        s.x2 = rect.x + (s.x2 - rect.x) * rect.width / m_remembered.width;
    }
    if (m_remembered.height > 0.0) {
        s.y1 = rect.y + (s.y1 - rect.y) * rect.height / m_remembered.height;
        s.y2 = rect.y + (s.y2 - rect.y) * rect.height / m_remembered.height;
    }
    m_remembered = rect;
}

void CNPLine::SetEndPoints(int32_t, const platform::Rect& rect) {
    m_style.x1 = rect.left;
    m_style.y1 = rect.top;
    m_style.x2 = rect.right;
    m_style.y2 = rect.bottom;
    UpdateRectFromPoints();
}

void CNPLine::RotateOrFlip(int32_t mode, const platform::PointD& center) {
    LineShapeProperties& s = m_style;
    switch (mode) {
        case 0:
        case 1: {
            const double angle = mode == 0 ? 90.0 : -90.0;
            const platform::PointD a = RotatePointDeg(s.x1, s.y1, center.x, center.y, angle);
            const platform::PointD b = RotatePointDeg(s.x2, s.y2, center.x, center.y, angle);
            s.x1 = a.x;
            s.y1 = a.y;
            s.x2 = b.x;
            s.y2 = b.y;
            break;
        }
        case 2:
            s.x1 = Trunc(2.0 * center.x - s.x1);
            s.x2 = Trunc(2.0 * center.x - s.x2);
            s.y1 = Trunc(s.y1);
            s.y2 = Trunc(s.y2);
            break;
        case 3:
            s.y1 = Trunc(2.0 * center.y - s.y1);
            s.y2 = Trunc(2.0 * center.y - s.y2);
            s.x1 = Trunc(s.x1);
            s.x2 = Trunc(s.x2);
            break;
        default:
            return;
    }
    UpdateRectFromPoints();
}

int32_t CNPLine::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPLine::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPLine::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNP2DShape::SetPropertyByName(name, value)) return true;
    if (!shapes::SetStyleByName(*this, LineShapeProperties::Fields(), m_style, name, value)) return false;
    if (IsEndPointName(name)) UpdateRectFromPoints();
    Invalidate(0);
    return true;
}

bool CNPLine::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNP2DShape::GetPropertyByName(mode, name, value)) return true;
    const LineShapeProperties& record =
        mode == kPropertyCurrent ? m_style : shapes::DefaultStyle(objects::StyleDefaults::Line());
    return shapes::GetStyleByName(*this, LineShapeProperties::Fields(), record, name, value);
}

bool CNPLine::IntersectsRect(const platform::Rect& rect) {
    const platform::Rect local = ViewToLocalRect(rect);
    auto inside = [&local](double x, double y) {
        const int32_t px = Trunc(x), py = Trunc(y);
        return px >= local.left && px < local.right && py >= local.top && py < local.bottom;
    };
    return inside(m_style.x1, m_style.y1) || inside(m_style.x2, m_style.y2);
}

bool CNPLine::HitTest(const platform::Point& point) {
    const platform::Point a = GetHandlePoint(1);
    const platform::Point b = GetHandlePoint(2);
    return HitTestLine(point, a.x, a.y, b.x, b.y, 4);
}

int32_t CNPLine::GetHandleCount() { return 2; }

platform::Point CNPLine::GetHandlePoint(int32_t handle) {
    if (handle == 1) return LocalToViewPoint(Trunc(m_style.x1), Trunc(m_style.y1));
    if (handle == 2) return LocalToViewPoint(Trunc(m_style.x2), Trunc(m_style.y2));
    return LocalToViewPoint(handle, handle);
}

void CNPLine::DrawHandles(platform::DeviceContext* dc) {
    if (!dc) return;
    for (int32_t handle = 1; handle <= 2; ++handle) {
        const platform::Point p = GetHandlePoint(handle);
        dc->InvertRect({p.x - 3, p.y - 3, p.x + 3, p.y + 3});
    }
}

bool CNPLine::MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t keys) {
    LineShapeProperties& s = m_style;
    // The moved end and the other one.
    double* mx = nullptr;
    double* my = nullptr;
    double ox = 0.0, oy = 0.0;
    if (handle == 1) {
        mx = &s.x1, my = &s.y1, ox = s.x2, oy = s.y2;
    } else if (handle == 2) {
        mx = &s.x2, my = &s.y2, ox = s.x1, oy = s.y1;
    }
    if (mx) {
        *mx = x;
        *my = y;
        if (keys == 5) {
            if (std::abs(y - oy) >= std::abs(x - ox))
                *mx = ox;
            else
                *my = oy;
        }
    }
    UpdateRectFromPoints();
    return true;
}

int32_t CNPLine::GetHandleCursor(int32_t handle) { return handle == 1 || handle == 2 ? shapes::kCrossCursor : 0; }

void CNPLine::Draw(platform::DeviceContext* dc, const platform::Rect&, double zoomX, double zoomY) {
    if (!dc) return;
    const LineShapeProperties& s = m_style;
    const double scale = std::min(zoomX, zoomY);
    const platform::Point a = GetHandlePoint(1);
    const platform::Point b = GetHandlePoint(2);
    shapes::ShapePath path;
    const platform::PointD points[2] = {{double(a.x), double(a.y)}, {double(b.x), double(b.y)}};
    path.AddPolygon(points, false);
    const uint32_t alpha = shapes::AlphaByte(s.alpha);
    const int32_t lineWidth = CQGlobal::ScaleAtLeastOne(s.lineWidth, scale);
    shapes::StrokePen pen;
    pen.startCap = shapes::EndcapToLineCap(s.startCap);
    pen.endCap = shapes::EndcapToLineCap(shapes::ResolveEndcap2(s.startCap, s.endCap));
    if (s.border && s.borderColor.GetColor() != platform::kNoColor) {
        pen.argb = shapes::ColorRefToArgb(alpha, s.borderColor.GetColor());
        pen.width = static_cast<double>(lineWidth) + 2.0 * CQGlobal::ScaleAtLeastOne(s.borderWidth, scale);
        pen.dash = shapes::DashFromIndex(s.borderLine);
        m_borderLayer.Stroke(*dc, path, pen);
    }
    const uint32_t color = SelectStateColor(s.lineColor.GetColor(), shapes::MouseStateOf(*this),
                                            objects::StateColors{s.pushColor, s.hoverColor});
    if (color == platform::kNoColor) return;
    pen.argb = shapes::ColorRefToArgb(alpha, color);
    pen.width = lineWidth;
    pen.dash = shapes::DashFromIndex(s.lineStyle);
    m_lineLayer.Stroke(*dc, path, pen);
}

void CNPLine::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    shapes::RepaintWhenSet(*this, m_style.pushColor);
    CNP2DShape::OnLButtonDown(flags, x, y);
}

void CNPLine::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    shapes::RepaintWhenSet(*this, m_style.pushColor);
    CNP2DShape::OnLButtonUp(flags, x, y);
}

void CNPLine::OnMouseIn(uint32_t flags, int32_t x, int32_t y) {
    shapes::RepaintWhenSet(*this, m_style.hoverColor);
    CNPObject::OnMouseIn(flags, x, y);
}

void CNPLine::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    shapes::RepaintWhenSet(*this, m_style.hoverColor);
    CNP2DShape::OnMouseOut(flags, x, y);
}
