// CNPFrame and CNP3DFrame: tables, defaults, properties by name, hit tests and drawing; and the
// binding of the decoration classes' ids. Not here: the background and border painter they
// share with the label (control_drawing.cpp).
#include "controls/frame.h"

#include <algorithm>
#include <cmath>

#include "controls/control_drawing.h"
#include "controls/grid_lines.h"
#include "controls/in_place_edit.h"
#include "core/object_class_registrations.h"
#include "core/value.h"
#include "objects/draw_helpers.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using platform::DeviceContext;
using platform::Rect;

constexpr int32_t kEdgeTolerance = 4;
// Widest pen the outline asks of the device context.
constexpr int32_t kMaxPenWidth = 10000;
// Caption coordinates are kept where the +-2 of the outline cannot overflow.
constexpr double kCoordinateLimit = 1073741824.0;

constexpr std::array<CNObject::PROPERTYINFO, 7> kFrameRows{{
    {u"Text", u"TextOffset", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, u"3D,FLAT", 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, nullptr, 1, 1, 0},
}};

enum FrameName {
    kTextOffsetName,
    kTextName,
    kTextColorName,
    kTextFontName,
    kFrameBorderStyleName,
    kFrameBorderColorName,
    kFrameBorderWidthName,
    kFrameNameCount
};
constexpr auto kFrameNames = objects::MakeNameIndex<FrameName>({{kTextOffsetName, u"TextOffset"},
                                                                {kTextName, u"Text"},
                                                                {kTextColorName, u"TextColor"},
                                                                {kTextFontName, u"TextFont"},
                                                                {kFrameBorderStyleName, u"BorderStyle"},
                                                                {kFrameBorderColorName, u"BorderColor"},
                                                                {kFrameBorderWidthName, u"BorderWidth"}});
static_assert(kFrameNames.size() == kFrameNameCount);

// A double toward zero as an int32, held inside the coordinate limit; NaN gives 0.
int32_t ToCoordinate(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::trunc(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)));
}

uint32_t SysColor(const char16_t* name, uint32_t fallback) {
    const uint32_t color = CQGlobal::GetSysColorByName(name);
    return color == platform::kNoColor ? fallback : color;
}

// A one-pixel polyline from the current position through the points, each end point left out.
void LinesTo(DeviceContext& dc, std::initializer_list<platform::Point> points) {
    for (const platform::Point& p : points) dc.LineTo(p.x, p.y);
}

}  // namespace

namespace controls {

bool BindFrameClasses() {
    const bool frame = core::BindObjectClass(u"Frame", core::MakeStandardFactory<CNPFrame>);
    const bool panel = core::BindObjectClass(u"3DFrame", core::MakeStandardFactory<CNP3DFrame>);
    const bool grid = core::BindObjectClass(u"GridLines", core::MakeStandardFactory<CNPGridLines>);
    return frame && panel && grid;
}

}  // namespace controls

// ---- CNPFrame.

const CNEnum::CHOICE CNPFrame::kFrameStyleChoices[3] = {{u"3D", kStyle3D}, {u"FLAT", kStyleFlat}, {nullptr, 0}};

const std::array<CNObject::PROPERTYINFO, CNPFrame::kPropertyCount> CNPFrame::kPropertyTable =
    objects::MakeClassPropertyTable(kFrameRows);

CNPFrame::PROPERTY::PROPERTY()
    : textColor(objects::ThemeLink(u"@TextColor")), borderColor(objects::ThemeLink(u"@BorderColor")) {
    borderStyle.SetChoices(kFrameStyleChoices);
    borderStyle.SetText(u"@BorderStyle");
}

const CNPFrame::PROPERTY& CNPFrame::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPFrame::CNPFrame() = default;

platform::String CNPFrame::GetClassName() { return platform::String(u"Frame"); }

int32_t CNPFrame::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPFrame::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPFrame::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    PROPERTY& p = m_prop;
    switch (kFrameNames.Find(name)) {
        case kTextOffsetName:
            p.textOffset = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case kTextName:
            p.text = value.GetText(0);
            break;
        case kTextColorName:
            p.textColor.ParseText(value.GetText(0));
            break;
        case kTextFontName: {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, value.GetText(0));
            p.textFont.SetLogFont(font);
            break;
        }
        case kFrameBorderStyleName:
            p.borderStyle.SetText(value.GetText(0));
            break;
        case kFrameBorderColorName:
            p.borderColor.ParseText(value.GetText(0));
            break;
        case kFrameBorderWidthName:
            p.borderWidth = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        default:
            return false;
    }
    Invalidate(0);
    return true;
}

bool CNPFrame::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPFrame::CommonChainClass() const { return typeid(CNPFrame); }

bool CNPFrame::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_prop : DefaultProperty();
    switch (kFrameNames.Find(name)) {
        case kTextOffsetName:
            value.SetNumber(p.textOffset);
            return true;
        case kTextName:
            value.SetString(p.text.view());
            return true;
        case kTextColorName:
            value.SetString(p.textColor.GetText().view());
            return true;
        case kTextFontName:
            value.SetString(p.textFont.GetText().view());
            return true;
        case kFrameBorderStyleName:
            value.SetString(p.borderStyle.GetText().view());
            return true;
        case kFrameBorderColorName:
            value.SetString(p.borderColor.GetText().view());
            return true;
        case kFrameBorderWidthName:
            value.SetNumber(p.borderWidth);
            return true;
        default:
            return false;
    }
}

bool CNPFrame::HitTest(const platform::Point& point) { return HitTestRectFrame(point, GetViewRect(), kEdgeTolerance); }

