// CNPEllipse, CNPPieArcBase, CNPPie and CNPArc: tables, path, drawing, hit tests, handles,
// quarter turns and properties.
#include "shapes/ellipse_shape.h"

#include <algorithm>
#include <cmath>

#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/style_defaults.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using shapes::kAlphaRow;
using shapes::kAngleRow;
using shapes::kRotateXRow;
using shapes::kRotateYRow;
using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::StyleChoices::kLineStyle;
using objects::StyleChoices::kShapeFillStyle;

constexpr CNObject::PROPERTYINFO kStartAngleRow{u"Angle", u"StartAngle", kInteger, u"360,-360", 1, 1, 0};
constexpr CNObject::PROPERTYINFO kEndAngleRow{u"Angle", u"EndAngle", kInteger, u"360,-360", 1, 1, 0};

constexpr std::array<CNObject::PROPERTYINFO, 23> kEllipseRows{{
    CNPSwitchControl::kSwitchPropertyRows[0],
    CNPSwitchControl::kSwitchPropertyRows[1],
    {u"Text", u"Text", kMultiLineString, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextLineSpace", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"TextCenterX", kNumber, nullptr, 1, 1, 0},
    {u"Text", u"TextCenterY", kNumber, nullptr, 1, 1, 0},
    {u"Text", u"TextClip", kBool, nullptr, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineStyle, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kShapeFillStyle, 1, 1, 0},
    {u"Fill", u"FillColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    kAlphaRow,
    {u"Fill", u"FillColorBack", kColor, nullptr, 1, 1, kAllowEmpty},
    kRotateXRow,
    kRotateYRow,
    kAngleRow,
}};

constexpr std::array<CNObject::PROPERTYINFO, 18> kPieRows{{
    CNPSwitchControl::kSwitchPropertyRows[0],
    CNPSwitchControl::kSwitchPropertyRows[1],
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineStyle, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kShapeFillStyle, 1, 1, 0},
    {u"Fill", u"FillColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    kAlphaRow,
    {u"Fill", u"FillColorBack", kColor, nullptr, 1, 1, kAllowEmpty},
    kStartAngleRow,
    kEndAngleRow,
    kRotateXRow,
    kRotateYRow,
    kAngleRow,
}};

constexpr std::array<CNObject::PROPERTYINFO, 13> kArcRows{{
    CNPSwitchControl::kSwitchPropertyRows[0],
    CNPSwitchControl::kSwitchPropertyRows[1],
    {u"Line", u"LineColor", kColor, nullptr, 1, 1, 0},
    {u"Line", u"LineColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Line", u"LineColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Line", u"LineStyle", kEnum, kLineStyle, 1, 1, 0},
    {u"Line", u"LineWidth", kInteger, u",1", 1, 1, 0},
    kStartAngleRow,
    kEndAngleRow,
    kRotateXRow,
    kRotateYRow,
    kAngleRow,
    kAlphaRow,
}};

constexpr auto kTextNames = objects::MakeNameSet({u"Text", u"TextColor", u"TextFont"});
bool IsTextName(std::u16string_view name) { return kTextNames.Contains(name); }

// A 64-bit sum kept in 32 bits as the platform's integers wrap.
int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

// ---- CNPEllipse.

const std::array<CNObject::PROPERTYINFO, CNPEllipse::kPropertyCount> CNPEllipse::kPropertyTable =
    objects::MakeClassPropertyTable(kEllipseRows);

CNPEllipse::CNPEllipse() = default;

platform::String CNPEllipse::GetClassName() { return platform::String(u"Ellipse"); }

platform::Rect CNPEllipse::GetBoundsRect() {
    const platform::Rect view = GetViewRect();
    return m_style.angle == 0.0 ? view : GetPathBounds(view, m_style.angle);
}

int32_t CNPEllipse::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPEllipse::GetPropertyTable() { return kPropertyTable.data(); }

objects::PropertyKey CNPEllipse::ResolvePropertyKey(std::u16string_view name) {
    if (GetPropertyTable() == kPropertyTable.data()) {
        if (const objects::PropertyKey key = ResolveColourKey(name); key.IsResolved()) return key;
    }
    return CenteredShape::ResolvePropertyKey(name);
}

bool CNPEllipse::SetPropertyByKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value) {
    if (key.table == &shapes::kRecordColourKeys) return SetColourByKey(key, name, value);
    return CenteredShape::SetPropertyByKey(key, name, value);
}

const shapes::ShapePath& CNPEllipse::BuildPath(const platform::Rect& rect, double angle) {
    if (!m_cache.rebuild) return m_cache.path;
    shapes::ShapePath& path = m_cache.path;
    path.Reset();
    const double x = rect.left, y = rect.top;
    const double w = static_cast<double>(rect.Width()), h = static_cast<double>(rect.Height());
    // Compass angles (0 at twelve o'clock, clockwise) become screen angles from the x axis.
    const double start = static_cast<double>(m_style.startAngle) - 90.0;
    double sweep = static_cast<double>(m_style.endAngle) - static_cast<double>(m_style.startAngle);
    if (sweep < 1.0) sweep += 360.0;
    switch (m_style.figureKind) {
        case EllipseShapeProperties::kEllipse:
            path.AddEllipse(x, y, w, h);
            break;
        case EllipseShapeProperties::kArc:
            path.AddArc(x, y, w, h, start, sweep);
            break;
        case EllipseShapeProperties::kPie:
            path.AddPie(x, y, w, h, start, sweep);
            break;
        default:
            break;
    }
    if (angle != 0.0) {
        const platform::Point center = shapes::CenterInView(*this, m_style.rotateX, m_style.rotateY);
        path.Rotate(angle, center.x, center.y);
    }
    m_cache.rebuild = 0;
    return path;
}

bool CNPEllipse::HitTestPath(const platform::Rect& rect, const platform::Point& point, double angle) {
    return BuildPath(rect, angle).IsVisible(point.x, point.y);
}

platform::Rect CNPEllipse::GetPathBounds(const platform::Rect& rect, double angle) {
    const shapes::ShapePath::Bounds b = BuildPath(rect, angle).GetBounds();
    return {CQGlobal::DoubleToLong(b.left), CQGlobal::DoubleToLong(b.top), CQGlobal::DoubleToLong(b.right),
            CQGlobal::DoubleToLong(b.bottom)};
}

bool CNPEllipse::HitTest(const platform::Point& point) {
    if (HitsCenterInDesign(point)) return true;
    const double angle = EffectiveAngle();
    if (m_style.figureKind == EllipseShapeProperties::kArc) {
        const double band = std::trunc(std::max(5.0, std::min(GetZoomX(), GetZoomY()) * m_style.borderWidth));
        return BuildPath(GetViewRect(), angle).IsOutlineVisible(point.x, point.y, band);
    }
    return HitTestPath(GetViewRect(), point, angle);
}

void CNPEllipse::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    m_cache.NoteViewRect(viewRect);
    const double angle = EffectiveAngle();
    const shapes::ShapePath& path = BuildPath(viewRect, angle);
    shapes::BorderStyle border;
    border.stateColor = m_style.figureKind == EllipseShapeProperties::kArc;
    shapes::CaptionPlacement caption{m_style.textCenterX, m_style.textCenterY, m_style.textClip, angle,
                                     shapes::CenterInView(*this, m_style.rotateX, m_style.rotateY)};
    shapes::PaintFilledShape(*dc, m_style, path, viewRect, zoomX, zoomY, shapes::MouseStateOf(*this), border, &caption,
                             m_cache.layers.ForPaint());
}

