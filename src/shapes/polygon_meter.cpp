// CNPPolygonMeter: its table, the outline and its "Points" text, fitting and following the
// rectangle, turns and mirrors, handles, the hit test and the drawing.
#include "shapes/polygon_meter.h"

#include <array>
#include <new>

#include "controls/control_drawing.h"
#include "objects/draw_helpers.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "platform/device_context.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"
#include "util/text_ops.h"

namespace {

namespace Rows = shapes::MeterRows;

constexpr std::array<CNObject::PROPERTYINFO, 1> kJoinRow{{
    {u"Border", u"BorderJoin", objects::PropType::kEnum, objects::StyleChoices::kJoin, 1, 1, 0},
}};
constexpr std::array<CNObject::PROPERTYINFO, 1> kPointsRow{{
    {u"Position", u"Points", objects::PropType::kString, nullptr, 1, 1, 0},
}};

constexpr auto kPolygonMeterRows = Rows::Join(Rows::kText, Rows::kBorder, kJoinRow, Rows::kFill, Rows::kValue,
                                              Rows::kMeterFill, Rows::kDirection, kPointsRow);
static_assert(kPolygonMeterRows.size() == 21);

shapes::LineJoin ToLineJoin(int32_t penJoin) {
    switch (penJoin) {
        case objects::PenJoin::kBevel:
            return shapes::LineJoin::Bevel;
        case objects::PenJoin::kMiter:
            return shapes::LineJoin::Miter;
        default:
            return shapes::LineJoin::Round;
    }
}

// The polygon meter's own names, beyond the meter's.
enum class MeterName { Points, BorderJoin, kCount };
constexpr auto kMeterNames = objects::MakeNameIndex<MeterName>({
    {MeterName::Points, u"Points"},
    {MeterName::BorderJoin, u"BorderJoin"},
});

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPPolygonMeter::kPropertyCount> CNPPolygonMeter::kPropertyTable =
    objects::MakeClassPropertyTable(kPolygonMeterRows);

CNPPolygonMeter::CNPPolygonMeter() = default;

platform::String CNPPolygonMeter::GetClassName() { return platform::String(u"PolygonMeter"); }

int32_t CNPPolygonMeter::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPPolygonMeter::GetPropertyTable() { return kPropertyTable.data(); }

// ---- Properties.

bool CNPPolygonMeter::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    const MeterName id = kMeterNames.Lookup(name).value_or(MeterName::kCount);
    if (id != MeterName::kCount && !CNP2DShape::SetPropertyByName(name, value)) {
        if (id == MeterName::Points) {
            SetPointsText(value.GetText(0));
            return true;
        }
        const platform::String word = value.GetText(0);
        if (word.CompareNoCase(u"BEVEL") == 0)
            m_style.penJoin = objects::PenJoin::kBevel;
        else if (word.CompareNoCase(u"MITER") == 0)
            m_style.penJoin = objects::PenJoin::kMiter;
        else if (word.CompareNoCase(u"ROUND") == 0)
            m_style.penJoin = objects::PenJoin::kRound;
        Invalidate(0);
        return true;
    }
    return MeterShape::SetPropertyByName(name, value);
}

bool CNPPolygonMeter::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (kMeterNames.Lookup(name) == MeterName::Points && !CNP2DShape::GetPropertyByName(mode, name, value)) {
        value.SetString(mode == kPropertyCurrent ? GetPointsText() : platform::String());
        return true;
    }
    return MeterShape::GetPropertyByName(mode, name, value);
}

platform::String CNPPolygonMeter::GetPointsText() const {
    platform::String text;
    for (int i = 0; i < m_points.GetCount(); ++i) {
        const CNPoint* p = m_points[i];
        text += platform::Format(u"%d,%d,", CQGlobal::DoubleToLong(p->x), CQGlobal::DoubleToLong(p->y));
    }
    if (text.IsEmpty()) return text;
    return platform::String(std::u16string_view(text).substr(0, text.GetLength() - 1));
}

void CNPPolygonMeter::SetPointsText(const platform::String& text) {
    m_points.DeleteAt(0, -1);
    platform::String rest = text;
    while (!rest.IsEmpty()) {
        const int32_t x = platform::Atol(std::u16string_view(CQGlobal::TakeToken(rest, u',')));
        if (rest.IsEmpty()) break;  // a last piece without a partner
        const int32_t y = platform::Atol(std::u16string_view(CQGlobal::TakeToken(rest, u',')));
        AddPoint(x, y);
    }
    UpdateBounds();
    Invalidate(0);
}

// ---- The outline.

CNPoint* CNPPolygonMeter::AddPoint(int32_t x, int32_t y) {
    CNPoint* point = new (std::nothrow) CNPoint{static_cast<double>(x), static_cast<double>(y)};
    if (!point) return nullptr;
    if (!m_points.Add(point)) {
        delete point;
        return nullptr;
    }
    return point;
}

bool CNPPolygonMeter::RemovePoint(int32_t index) {
    if (index < 0 || index >= m_points.GetCount()) return false;
    return m_points.DeleteAt(index, 1) != 0;
}

void CNPPolygonMeter::UpdateBounds() {
    RectD bounds;
    if (m_points.GetCount() > 0) {
        bounds.x = m_points[0]->x;
        bounds.y = m_points[0]->y;
        for (int i = 1; i < m_points.GetCount(); ++i) {
            const CNPoint* p = m_points[i];
            if (p->x < bounds.x) {
                bounds.width += bounds.x - p->x;
                bounds.x = p->x;
            } else if (bounds.x + bounds.width < p->x) {
                bounds.width = p->x - bounds.x;
            }
            if (p->y < bounds.y) {
                bounds.height += bounds.y - p->y;
                bounds.y = p->y;
            } else if (bounds.y + bounds.height < p->y) {
                bounds.height = p->y - bounds.y;
            }
        }
    }
    m_fitted = bounds;
    // Equal to the fitted rectangle, so OnRectChanging leaves the points where they are.
    SetRectD(bounds);
}

