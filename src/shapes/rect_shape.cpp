// CNPRect: its table, path, drawing, hit test, handles and properties.
#include "shapes/rect_shape.h"

#include <algorithm>
#include <cmath>

#include "objects/property_types.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::StyleChoices::kLineStyle;
using objects::StyleChoices::kShapeFillStyle;

constexpr std::array<CNObject::PROPERTYINFO, 24> kRectRows{{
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
    {u"Border", u"BorderRound", kInteger, u",0", 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kShapeFillStyle, 1, 1, 0},
    {u"Fill", u"FillColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    shapes::kAlphaRow,
    {u"Fill", u"FillColorBack", kColor, nullptr, 1, 1, kAllowEmpty},
    shapes::kRotateXRow,
    shapes::kRotateYRow,
    shapes::kAngleRow,
}};

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPRect::kPropertyCount> CNPRect::kPropertyTable =
    objects::MakeClassPropertyTable(kRectRows);

CNPRect::CNPRect() = default;

platform::String CNPRect::GetClassName() { return platform::String(u"Rectangle"); }

platform::Rect CNPRect::GetBoundsRect() {
    return GetPathBounds(GetViewRect(), GetZoomX() * m_style.cornerRadius, m_style.angle);
}

int32_t CNPRect::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPRect::GetPropertyTable() { return kPropertyTable.data(); }

objects::PropertyKey CNPRect::ResolvePropertyKey(std::u16string_view name) {
    if (GetPropertyTable() == kPropertyTable.data()) {
        if (const objects::PropertyKey key = ResolveColourKey(name); key.IsResolved()) return key;
    }
    return CenteredShape::ResolvePropertyKey(name);
}

bool CNPRect::SetPropertyByKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value) {
    if (key.table == &shapes::kRecordColourKeys) return SetColourByKey(key, name, value);
    return CenteredShape::SetPropertyByKey(key, name, value);
}

const shapes::ShapePath& CNPRect::BuildPath(const platform::Rect& rect, double cornerSize, double angle) {
    if (!m_cache.rebuild) return m_cache.path;
    shapes::ShapePath& path = m_cache.path;
    path.Reset();
    const double x = rect.left, y = rect.top;
    const double w = static_cast<double>(rect.Width()), h = static_cast<double>(rect.Height());
    const double d = cornerSize;
    if (!(d > 0.0))
        path.AddRectangle(x, y, w, h);
    else
        path.AddRoundRect(x, y, w, h, std::min({d, w, h}));
    if (angle != 0.0) {
        const platform::Point center = shapes::CenterInView(*this, m_style.rotateX, m_style.rotateY);
        path.Rotate(angle, center.x, center.y);
    }
    m_cache.rebuild = 0;
    return path;
}

bool CNPRect::HitTestPath(const platform::Rect& rect, const platform::Point& point, double cornerSize, double angle) {
    if (!(cornerSize > 0.0) && angle == 0.0) {
        return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
    }
    return BuildPath(rect, cornerSize, angle).IsVisible(point.x, point.y);
}

platform::Rect CNPRect::GetPathBounds(const platform::Rect& rect, double cornerSize, double angle) {
    if (angle == 0.0) return rect;
    const shapes::ShapePath::Bounds b = BuildPath(rect, cornerSize, angle).GetBounds();
    return {CQGlobal::DoubleToLong(b.left), CQGlobal::DoubleToLong(b.top), CQGlobal::DoubleToLong(b.right),
            CQGlobal::DoubleToLong(b.bottom)};
}

bool CNPRect::HitTest(const platform::Point& point) {
    if (HitsCenterInDesign(point)) return true;
    return HitTestPath(GetViewRect(), point, GetZoomX() * m_style.cornerRadius, EffectiveAngle());
}

void CNPRect::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    m_cache.NoteViewRect(viewRect);
    const double angle = EffectiveAngle();
    const shapes::ShapePath& path = BuildPath(viewRect, m_style.cornerRadius * zoomX, angle);
    shapes::BorderStyle border;
    border.pixelAligned = m_style.cornerRadius == 0 && m_style.angle == 0.0;
    border.plainRect = !(m_style.cornerRadius * zoomX > 0.0) && angle == 0.0;
    shapes::CaptionPlacement caption{m_style.textCenterX, m_style.textCenterY, m_style.textClip, angle,
                                     shapes::CenterInView(*this, m_style.rotateX, m_style.rotateY)};
    shapes::PaintFilledShape(*dc, m_style, path, viewRect, zoomX, zoomY, shapes::MouseStateOf(*this), border, &caption,
                             m_cache.layers.ForPaint());
}
