// CNPPoly, CNPPolygon and CNPPolyline: the points and their text form, fitting and following the
// rectangle, the Bezier path, hit tests, handles, quarter turns, drawing and properties.
#include "shapes/poly_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "objects/draw_helpers.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/style_defaults.h"
#include "platform/device_context.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace {

using shapes::kAlphaRow;
using shapes::kAngleRow;
using shapes::kRotateXRow;
using shapes::kRotateYRow;
using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::StyleChoices::kJoin;
using objects::StyleChoices::kLineEndcap;
using objects::StyleChoices::kLineEndcap2;
using objects::StyleChoices::kLineStyle;
using objects::StyleChoices::kShapeFillStyle;

constexpr CNObject::PROPERTYINFO kPointsRow{u"Position", u"Points", kString, nullptr, 1, 1, 0};

constexpr std::array<CNObject::PROPERTYINFO, 18> kPolygonRows{{
    CNPSwitchControl::kSwitchPropertyRows[0],
    CNPSwitchControl::kSwitchPropertyRows[1],
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineStyle, 1, 1, 0},
    {u"Border", u"BorderJoin", kEnum, kJoin, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kShapeFillStyle, 1, 1, 0},
    {u"Fill", u"FillColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    kAlphaRow,
    {u"Fill", u"FillColorBack", kColor, nullptr, 1, 1, kAllowEmpty},
    kPointsRow,
    kRotateXRow,
    kRotateYRow,
    kAngleRow,
}};

constexpr std::array<CNObject::PROPERTYINFO, 15> kPolylineRows{{
    CNPSwitchControl::kSwitchPropertyRows[0],
    CNPSwitchControl::kSwitchPropertyRows[1],
    kPointsRow,
    {u"Line", u"LineColor", kColor, nullptr, 1, 1, 0},
    {u"Line", u"LineColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Line", u"LineColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Line", u"LineStyle", kEnum, kLineStyle, 1, 1, 0},
    {u"Line", u"LineWidth", kInteger, u",1", 1, 1, 0},
    {u"Line", u"LineEndcap", kEnum, kLineEndcap, 1, 1, 0},
    {u"Line", u"LineEndcap2", kEnum, kLineEndcap2, 1, 1, 0},
    {u"Line", u"LineJoin", kEnum, kJoin, 1, 1, 0},
    kRotateXRow,
    kRotateYRow,
    kAngleRow,
    kAlphaRow,
}};

// The degrees-to-radians factor the points are turned with.
constexpr double kRadiansPerDegree = 0.017453292519943278;

int32_t Trunc(double value) { return CQGlobal::DoubleToLong(value); }

// CNPPoly's own names: the points, then those it serves from the record.
enum class PolyName { Points, RotateX, RotateY, Angle, BorderJoin, kCount };
constexpr auto kPolyNames = objects::MakeNameIndex<PolyName>({
    {PolyName::Points, u"Points"},
    {PolyName::RotateX, u"RotateX"},
    {PolyName::RotateY, u"RotateY"},
    {PolyName::Angle, u"Angle"},
    {PolyName::BorderJoin, u"BorderJoin"},
});

// The names each class serves from the record, beyond CNPPoly's own.
constexpr auto kPolygonNames =
    objects::MakeNameSet({u"Border", u"BorderColor", u"BorderLine", u"BorderWidth", u"FillColor", u"FillStyle", u"Fill",
                          u"FillColorPush", u"FillColorHover", u"Alpha", u"FillColorBack"});
constexpr auto kPolylineNames =
    objects::MakeNameSet({u"LineColor", u"LineColorPush", u"LineColorHover", u"LineStyle", u"LineWidth", u"LineEndcap",
                          u"LineEndcap2", u"LineJoin", u"Alpha"});
bool IsPolygonName(std::u16string_view name) { return kPolygonNames.Contains(name); }
bool IsPolylineName(std::u16string_view name) { return kPolylineNames.Contains(name); }

const objects::StyleField<PolyShapeProperties>* PolyField(std::u16string_view fieldName) {
    return objects::FindStyleField(PolyShapeProperties::Fields(), fieldName);
}

}  // namespace

// ---- PATH and Paths.

void CNPPoly::PATH::Offset(double dx, double dy) {
    x += dx;
    y += dy;
    inX += dx;
    inY += dy;
    outX += dx;
    outY += dy;
}