void CNPPolygonMeter::SetPointList(int32_t count, const platform::Point* points) {
    m_points.DeleteAt(0, -1);
    if (points) {
        for (int32_t i = 0; i < count; ++i) AddPoint(points[i].x, points[i].y);
    }
    UpdateBounds();
}

void CNPPolygonMeter::OnRectChanging(RectD& rect) {
    if (!RectDDiffers(rect, m_fitted)) return;
    const RectD old = m_fitted;
    m_fitted = rect;
    if (old.width == 0.0 || old.height == 0.0 || m_points.GetCount() == 0) return;
    const double dx = rect.x - old.x, dy = rect.y - old.y;
    for (int i = 0; i < m_points.GetCount(); ++i) {
        CNPoint* p = m_points[i];
        p->x += dx;
        p->y += dy;
        if (old.width > 0.0) p->x = rect.x + (p->x - rect.x) * rect.width / old.width;
        if (old.height > 0.0) p->y = rect.y + (p->y - rect.y) * rect.height / old.height;
    }
}

void CNPPolygonMeter::RotateOrFlip(int32_t mode, const platform::PointD& center) {
    if (mode < 0 || mode > 3) return;
    for (int i = 0; i < m_points.GetCount(); ++i) {
        CNPoint* p = m_points[i];
        if (mode == 0 || mode == 1) {
            const platform::PointD turned = RotatePointDeg(p->x, p->y, center.x, center.y, mode == 0 ? 90.0 : -90.0);
            p->x = turned.x;
            p->y = turned.y;
        } else if (mode == 2) {
            p->x = 2.0 * center.x - p->x;
        } else {
            p->y = 2.0 * center.y - p->y;
        }
    }
    UpdateBounds();
}

std::vector<platform::Point> CNPPolygonMeter::ViewPoints() {
    std::vector<platform::Point> out;
    out.reserve(static_cast<size_t>(m_points.GetCount()));
    for (int i = 0; i < m_points.GetCount(); ++i) {
        const CNPoint* p = m_points[i];
        out.push_back(LocalToViewPoint(CQGlobal::DoubleToLong(p->x), CQGlobal::DoubleToLong(p->y)));
    }
    return out;
}

// ---- Hit test and handles.

bool CNPPolygonMeter::HitTest(const platform::Point& point) {
    const std::vector<platform::Point> points = ViewPoints();
    return controls::HitTestPolygon(point, points, true, 0);
}

int32_t CNPPolygonMeter::GetHandleCount() { return m_points.GetCount(); }

platform::Point CNPPolygonMeter::GetHandlePoint(int32_t handle) {
    const CNPoint* p = handle >= 1 ? m_points[handle - 1] : nullptr;
    if (!p) return {};
    return LocalToViewPoint(CQGlobal::DoubleToLong(p->x), CQGlobal::DoubleToLong(p->y));
}

void CNPPolygonMeter::DrawHandles(platform::DeviceContext* dc) {
    if (!dc) return;
    for (const platform::Point& p : ViewPoints()) shapes::DrawHandleCircle(*dc, p, 3);
}

bool CNPPolygonMeter::MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t) {
    CNPoint* p = handle >= 1 ? m_points[handle - 1] : nullptr;
    if (!p) return false;
    p->x = x;
    p->y = y;
    UpdateBounds();
    return true;
}

int32_t CNPPolygonMeter::GetHandleCursor(int32_t handle) {
    return handle <= m_points.GetCount() ? shapes::kCrossCursor : handle;
}

// ---- Drawing.

void CNPPolygonMeter::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc || m_points.GetCount() == 0) return;
    const PolygonMeterProperties& s = m_style;
    const int32_t penWidth = shapes::MeterPenWidth(s.borderWidth, zoomX, zoomY);
    const platform::Rect fill =
        shapes::MeterFillRect(viewRect, shapes::MeterFillRatio(s.value, s.minimum, s.maximum), s.meterFillDirection);
    std::vector<platform::PointD> outline;
    for (const platform::Point& p : ViewPoints())
        outline.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    shapes::ShapePath polygon;
    polygon.AddPolygon(outline, true);

    const uint32_t fillColor = s.fillColor.GetColor();
    if (s.fill && fillColor != platform::kNoColor)
        shapes::FillPathWithMeterBrush(*dc, polygon, {s.fillStyle, fillColor});
    // The polygon less what the fill rectangle leaves of the object rectangle.
    if (!fill.IsEmpty())
        shapes::FillPathWithMeterBrush(*dc, polygon, {s.meterFillStyle, s.meterFillColor.GetColor()}, &fill);
    if (s.border) {
        shapes::StrokePen pen;
        pen.argb = shapes::ColorRefToArgb(255, s.borderColor.GetColor());
        pen.width = penWidth;
        pen.dash = shapes::DashFromIndex(s.borderLine);  // a geometric pen dashes at any width
        pen.join = ToLineJoin(s.penJoin);
        shapes::StrokePath(*dc, polygon, pen);
    }
    shapes::DrawMeterCaption(*dc, s.textPart, viewRect, zoomX, zoomY, IsEnabledInTree());
}
