// Text markers: their points through the stages, leader lines, symbols and the placed text.
#include "chart/cf_3d_text_marker.h"

#include <algorithm>
#include <cmath>

#include "chart/bf_display.h"
#include "chart/bf_tools.h"
#include "chart/cf_chart_data.h"
#include "chart/cf_chart_engine.h"
#include "chart/cf_text_style.h"

namespace {

// Scales about the object's accumulated offset: back to it, the members, then forward again.
template <typename Object, typename ScaleMembers>
void ScaleAboutOffset(Object& self, cf_MarkerBox& box, double sx, double sy, double sz, ScaleMembers scaleMembers) {
    const std::array<double, 3> offset = box.offset;
    self.Translate(-offset[0], -offset[1], -offset[2]);
    scaleMembers();
    box.Multiply(sx, sy, sz);
    self.Translate(offset[0], offset[1], offset[2]);
}

}  // namespace

void cf_MarkerBox::Move(double dx, double dy, double dz) {
    const double d[3] = {dx, dy, dz};
    for (int a = 0; a < 3; ++a) {
        offset[a] += d[a];
        max[a] += d[a];
        min[a] += d[a];
    }
}

void cf_MarkerBox::Multiply(double sx, double sy, double sz) {
    const double s[3] = {sx, sy, sz};
    for (int a = 0; a < 3; ++a) {
        scale[a] *= s[a];
        max[a] *= s[a];
        min[a] *= s[a];
    }
}

cf_3DTextMarker::cf_3DTextMarker() : cf_3DTextMarker(new cf_3DPoint, new cf_3DPoint, new cf_3DPoint) {}

cf_3DTextMarker::cf_3DTextMarker(cf_3DPoint* p1, cf_3DPoint* p2, cf_3DPoint* p3) {
    m_points[0].reset(p1);
    m_points[1].reset(p2);
    m_points[2].reset(p3);
    TakeExtents();
}

cf_3DTextMarker::cf_3DTextMarker(const cf_3DPoint& p1, const cf_3DPoint& p2, const cf_3DPoint& p3)
    : cf_3DTextMarker(new cf_3DPoint(p1), new cf_3DPoint(p2), new cf_3DPoint(p3)) {}

cf_3DTextMarker::cf_3DTextMarker(const cf_3DTextMarker& other) : cf_3DTextMarker() { *this = other; }

cf_3DTextMarker& cf_3DTextMarker::operator=(const cf_3DTextMarker& other) {
    if (this == &other) return *this;
    cf_Virt3DObj::operator=(other);
    for (int i = 0; i < 3; ++i) *m_points[i] = *other.m_points[i];
    m_box = other.m_box;
    m_line12 = other.m_line12;
    m_line23 = other.m_line23;
    m_textAtPoint2 = other.m_textAtPoint2;
    m_symbolAt1 = other.m_symbolAt1;
    m_symbolAt2 = other.m_symbolAt2;
    m_text = other.m_text;
    m_showText = other.m_showText;
    return *this;
}

cf_3DTextMarker::~cf_3DTextMarker() = default;

void cf_3DTextMarker::TakeExtents() {
    for (int a = 0; a < 3; ++a) {
        double v[3];
        for (int i = 0; i < 3; ++i) {
            const cf_3DPoint& p = *m_points[i];
            v[i] = a == 0 ? p.GetMinWorldX() : a == 1 ? p.GetMinWorldY() : p.GetMinWorldZ();
        }
        m_box.max[a] = std::max({v[0], v[1], v[2]});
        m_box.min[a] = std::min({v[0], v[1], v[2]});
    }
}

void cf_3DTextMarker::Transform(cf_Camera* camera) {
    for (auto& p : m_points) p->Transform(camera);
}

void cf_3DTextMarker::Project(cf_Camera* camera) {
    for (auto& p : m_points) p->Project(camera);
}

void cf_3DTextMarker::Scale(double sx, double sy, double sz) {
    ScaleAboutOffset(*this, m_box, sx, sy, sz, [&] {
        for (auto& p : m_points) p->Scale(sx, sy, sz);
    });
}

