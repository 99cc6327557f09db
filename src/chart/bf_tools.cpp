// The chart engine's pens and brushes made from its colours.
#include "chart/bf_tools.h"

bf_Pen::bf_Pen(bf_Color color) : bf_Pen(color, 0, 1) {}

bf_Pen::bf_Pen(bf_Color color, int32_t style, int32_t width) {
    m_pen.style = static_cast<platform::PenStyle>(style);
    m_pen.width = width;
    m_pen.color = color.GetValue();
}

bf_Brush::bf_Brush(bf_Color color) { m_brush.color = color.GetValue(); }

bf_Brush::bf_Brush(bf_Color color, int32_t hatch) : bf_Brush(color) {
    if (hatch == kSolidHatch) return;
    if (hatch < 0 || hatch > static_cast<int32_t>(platform::HatchStyle::DiagCross)) {
        m_null = true;
        return;
    }
    m_brush.style = platform::BrushStyle::Hatched;
    m_brush.hatch = static_cast<platform::HatchStyle>(hatch);
}