void CNPFrame::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const Rect caption = DrawCaption(*dc, viewRect, zoomX, zoomY);
    DrawOutline(*dc, viewRect, caption);
}

platform::Rect CNPFrame::DrawCaption(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX,
                                     double scaleY) {
    if (m_prop.text.IsEmpty()) return Rect{};
    dc.Save();
    dc.SelectFont(controls::GetScaledLogFont(m_prop.textFont, scaleX, scaleY));
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextColor(IsImageEnabledInTree() ? m_prop.textColor.GetColor() : controls::GrayTextColor());
    const platform::Size extent = dc.GetTextExtent(m_prop.text.view());
    const double start = rect.left + m_prop.textOffset * scaleX;
    Rect caption{ToCoordinate(start), rect.top - extent.cy / 2,
                 ToCoordinate(std::min(start + extent.cx, static_cast<double>(rect.right))), rect.top + extent.cy / 2};
    Rect box = caption;
    dc.DrawText(m_prop.text.view(), box, platform::TextFormat::kNoClip);
    dc.Restore();
    return caption;
}

void CNPFrame::DrawOutline(platform::DeviceContext& dc, const platform::Rect& rect, const platform::Rect& caption) {
    const int32_t left = rect.left;
    const int32_t top = rect.top;
    const int32_t right = rect.right;
    const int32_t bottom = rect.bottom;
    const bool captionless = caption.right - caption.left == 0;
    const int32_t capLeft = caption.left;
    const int32_t capRight = caption.right;
    dc.Save();
    if (m_prop.borderStyle.GetValue() == kStyle3D) {
        dc.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, SysColor(u"#Sys.ButtonShadow", 0xA0A0A0)});
        if (captionless) {
            dc.MoveTo(left - 1, top);
            LinesTo(dc, {{left - 1, bottom}, {right, bottom}, {right, top}, {left - 1, top}});
        } else {
            dc.MoveTo(capLeft - 2, top);
            LinesTo(dc, {{left - 1, top}, {left - 1, bottom}, {right, bottom}, {right, top}, {capRight + 2, top}});
        }
        dc.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, SysColor(u"#Sys.ButtonHighlight", 0xFFFFFF)});
        if (captionless) {
            dc.MoveTo(left, top + 1);
            LinesTo(dc, {{left, bottom + 1}, {right + 1, bottom + 1}, {right + 1, top - 1}});
            dc.MoveTo(right - 1, top + 1);
            dc.LineTo(left, top + 1);
        } else {
            dc.MoveTo(capLeft - 2, top + 1);
            LinesTo(dc, {{left, top + 1}, {left, bottom + 1}, {right + 1, bottom + 1}, {right + 1, top - 1}});
            dc.MoveTo(right - 1, top + 1);
            dc.LineTo(capRight + 2, top + 1);
        }
    } else {
        const int32_t width = std::clamp(m_prop.borderWidth, 0, kMaxPenWidth);
        dc.SelectPen(platform::Pen{platform::PenStyle::Solid, width, m_prop.borderColor.GetColor()});
        if (captionless) {
            dc.MoveTo(left, top);
            LinesTo(dc, {{left, bottom}, {right, bottom}, {right, top}, {left, top}});
        } else {
            dc.MoveTo(capLeft - 2, top);
            LinesTo(dc, {{left, top}, {left, bottom}, {right, bottom}, {right, top}, {capRight + 2, top}});
        }
    }
    dc.Restore();
}

// ---- CNP3DFrame.

const std::array<CNObject::PROPERTYINFO, CNP3DFrame::kPropertyCount> CNP3DFrame::kPropertyTable =
    objects::MakeClassPropertyTable(controls::kPanelStyleRows);

CNP3DFrame::PROPERTY::PROPERTY() {
    border.borderColor = objects::ThemeLink(u"@BorderColor");
    border.borderStyle.SetText(u"@BorderStyle4");
    // The fixed colour stays under the link.
    fill.fillColor = CNThemeColor(0xFF8080u);
    fill.fillColor.ParseText(u"@FormColor");
}

const CNP3DFrame::PROPERTY& CNP3DFrame::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNP3DFrame::CNP3DFrame() = default;

platform::String CNP3DFrame::GetClassName() { return platform::String(u"3DFrame"); }

int32_t CNP3DFrame::GetStyleValue(std::u16string_view name) { return controls::GetPanelStyleValue(m_prop, name); }

int32_t CNP3DFrame::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNP3DFrame::GetPropertyTable() { return kPropertyTable.data(); }

bool CNP3DFrame::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetPropertyByName(name, value) && !controls::SetPanelStyleProperty(*this, m_prop, name, value)) {
        return false;
    }
    Invalidate(0);
    return true;
}

bool CNP3DFrame::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNP3DFrame::CommonChainClass() const { return typeid(CNP3DFrame); }

bool CNP3DFrame::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    return controls::GetPanelStyleProperty(*this, mode == kPropertyCurrent ? m_prop : DefaultProperty(), name, value);
}

bool CNP3DFrame::HitTest(const platform::Point& point) {
    const Rect rect = GetViewRect();
    if (m_prop.fill.fill) {
        return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
    }
    return HitTestRectFrame(point, rect, kEdgeTolerance);
}

void CNP3DFrame::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    controls::DrawBackgroundAndBorder(
        *dc, viewRect, zoomX, zoomY, true, m_prop.border,
        controls::MakeFill(m_prop.fill.fill, m_prop.fill.fillColor, m_prop.fill.fillStyle));
}