void CNPPoly::Paths::DeleteAll() {
    m_rebuild = 1;
    CVector<PATH>::DeleteAll();
}

void CNPPoly::Paths::AddPath(double inX, double inY, double x, double y, double outX, double outY) {
    PATH* path = new (std::nothrow) PATH{x, y, inX, inY, outX, outY};
    if (!path) return;
    const size_t before = size();
    Add(path);
    if (size() == before) delete path;
}

std::vector<platform::PointD> CNPPoly::Paths::BezierEntries() const {
    std::vector<platform::PointD> entries;
    entries.reserve(3 * (size() + 1));
    for (const PATH* p : *this) {
        entries.push_back({p->inX, p->inY});
        entries.push_back({p->x, p->y});
        entries.push_back({p->outX, p->outY});
    }
    if (m_owner->m_style.closed && !empty()) {
        for (int k = 0; k < 3; ++k) entries.push_back(entries[static_cast<size_t>(k)]);
    }
    return entries;
}

const shapes::ShapePath& CNPPoly::Paths::BuildPath(double angle) {
    if (!m_rebuild) return m_path;
    m_path.Reset();
    std::vector<platform::PointD> entries = BezierEntries();
    const PolyShapeProperties& s = m_owner->m_style;
    const int32_t cx = Trunc(s.rotateX), cy = Trunc(s.rotateY);
    for (platform::PointD& e : entries) {
        platform::Point p{Trunc(e.x), Trunc(e.y)};
        if (angle != 0.0) p = RotatePoint(p.x, p.y, cx, cy, angle * kRadiansPerDegree);
        const platform::Point view = m_owner->LocalToViewPoint(p.x, p.y);
        e = {double(view.x), double(view.y)};
    }
    if (entries.size() >= 3) {
        m_path.AddBeziers(std::span<const platform::PointD>(entries).subspan(1, entries.size() - 2), s.closed != 0);
    }
    m_rebuild = 0;
    return m_path;
}

CNPObject::RectD CNPPoly::Paths::GetLocalBounds() const {
    if (empty()) return {};
    const std::vector<platform::PointD> entries = BezierEntries();
    shapes::ShapePath local;
    local.AddBeziers(std::span<const platform::PointD>(entries).subspan(1, entries.size() - 2),
                     m_owner->m_style.closed != 0);
    if (local.IsEmpty()) local.AddPolygon(std::span<const platform::PointD>(entries).subspan(1, 1), false);
    const shapes::ShapePath::Bounds b = local.GetBounds();
    // Kept as the single-precision sums the bounds are reported in.
    const float x = static_cast<float>(b.left), y = static_cast<float>(b.top);
    const float w = static_cast<float>(b.right - b.left), h = static_cast<float>(b.bottom - b.top);
    return {x, y, double(x + w) - x, double(y + h) - y};
}

platform::Rect CNPPoly::Paths::GetViewBounds(double angle) {
    const shapes::ShapePath::Bounds b = BuildPath(angle).GetBounds();
    return {Trunc(b.left), Trunc(b.top), Trunc(b.right), Trunc(b.bottom)};
}

bool CNPPoly::Paths::HitTest(const platform::Point& point, double angle) {
    if (empty()) return false;
    const shapes::ShapePath& path = BuildPath(angle);
    if (m_owner->m_style.closed) return path.IsVisible(point.x, point.y);
    const double zoom = std::min(m_owner->GetZoomX(), m_owner->GetZoomY());
    const double band = std::trunc(std::max(5.0, zoom * m_owner->m_style.borderWidth));
    return path.IsOutlineVisible(point.x, point.y, band);
}

// ---- CNPPoly.

CNPPoly::CNPPoly() = default;

void CNPPoly::AddPath(int32_t inX, int32_t inY, int32_t x, int32_t y, int32_t outX, int32_t outY) {
    m_paths.AddPath(inX, inY, x, y, outX, outY);
    m_paths.SetRebuild();
}

void CNPPoly::DeletePath(int32_t index) {
    m_paths.DeleteAt(index);
    m_paths.SetRebuild();
}

void CNPPoly::UpdateRectFromPoints() {
    const RectD bounds = m_paths.GetLocalBounds();
    m_remembered = bounds;
    SetRectD(bounds);
}