// ---- CNPPieArcBase.

void CNPPieArcBase::RotateOrFlip(int32_t mode, const platform::PointD& center) {
    const shapes::TurnedAngles turned = shapes::TurnSectorAngles(mode, m_style.startAngle, m_style.endAngle);
    m_style.startAngle = Wrap32(turned.start);
    m_style.endAngle = Wrap32(turned.end);
    m_cache.rebuild = 1;
    CNPEllipse::RotateOrFlip(mode, center);
}

platform::Rect CNPPieArcBase::GetBoundsRect() { return GetPathBounds(GetViewRect(), m_style.angle); }

// ---- CNPPie.

const std::array<CNObject::PROPERTYINFO, CNPPie::kPropertyCount> CNPPie::kPropertyTable =
    objects::MakeClassPropertyTable(kPieRows);

CNPPie::CNPPie() { m_style.figureKind = EllipseShapeProperties::kPie; }

platform::String CNPPie::GetClassName() { return platform::String(u"Pie"); }

int32_t CNPPie::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPPie::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPPie::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    return !IsTextName(name) && CNPPieArcBase::SetPropertyByName(name, value);
}

bool CNPPie::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    return !IsTextName(name) && CNPPieArcBase::GetPropertyByName(mode, name, value);
}

// ---- CNPArc.

namespace {

constexpr auto kArcColourNames = objects::MakeNameSet({u"FillColor", u"BorderColor"});
bool IsArcRefused(std::u16string_view name) { return IsTextName(name) || kArcColourNames.Contains(name); }

// The field the arc keeps a line name in; null for a name that is not one of them.
const objects::StyleField<EllipseShapeProperties>* ArcLineField(std::u16string_view name) {
    const std::u16string_view fieldName = objects::ResolveStyleAlias(EllipseShapeProperties::ArcAliases(), name);
    if (fieldName == name) return nullptr;
    return objects::FindStyleField(EllipseShapeProperties::Fields(), fieldName);
}

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPArc::kPropertyCount> CNPArc::kPropertyTable =
    objects::MakeClassPropertyTable(kArcRows);

CNPArc::CNPArc() {
    m_style.figureKind = EllipseShapeProperties::kArc;
    m_style.fill = 0;
}

platform::String CNPArc::GetClassName() { return platform::String(u"Arc"); }

int32_t CNPArc::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPArc::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPArc::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (IsArcRefused(name)) return false;
    if (CNPPieArcBase::SetPropertyByName(name, value)) return true;
    const objects::StyleField<EllipseShapeProperties>* field = ArcLineField(name);
    if (!field) return false;
    shapes::WriteStyleRef(*this, field->kind, field->field(m_style), name, value);
    Invalidate(0);
    return true;
}

bool CNPArc::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (IsArcRefused(name)) return false;
    if (CNPPieArcBase::GetPropertyByName(mode, name, value)) return true;
    const objects::StyleField<EllipseShapeProperties>* field = ArcLineField(name);
    if (!field) return false;
    const EllipseShapeProperties& record =
        mode == kPropertyCurrent ? m_style : shapes::DefaultStyle(objects::StyleDefaults::Ellipse());
    return shapes::ReadStyleRef(*this, field->kind, field->choices, field->field(record), name, value);
}