void cf_3DTextMarker::Translate(double dx, double dy, double dz) {
    for (auto& p : m_points) p->Translate(dx, dy, dz);
    m_box.Move(dx, dy, dz);
}

void cf_3DTextMarker::CreateDrawStyle() {
    cf_Virt3DObj::CreateDrawStyle();
    for (auto& p : m_points) p->SetDrawStyle(m_drawStyle);
}

void cf_3DTextMarker::SetDrawStyle(cf_DrawStyle* style) {
    cf_Virt3DObj::SetDrawStyle(style);
    // Detaching is handed down too: the points must not keep a style the marker deleted.
    for (auto& p : m_points) p->SetDrawStyle(m_drawStyle);
}

void cf_3DTextMarker::SetText(const char16_t* text) { OwnText() = cf_String(text); }

void cf_3DTextMarker::SetText(double value, std::u16string_view format) {
    OwnText().Format(value, format, kTextCapacity);
}

void cf_3DTextMarker::SetText(int32_t value, std::u16string_view format) {
    OwnText().Format(value, format, kTextCapacity);
}

void cf_3DTextMarker::SetTextRef(std::shared_ptr<cf_String> text) {
    if (m_text.Share(std::move(text))) m_showText = 1;
}

void cf_3DTextMarker::DrawAlt(bf_Display* display) {
    const bf_Point s1 = GetPoint1()->GetScreen();
    const bf_Point s2 = GetPoint2()->GetScreen();
    const bf_Point s3 = GetPoint3()->GetScreen();
    SelectPen(display);
    if (m_line12 == 1) {
        const bf_Point line[] = {s1, s2};
        display->Polyline(line);
    }
    if (m_line23 == 1) {
        const bf_Point line[] = {s2, s3};
        display->Polyline(line);
    }
    ReleasePen(display);
    if (m_symbolAt1 == 1) GetPoint1()->DrawAlt(display);
    if (m_symbolAt2 == 1) GetPoint2()->DrawAlt(display);
    if (IsTextShown() && GetText() && GetText()->GetLength() > 0) DrawText(display);
}

void cf_3DTextMarker::DrawText(bf_Display* display) {
    const bool ownFont = m_keepFont == 0 && HasTextStyle();
    bf_Color textColor, backColor;
    platform::FontRecord before;
    if (ownFont) {
        textColor = display->SetTextColor(m_textStyle->m_textColor);
        backColor = display->SetBkColor(m_textStyle->m_backColor);
        bf_Font* font = new bf_Font(m_textStyle->MakeFont(display));
        display->PushFont(font);
        before = display->SelectFont(*font);
    }
    bf_Point at = m_textAtPoint2 == 1 ? GetPoint2()->GetScreen() : GetPoint3()->GetScreen();
    const std::u16string_view text = GetText()->View();
    const bf_Rect extent = display->GetTextExtent(text);
    const cf_TextStyle* style = GetTextStyle();
    const int32_t angle = style->GetAngleDegrees();
    const double theta = style->GetAngleRadians();
    const double w = extent.Width(), h = extent.Height();
    // The bounding box of the turned text.
    const int32_t W = static_cast<int32_t>(w * std::cos(theta) + h * std::sin(theta));
    const int32_t H = static_cast<int32_t>(w * std::sin(theta) + h * std::cos(theta));
    if (style->m_placeLeft)
        at.x -= angle < 0 ? 0 : W;
    else if (style->m_placeRight)
        at.x -= angle < 0 ? W : 0;
    else
        at.x -= W / 2;
    if (angle > 0)
        at.y += style->m_placeAbove ? 0 : style->m_placeBelow ? H : H / 2;
    else
        at.y -= style->m_placeAbove ? H : style->m_placeBelow ? 0 : H / 2;
    display->TextOut(at, text);
    if (ownFont) {
        display->SetTextColor(textColor);
        display->SetBkColor(backColor);
        delete display->PopFont();
        display->SelectFont(before);
    }
}

cf_3DTextMarkerSeries::~cf_3DTextMarkerSeries() = default;