void CNPPoly::OnRectChanging(RectD& rect) {
    if (!RectDDiffers(rect, m_remembered)) return;
    if (rect.width == 0.0) rect.width = 1.0;
    if (rect.height == 0.0) rect.height = 1.0;
    if (!m_paths.empty()) {
        const double dx = rect.x - m_remembered.x, dy = rect.y - m_remembered.y;
        for (PATH* p : m_paths) p->Offset(dx, dy);
        m_style.rotateX += dx;
        m_style.rotateY += dy;
        if (m_remembered.width > 0.0) {
            const double f = rect.width / m_remembered.width;
            auto scale = [&](double& x) { x = rect.x + (x - rect.x) * f; };
            for (PATH* p : m_paths) scale(p->x), scale(p->inX), scale(p->outX);
            scale(m_style.rotateX);
        }
        if (m_remembered.height > 0.0) {
            const double f = rect.height / m_remembered.height;
            auto scale = [&](double& y) { y = rect.y + (y - rect.y) * f; };
            for (PATH* p : m_paths) scale(p->y), scale(p->inY), scale(p->outY);
            scale(m_style.rotateY);
        }
        m_paths.SetRebuild();
    }
    m_remembered = rect;
}

void CNPPoly::RotateOrFlip(int32_t mode, const platform::PointD& center) {
    auto each = [&](auto&& f) {
        for (PATH* p : m_paths) {
            f(p->x, p->y);
            f(p->inX, p->inY);
            f(p->outX, p->outY);
        }
        f(m_style.rotateX, m_style.rotateY);
    };
    switch (mode) {
        case 0:
        case 1: {
            const double angle = mode == 0 ? 90.0 : -90.0;
            each([&](double& x, double& y) {
                const platform::PointD r = RotatePointDeg(x, y, center.x, center.y, angle);
                x = r.x;
                y = r.y;
            });
            break;
        }
        case 2:
            each([&](double& x, double&) { x = 2.0 * center.x - x; });
            break;
        case 3:
            each([&](double&, double& y) { y = 2.0 * center.y - y; });
            break;
        default:
            return;
    }
    m_paths.SetRebuild();
    UpdateRectFromPoints();
}

platform::Rect CNPPoly::GetBoundsRect() {
    return m_style.angle == 0.0 ? GetViewRect() : m_paths.GetViewBounds(m_style.angle);
}

bool CNPPoly::HasPointList() { return true; }

void CNPPoly::SetPointList(int32_t count, const platform::Point* points) {
    m_paths.DeleteAll();
    for (int32_t i = 0; points && i < count; ++i) {
        const platform::Point* t = points + 3 * static_cast<size_t>(i);
        m_paths.AddPath(t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y);
    }
    m_paths.SetRebuild();
    UpdateRectFromPoints();
    const platform::Rect r = GetRect();
    m_style.rotateX = static_cast<int32_t>((int64_t{r.left} + r.right) / 2);
    m_style.rotateY = static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2);
}

void CNPPoly::GetPointList(int32_t& count, std::vector<platform::Point>& points) {
    count = static_cast<int32_t>(m_paths.size());
    points.clear();
    for (const PATH* p : m_paths) {
        points.push_back({Trunc(p->inX), Trunc(p->inY)});
        points.push_back({Trunc(p->x), Trunc(p->y)});
        points.push_back({Trunc(p->outX), Trunc(p->outY)});
    }
}

platform::String CNPPoly::GetPointsText() const {
    if (m_paths.empty()) return {};
    platform::String text(u"[PATH]");
    for (const PATH* p : m_paths) {
        text += platform::Format(u"%d,%d,%d,%d,%d,%d,", Trunc(p->inX), Trunc(p->inY), Trunc(p->x), Trunc(p->y),
                                 Trunc(p->outX), Trunc(p->outY));
    }
    return platform::String(std::u16string_view(text).substr(0, text.GetLength() - 1));
}

