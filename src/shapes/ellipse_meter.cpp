// CNPEllipseMeter and CNPPieMeter: their tables, hit test, sweep, quarter turns and drawing.
#include "shapes/ellipse_meter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "objects/property_types.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

namespace Rows = shapes::MeterRows;
using objects::StyleChoices::kMeterFillDirection;

constexpr std::array<CNObject::PROPERTYINFO, 2> kAngleRows{{
    {u"Angle", u"StartAngle", objects::PropType::kInteger, u"360,-360", 1, 1, 0},
    {u"Angle", u"EndAngle", objects::PropType::kInteger, u"360,-360", 1, 1, 0},
}};

constexpr auto kEllipseMeterRows =
    Rows::Join(Rows::kText, Rows::kBorder, Rows::kFill, Rows::kValue, Rows::kMeterFill, Rows::kDirection);
static_assert(kEllipseMeterRows.size() == 19);
constexpr auto kPieMeterRows =
    Rows::Join(Rows::kText, Rows::kBorder, Rows::kFill, kAngleRows, Rows::kValue, Rows::kMeterFill);
static_assert(kPieMeterRows.size() == 20);

// A 64-bit angle held in 32 bits.
int32_t Angle32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- CNPEllipseMeter.

const std::array<CNObject::PROPERTYINFO, CNPEllipseMeter::kPropertyCount> CNPEllipseMeter::kPropertyTable =
    objects::MakeClassPropertyTable(kEllipseMeterRows);

CNPEllipseMeter::CNPEllipseMeter() = default;

platform::String CNPEllipseMeter::GetClassName() { return platform::String(u"EllipseMeter"); }

int32_t CNPEllipseMeter::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPEllipseMeter::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPEllipseMeter::HitTest(const platform::Point& point) {
    const platform::Rect r = GetViewRect();
    // Without width or height the test below would accept a whole line or every point.
    if (r.IsEmpty()) return false;
    const int64_t cx = (int64_t{r.left} + r.right) / 2, cy = (int64_t{r.top} + r.bottom) / 2;
    const double a = 0.5 * static_cast<double>(r.Width()), b = 0.5 * static_cast<double>(r.Height());
    const int64_t dx = cx - point.x, dy = cy - point.y;
    const double dx2 = static_cast<double>(dx * dx), dy2 = static_cast<double>(dy * dy);
    return dx2 * b * b + dy2 * a * a <= a * a * b * b;
}

void CNPEllipseMeter::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    const EllipseMeterProperties& s = m_style;
    const platform::Rect& r = viewRect;
    const int32_t penWidth = shapes::MeterPenWidth(s.borderWidth, zoomX, zoomY);
    const platform::Rect fill =
        shapes::MeterFillRect(r, shapes::MeterFillRatio(s.value, s.minimum, s.maximum), s.meterFillDirection);
    shapes::ShapePath ellipse;
    ellipse.AddEllipse(r.left, r.top, static_cast<double>(r.Width()), static_cast<double>(r.Height()));

    const uint32_t fillColor = s.fillColor.GetColor();
    if (s.fill && fillColor != platform::kNoColor)
        shapes::FillPathWithMeterBrush(*dc, ellipse, {s.fillStyle, fillColor});
    // The ellipse less what the fill rectangle leaves of the object rectangle: the ellipse
    // inside the fill rectangle.
    if (!fill.IsEmpty())
        shapes::FillPathWithMeterBrush(*dc, ellipse, {s.meterFillStyle, s.meterFillColor.GetColor()}, &fill);
    if (s.border) {
        dc->Save();
        dc->SetBkMode(platform::BackgroundMode::Transparent);
        dc->SelectPen(shapes::MakeMeterPen(s.borderLine, penWidth, s.borderColor.GetColor()));
        dc->SelectBrush(platform::Brush{platform::kNoColor});
        dc->Ellipse(r);
        dc->Restore();
    }
    shapes::DrawMeterCaption(*dc, s.textPart, r, zoomX, zoomY, IsEnabledInTree());
}

// ---- CNPPieMeter.

const std::array<CNObject::PROPERTYINFO, CNPPieMeter::kPropertyCount> CNPPieMeter::kPropertyTable =
    objects::MakeClassPropertyTable(kPieMeterRows);

CNPPieMeter::CNPPieMeter() = default;

platform::String CNPPieMeter::GetClassName() { return platform::String(u"PieMeter"); }

int32_t CNPPieMeter::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPPieMeter::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPPieMeter::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (name == u"MeterFillDirection" && !CNP2DShape::SetPropertyByName(name, value)) {
        // No table row carries the list, so the record's own list is used.
        m_style.meterFillDirection = CQGlobal::FindInCommaList(kMeterFillDirection, value.GetText(0), 0);
        Invalidate(0);
        return true;
    }
    return MeterShape::SetPropertyByName(name, value);
}

bool CNPPieMeter::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (name == u"MeterFillDirection" && !CNP2DShape::GetPropertyByName(mode, name, value)) {
        value.SetString(CQGlobal::GetCommaListItem(kMeterFillDirection, StyleForMode(mode).meterFillDirection));
        return true;
    }
    return MeterShape::GetPropertyByName(mode, name, value);
}

void CNPPieMeter::RotateOrFlip(int32_t mode, const platform::PointD& center) {
    const shapes::TurnedAngles turned = shapes::TurnSectorAngles(mode, m_style.startAngle, m_style.endAngle);
    m_style.startAngle = Angle32(turned.start);
    m_style.endAngle = Angle32(turned.end);
    CNP2DShape::RotateOrFlip(mode, center);
}

CNPPieMeter::Sweep CNPPieMeter::ComputeSweep() const {
    const PieMeterProperties& s = m_style;
    Sweep w;
    w.start = s.startAngle;
    w.end = s.endAngle;
    if (w.start > w.end) w.start -= 360 * (1 + (w.start - w.end - 1) / 360);
    const double t = shapes::MeterFillRatio(s.value, s.minimum, s.maximum);
    const double v = std::trunc(static_cast<double>(w.start) + t * static_cast<double>(w.end - w.start));
    // NaN holds at the start: nothing is filled.
    w.value = !(v >= static_cast<double>(w.start)) ? w.start
              : v > static_cast<double>(w.end)     ? w.end
                                                   : static_cast<int64_t>(v);
    return w;
}

void CNPPieMeter::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    const PieMeterProperties& s = m_style;
    const platform::Rect& r = viewRect;
    const int32_t penWidth = shapes::MeterPenWidth(s.borderWidth, zoomX, zoomY);
    const Sweep w = ComputeSweep();

    const uint32_t fillColor = s.fillColor.GetColor();
    if (s.fill && fillColor != platform::kNoColor && w.value != w.end) {
        shapes::FillPathWithMeterBrush(*dc, shapes::MakeCompassPie(r, Angle32(w.value), Angle32(w.end)),
                                       {s.fillStyle, fillColor});
    }
    if (w.start != w.value) {
        shapes::FillPathWithMeterBrush(*dc, shapes::MakeCompassPie(r, s.startAngle, Angle32(w.value)),
                                       {s.meterFillStyle, s.meterFillColor.GetColor()});
    }
    if (s.border && w.start != w.end) {
        shapes::StrokePath(*dc, shapes::MakeCompassPie(r, Angle32(w.start), Angle32(w.end)),
                           shapes::MakeMeterStrokePen(s.borderLine, penWidth, s.borderColor.GetColor()));
    }
    shapes::DrawMeterCaption(*dc, s.textPart, r, zoomX, zoomY, IsEnabledInTree());
}
