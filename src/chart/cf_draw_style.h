// The drawing style scene objects share or own: line and fill colours, pen style and width,
// and whether polylines mark their vertices.
#pragma once

#include <cstdint>

#include "chart/bf_color.h"

class bf_Display;

class cf_DrawStyle {
public:
    bf_Color GetLineColor() const { return m_lineColor; }
    void SetLineColor(bf_Color c) { m_lineColor = c; }
    bf_Color GetFillColor() const { return m_fillColor; }
    void SetFillColor(bf_Color c) { m_fillColor = c; }
    int32_t GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int32_t s) { m_lineStyle = s; }
    int32_t GetLineWidth() const { return m_lineWidth; }
    void SetLineWidth(int32_t w) { m_lineWidth = w; }
    int32_t GetMarkersInDraw() const { return m_markersInDraw; }
    void SetMarkersInDraw(int32_t f) { m_markersInDraw = f; }
    int32_t GetMarkersInDrawAlt() const { return m_markersInDrawAlt; }
    void SetMarkersInDrawAlt(int32_t f) { m_markersInDrawAlt = f; }

    // Push a new brush of the fill colour / pen of the line colour, style and width, whatever
    // the object flags say; DropBrush and DropPen take them back.
    void PushBrush(bf_Display* display) const;
    void PushPen(bf_Display* display) const;

private:
    bf_Color m_lineColor = kChartBlack;
    bf_Color m_fillColor = kChartWhite;
    int32_t m_lineStyle = 0;
    int32_t m_lineWidth = 1;
    int32_t m_markersInDraw = 0;
    int32_t m_markersInDrawAlt = 0;
};

// Pop the display's current brush or pen and delete it.
void DropBrush(bf_Display* display);
void DropPen(bf_Display* display);