void CNPPoly::SetPointsText(const platform::String& value) {
    m_paths.DeleteAll();
    std::u16string_view view(value);
    const bool full = view.substr(0, 6) == u"[PATH]";
    platform::String rest(full ? view.substr(6) : view);
    const int group = full ? 6 : 2;
    for (bool reading = true; reading;) {
        int32_t n[6] = {};
        for (int k = 0; k < group; ++k) {
            n[k] = platform::Atol(std::u16string_view(CQGlobal::TakeToken(rest, u',')));
            if (k < group - 1 && rest.IsEmpty()) {
                reading = false;  // an incomplete group is dropped
                break;
            }
        }
        if (!reading) break;
        if (full)
            m_paths.AddPath(n[0], n[1], n[2], n[3], n[4], n[5]);
        else
            m_paths.AddPath(n[0], n[1], n[0], n[1], n[0], n[1]);
        if (rest.IsEmpty()) reading = false;
    }
    m_paths.SetRebuild();
    UpdateRectFromPoints();
    Invalidate(0);
}

bool CNPPoly::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNP2DShapeGDI::SetPropertyByName(name, value)) return true;
    const PolyName id = kPolyNames.Lookup(name).value_or(PolyName::kCount);
    if (id == PolyName::kCount) return false;
    if (id == PolyName::Points) {
        SetPointsText(value.GetText(0));
        return true;
    }
    const objects::StyleField<PolyShapeProperties>* field = PolyField(name);
    if (!field) return false;
    shapes::WriteStyleRef(*this, field->kind, field->field(m_style), name, value);
    if (id != PolyName::BorderJoin) m_paths.SetRebuild();
    Invalidate(0);
    return true;
}

bool CNPPoly::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNP2DShapeGDI::GetPropertyByName(mode, name, value)) return true;
    const PolyName id = kPolyNames.Lookup(name).value_or(PolyName::kCount);
    if (id == PolyName::kCount) return false;
    if (id == PolyName::Points) {
        value.SetString(mode == kPropertyCurrent ? GetPointsText() : platform::String());
        return true;
    }
    const objects::StyleField<PolyShapeProperties>* field = PolyField(name);
    if (!field) return false;
    const PolyShapeProperties& record =
        mode == kPropertyCurrent ? m_style : shapes::DefaultStyle(objects::StyleDefaults::Poly());
    return shapes::ReadStyleRef(*this, field->kind, field->choices, field->field(record), name, value);
}

double CNPPoly::EffectiveAngle() { return IsDesignMode() ? 0.0 : m_style.angle; }

bool CNPPoly::HitTest(const platform::Point& point) {
    const bool design = IsDesignMode();
    if (design && shapes::HitsRotationCenter(*this, m_style.rotateX, m_style.rotateY, point)) return true;
    return m_paths.HitTest(point, design ? 0.0 : m_style.angle);
}

int32_t CNPPoly::GetHandleCount() { return static_cast<int32_t>(m_paths.size()) + 1; }

platform::Point CNPPoly::GetHandlePoint(int32_t handle) {
    const int32_t n = static_cast<int32_t>(m_paths.size());
    if (handle >= 1 && handle <= n) {
        const PATH* p = m_paths.GetAt(handle - 1);
        return LocalToViewPoint(Trunc(p->x), Trunc(p->y));
    }
    if (handle == n + 1) return shapes::CenterInView(*this, m_style.rotateX, m_style.rotateY);
    return LocalToViewPoint(handle, handle);
}

void CNPPoly::DrawHandles(platform::DeviceContext* dc) {
    if (!dc) return;
    const int32_t n = static_cast<int32_t>(m_paths.size());
    for (int32_t i = 1; i <= n + 1; ++i) shapes::DrawHandleCircle(*dc, GetHandlePoint(i), i <= n ? 3 : 4);
}

bool CNPPoly::MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t keys) {
    const int32_t n = static_cast<int32_t>(m_paths.size());
    if (handle == n + 1) {
        m_style.rotateX = x;
        m_style.rotateY = y;
        m_paths.SetRebuild();
        return true;
    }
    if (handle < 1 || handle > n) return true;
    PATH* p = m_paths.GetAt(handle - 1);
    double tx = x, ty = y;
    if (keys == 5 && n > 1) {
        const PATH* neighbour = m_paths.GetAt(handle == 1 ? 1 : handle - 2);
        if (std::abs(tx - neighbour->x) <= std::abs(ty - neighbour->y))
            tx = neighbour->x;
        else
            ty = neighbour->y;
    }
    p->Offset(tx - p->x, ty - p->y);
    m_paths.SetRebuild();
    UpdateRectFromPoints();
    return true;
}

int32_t CNPPoly::GetHandleCursor(int32_t handle) {
    return handle <= static_cast<int32_t>(m_paths.size()) + 1 ? shapes::kCrossCursor : 0;
}

