// The drawing style's tools on a display.
#include "chart/cf_draw_style.h"

#include "chart/bf_display.h"
#include "chart/bf_tools.h"

void cf_DrawStyle::PushBrush(bf_Display* display) const { display->PushBrush(new bf_Brush(m_fillColor)); }

void cf_DrawStyle::PushPen(bf_Display* display) const {
    display->PushPen(new bf_Pen(m_lineColor, m_lineStyle, m_lineWidth));
}

void DropBrush(bf_Display* display) { delete display->PopBrush(); }

void DropPen(bf_Display* display) { delete display->PopPen(); }
