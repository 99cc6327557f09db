// The scene object base: styles owned or shared, copying them by the same rule, the base
// stages and the drawing tools.
#include "chart/cf_virt3d_obj.h"

#include "chart/bf_display.h"
#include "chart/bf_tools.h"
#include "chart/cf_draw_style.h"
#include "chart/cf_text_style.h"

namespace {

// Owned styles are copied into one the target owns, shared ones shared, none stays none.
template <typename Style>
void CopyStyle(Style*& style, int32_t& has, int32_t& owns, const Style* source, int32_t sourceHas, int32_t sourceOwns) {
    if (sourceHas && sourceOwns) {
        if (has && owns)
            *style = *source;
        else
            style = new Style(*source);
        has = 1;
        owns = 1;
        return;
    }
    if (owns) delete style;
    style = sourceHas ? const_cast<Style*>(source) : nullptr;
    has = sourceHas ? 1 : 0;
    owns = 0;
}

template <typename Style>
void AttachStyle(Style*& style, int32_t& has, int32_t& owns, Style* given) {
    if (owns) delete style;
    style = given;
    has = given ? 1 : 0;
    owns = 0;
}

}  // namespace

cf_Virt3DObj::cf_Virt3DObj(cf_DrawStyle* style) : m_drawStyle(style), m_hasDrawStyle(style ? 1 : 0) {}

cf_Virt3DObj::cf_Virt3DObj(const cf_Virt3DObj& other) { *this = other; }

cf_Virt3DObj& cf_Virt3DObj::operator=(const cf_Virt3DObj& other) {
    if (this == &other) return *this;
    CopyStyle(m_drawStyle, m_hasDrawStyle, m_ownsDrawStyle, other.m_drawStyle, other.m_hasDrawStyle,
              other.m_ownsDrawStyle);
    CopyStyle(m_textStyle, m_hasTextStyle, m_ownsTextStyle, other.m_textStyle, other.m_hasTextStyle,
              other.m_ownsTextStyle);
    m_keepBrush = other.m_keepBrush;
    m_keepFont = other.m_keepFont;
    m_keepPen = other.m_keepPen;
    m_occlusionSort = other.m_occlusionSort;
    m_depthSort = other.m_depthSort;
    m_backFaceTest = other.m_backFaceTest;
    m_inheritTools = other.m_inheritTools;
    m_prepared = other.m_prepared;
    m_visible = other.m_visible;
    return *this;
}

cf_Virt3DObj::~cf_Virt3DObj() {
    if (m_ownsDrawStyle) delete m_drawStyle;
    if (m_ownsTextStyle) delete m_textStyle;
}

void cf_Virt3DObj::CreateTextStyle() {
    AttachStyle(m_textStyle, m_hasTextStyle, m_ownsTextStyle, new cf_TextStyle);
    m_ownsTextStyle = 1;
}

void cf_Virt3DObj::SetTextStyle(cf_TextStyle* style) {
    AttachStyle(m_textStyle, m_hasTextStyle, m_ownsTextStyle, style);
}

void cf_Virt3DObj::CreateDrawStyle() {
    AttachStyle(m_drawStyle, m_hasDrawStyle, m_ownsDrawStyle, new cf_DrawStyle);
    m_ownsDrawStyle = 1;
}

void cf_Virt3DObj::SetDrawStyle(cf_DrawStyle* style) {
    AttachStyle(m_drawStyle, m_hasDrawStyle, m_ownsDrawStyle, style);
}

void cf_Virt3DObj::Prepare(cf_Camera*) { m_prepared = 1; }

void cf_Virt3DObj::Transform(cf_Camera*) {}

void cf_Virt3DObj::Project(cf_Camera* camera) {
    if (!m_prepared) Prepare(camera);
}

void cf_Virt3DObj::Scale(double, double, double) {}

void cf_Virt3DObj::Translate(double, double, double) {}

void cf_Virt3DObj::Draw(bf_Display*) {}

void cf_Virt3DObj::DrawAlt(bf_Display*) {}

cf_DrawStyle* cf_Virt3DObj::GetDrawStyle() {
    if (!m_hasDrawStyle) CreateDrawStyle();
    return m_drawStyle;
}

cf_TextStyle* cf_Virt3DObj::GetTextStyle() {
    if (!m_hasTextStyle) CreateTextStyle();
    return m_textStyle;
}

void cf_Virt3DObj::SelectBrush(bf_Display* display) const {
    if (!UsesOwnTools(m_keepBrush)) return;
    display->PushBrush(new bf_Brush(m_hasDrawStyle ? m_drawStyle->GetFillColor() : kChartWhite));
}

void cf_Virt3DObj::SelectPen(bf_Display* display) const {
    if (!UsesOwnTools(m_keepPen)) return;
    if (m_hasDrawStyle)
        m_drawStyle->PushPen(display);
    else
        display->PushPen(new bf_Pen(kChartBlack));
}

void cf_Virt3DObj::ReleaseBrush(bf_Display* display) const {
    if (UsesOwnTools(m_keepBrush)) DropBrush(display);
}

void cf_Virt3DObj::ReleasePen(bf_Display* display) const {
    if (UsesOwnTools(m_keepPen)) DropPen(display);
}