void CNPPoly::NoteViewRect(const platform::Rect& viewRect) {
    if (viewRect == m_lastView) return;
    m_lastView = viewRect;
    m_paths.SetRebuild();
}

// ---- CNPPolygon.

const std::array<CNObject::PROPERTYINFO, CNPPolygon::kPropertyCount> CNPPolygon::kPropertyTable =
    objects::MakeClassPropertyTable(kPolygonRows);

CNPPolygon::CNPPolygon() = default;

platform::String CNPPolygon::GetClassName() { return platform::String(u"Polygon"); }

int32_t CNPPolygon::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPPolygon::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPPolygon::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPPoly::SetPropertyByName(name, value)) return true;
    if (!IsPolygonName(name)) return false;
    if (!shapes::SetStyleByName(*this, PolyShapeProperties::Fields(), m_style, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPPolygon::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPPoly::GetPropertyByName(mode, name, value)) return true;
    if (!IsPolygonName(name)) return false;
    const PolyShapeProperties& record =
        mode == kPropertyCurrent ? m_style : shapes::DefaultStyle(objects::StyleDefaults::Poly());
    return shapes::GetStyleByName(*this, PolyShapeProperties::Fields(), record, name, value);
}

void CNPPolygon::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc || m_paths.empty()) return;
    NoteViewRect(viewRect);
    const shapes::ShapePath& path = m_paths.BuildPath(EffectiveAngle());
    shapes::BorderStyle border;
    border.join = shapes::JoinToLineJoin(m_style.join);
    shapes::PaintFilledShape(*dc, m_style, path, viewRect, zoomX, zoomY, shapes::MouseStateOf(*this), border, nullptr);
}

// ---- CNPPolyline.

const std::array<CNObject::PROPERTYINFO, CNPPolyline::kPropertyCount> CNPPolyline::kPropertyTable =
    objects::MakeClassPropertyTable(kPolylineRows);

CNPPolyline::CNPPolyline() { m_style.closed = 0; }

platform::String CNPPolyline::GetClassName() { return platform::String(u"Polyline"); }

int32_t CNPPolyline::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPPolyline::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPPolyline::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPPoly::SetPropertyByName(name, value)) return true;
    if (!IsPolylineName(name)) return false;
    const objects::StyleField<PolyShapeProperties>* field =
        PolyField(objects::ResolveStyleAlias(PolyShapeProperties::PolylineAliases(), name));
    if (!field) return false;
    shapes::WriteStyleRef(*this, field->kind, field->field(m_style), name, value);
    Invalidate(0);
    return true;
}

bool CNPPolyline::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPPoly::GetPropertyByName(mode, name, value)) return true;
    if (!IsPolylineName(name)) return false;
    const objects::StyleField<PolyShapeProperties>* field =
        PolyField(objects::ResolveStyleAlias(PolyShapeProperties::PolylineAliases(), name));
    if (!field) return false;
    const PolyShapeProperties& record =
        mode == kPropertyCurrent ? m_style : shapes::DefaultStyle(objects::StyleDefaults::Poly());
    return shapes::ReadStyleRef(*this, field->kind, field->choices, field->field(record), name, value);
}

void CNPPolyline::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc || m_paths.empty()) return;
    NoteViewRect(viewRect);
    const shapes::ShapePath& path = m_paths.BuildPath(EffectiveAngle());
    const PolyShapeProperties& s = m_style;
    const uint32_t color = SelectStateColor(s.borderColor.GetColor(), shapes::MouseStateOf(*this),
                                            objects::StateColors{s.pushFillColor, s.hoverFillColor});
    if (color == platform::kNoColor) return;
    shapes::StrokePen pen;
    pen.argb = shapes::ColorRefToArgb(shapes::AlphaByte(s.alpha), color);
    pen.width = CQGlobal::ScaleAtLeastOne(s.borderWidth, std::min(zoomX, zoomY));
    pen.dash = shapes::DashFromIndex(s.borderLine);
    pen.startCap = shapes::EndcapToLineCap(s.startCap);
    pen.endCap = shapes::EndcapToLineCap(shapes::ResolveEndcap2(s.startCap, s.endCap));
    pen.join = shapes::JoinToLineJoin(s.join);
    shapes::StrokePath(*dc, path, pen);
}