void cf_3DTextMarkerSeries::Transform(cf_Camera* camera) {
    for (auto& m : m_markers) m->Transform(camera);
}

void cf_3DTextMarkerSeries::Project(cf_Camera* camera) {
    for (auto& m : m_markers) m->Project(camera);
}

void cf_3DTextMarkerSeries::Scale(double sx, double sy, double sz) {
    ScaleAboutOffset(*this, m_box, sx, sy, sz, [&] {
        for (auto& m : m_markers) m->Scale(sx, sy, sz);
    });
}

void cf_3DTextMarkerSeries::Translate(double dx, double dy, double dz) {
    for (auto& m : m_markers) m->Translate(dx, dy, dz);
    m_box.Move(dx, dy, dz);
}

void cf_3DTextMarkerSeries::DrawAlt(bf_Display* display) {
    if (m_visible != 1) return;
    for (auto& m : m_markers) m->DrawAlt(display);
}

void cf_3DTextMarkerSeries::SetBackColor(bf_Color color) {
    for (auto& m : m_markers) m->GetTextStyle()->m_backColor = color;
}

void cf_3DTextMarkerSeries::Clear() {
    m_markers.clear();
    m_current = nullptr;
}

cf_3DTextMarker* cf_3DTextMarkerSeries::AddMarker(cf_3DPoint* p1, cf_3DPoint* p2, cf_3DPoint* p3) {
    m_markers.push_back(std::make_unique<cf_3DTextMarker>(p1, p2, p3));
    m_current = m_markers.back().get();
    m_current->SetTextStyle(GetTextStyle());
    return m_current;
}

cf_3DTextMarker* cf_3DTextMarkerSeries::AddEmptyMarker() {
    return AddMarker(new cf_3DPoint, new cf_3DPoint, new cf_3DPoint);
}

cf_3DTextMarker* cf_3DTextMarkerSeries::GetMarker(int32_t index) {
    if (m_markers.empty()) AddEmptyMarker();
    const bool inside = index >= 1 && index <= GetCount();
    m_current = m_markers[inside ? static_cast<size_t>(index - 1) : 0].get();
    return m_current;
}

cf_3DTextMarker* cf_3DTextMarkerSeries::AddMarkerAt(double x, double y, double z) {
    cf_3DTextMarker* marker = AddEmptyMarker();
    if (m_engine) m_engine->PlaceAtPercent(marker->GetPoint3(), x, y, z, 0);
    return marker;
}

cf_3DTextMarker* cf_3DTextMarkerSeries::AddTextMarker(double x, double y, double z, const char16_t* text) {
    cf_3DTextMarker* marker = AddMarkerAt(x, y, z);
    marker->SetText(text);
    return marker;
}

cf_3DTextMarker* cf_3DTextMarkerSeries::AddValueMarker(double x, double y, double z, double value) {
    cf_3DTextMarker* marker = AddMarkerAt(x, y, z);
    marker->SetText(value, u"%g");
    return marker;
}

int32_t cf_3DTextMarkerSeries::PlaceCurrent(int which, double x, double y, double z) {
    if (!m_current || !m_engine) return 0;
    cf_3DPoint* p = which == 1 ? m_current->GetPoint1() : which == 2 ? m_current->GetPoint2() : m_current->GetPoint3();
    return m_engine->PlaceAtPercent(p, x, y, z, 0);
}

void cf_3DTextMarkerSeries::BorrowLook(cf_3DTextMarker* marker, cf_DataSet* set) {
    marker->SetTextRef(set->GetSharedText());
    marker->SetDrawStyle(set->GetDrawStyle());
    marker->SetTextStyle(set->GetTextStyle());
}

void cf_3DTextMarkerSeries::Build(cf_ChartData* data) {
    Clear();
    for (int32_t i = 1; i <= data->GetLegendCount(); ++i) {
        cf_DataSet* set = data->GetLegendText(i);
        const cf_DataPoint* p = set->GetPoint(1);
        BorrowLook(AddMarkerAt(p->GetX(), p->GetY(), p->GetZ()), set);
    }
}
