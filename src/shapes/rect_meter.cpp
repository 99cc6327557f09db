// CNPRectMeter: its table, the bar geometry and its drawing.
#include "shapes/rect_meter.h"

#include <algorithm>
#include <array>

#include "objects/property_types.h"
#include "platform/device_context.h"

namespace {

namespace Rows = shapes::MeterRows;

constexpr std::array<CNObject::PROPERTYINFO, 4> kCenterRows{{
    {u"Center", u"Center", objects::PropType::kBool, nullptr, 1, 1, 0},
    {u"Center", u"CenterLine", objects::PropType::kBool, nullptr, 1, 1, 0},
    {u"Center", u"CenterLineColor", objects::PropType::kColor, nullptr, 1, 1, 0},
    {u"Center", u"CenterValue", objects::PropType::kNumber, nullptr, 1, 1, 0},
}};

constexpr auto kRectMeterRows =
    Rows::Join(Rows::kText, Rows::kBorder, Rows::kFill, Rows::kValue, kCenterRows, Rows::kMeterFill, Rows::kDirection);
static_assert(kRectMeterRows.size() == 23);

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPRectMeter::kPropertyCount> CNPRectMeter::kPropertyTable =
    objects::MakeClassPropertyTable(kRectMeterRows);

CNPRectMeter::CNPRectMeter() = default;

platform::String CNPRectMeter::GetClassName() { return platform::String(u"RectangleMeter"); }

int32_t CNPRectMeter::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPRectMeter::GetPropertyTable() { return kPropertyTable.data(); }

CNPRectMeter::BarGeometry CNPRectMeter::ComputeBar(const platform::Rect& rect) const {
    const RectMeterProperties& s = m_style;
    const double range = s.maximum - s.minimum;
    const double base = s.center ? s.centerValue : s.minimum;
    double baseRatio = 1.0, valueRatio = 1.0;
    if (range != 0.0) {
        baseRatio = (base - s.minimum) / range;
        valueRatio = (s.value - base) / range;
    }
    const double w = static_cast<double>(rect.Width()), h = static_cast<double>(rect.Height());
    BarGeometry g;
    switch (s.meterFillDirection) {
        case 1:
            g.base = shapes::MeterPixel(rect.top + baseRatio * h);
            g.end = shapes::MeterPixel(g.base + valueRatio * h);
            break;
        case 2:
            g.vertical = false;
            g.base = shapes::MeterPixel(rect.left + baseRatio * w);
            g.end = shapes::MeterPixel(g.base + valueRatio * w);
            break;
        case 3:
            g.vertical = false;
            g.base = shapes::MeterPixel(rect.right - baseRatio * w);
            g.end = shapes::MeterPixel(g.base - valueRatio * w);
            break;
        default:
            g.base = shapes::MeterPixel(rect.bottom - baseRatio * h);
            g.end = shapes::MeterPixel(g.base - valueRatio * h);
            break;
    }
    if (g.vertical) {
        g.end = std::clamp(g.end, rect.top, std::max(rect.top, rect.bottom));
        g.bar = {rect.left, std::min(g.base, g.end), rect.right, std::max(g.base, g.end)};
    } else {
        g.end = std::clamp(g.end, rect.left, std::max(rect.left, rect.right));
        g.bar = {std::min(g.base, g.end), rect.top, std::max(g.base, g.end), rect.bottom};
    }
    return g;
}

void CNPRectMeter::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    const RectMeterProperties& s = m_style;
    const platform::Rect& r = viewRect;
    const int32_t penWidth = shapes::MeterPenWidth(s.borderWidth, zoomX, zoomY);
    const BarGeometry g = ComputeBar(r);

    const uint32_t fillColor = s.fillColor.GetColor();
    if (s.fill && fillColor != platform::kNoColor && !r.IsEmpty())
        shapes::FillRectWithMeterBrush(*dc, r, {s.fillStyle, fillColor});
    // The bar covers its rectangle's pixels up to right - 1 and bottom - 1, as the null-pen
    // rectangle to right + 1, bottom + 1 and the fill of the rectangle both do.
    shapes::FillRectWithMeterBrush(*dc, g.bar, {s.meterFillStyle, s.meterFillColor.GetColor()});

    dc->Save();
    dc->SetBkMode(platform::BackgroundMode::Transparent);
    if (s.center && s.centerLine) {
        dc->SelectPen(shapes::MakeMeterPen(s.borderLine, penWidth, s.centerLineColor.GetColor()));
        if (g.vertical) {
            dc->MoveTo(r.left, g.base);
            dc->LineTo(r.right, g.base);
        } else {
            dc->MoveTo(g.base, r.top);
            dc->LineTo(g.base, r.bottom);
        }
    }
    if (s.border) {
        dc->SelectPen(shapes::MakeMeterPen(s.borderLine, penWidth, s.borderColor.GetColor()));
        const std::array<platform::Point, 5> frame{
            {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}}};
        dc->MoveTo(frame[0].x, frame[0].y);
        for (size_t i = 1; i < frame.size(); ++i) dc->LineTo(frame[i].x, frame[i].y);
    }
    dc->Restore();

    shapes::DrawMeterCaption(*dc, s.textPart, r, zoomX, zoomY, IsEnabledInTree());
}
