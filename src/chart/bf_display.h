// The drawing surface of the chart engine over a device context: a drawing rectangle, stacks
// that select pens, brushes and fonts and bring back the one before, colours and pixels as
// bf_Color, shapes taking points and rectangles by value, twips and a shaded smooth line.
// Single-threaded: it belongs to the thread that paints.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "chart/bf_color.h"
#include "chart/bf_geometry.h"
#include "platform/font_record.h"

namespace platform {
class DeviceContext;
}
class bf_Pen;
class bf_Brush;
class bf_Font;
class bf_2DBitmap;

class bf_Display {
public:
    // Draws through the context (none: nothing is drawn and reads fail); the surface size
    // stands for the window's client area or the selected bitmap when no rectangle is set.
    explicit bf_Display(platform::DeviceContext* dc, platform::Size surface = {});
    // Objects still on a stack stay their pushers'.
    ~bf_Display();
    bf_Display(const bf_Display&) = delete;
    bf_Display& operator=(const bf_Display&) = delete;

    platform::DeviceContext* GetDC() const { return m_dc; }

    // Written by the owner before drawing; all zero: none set.
    bf_Rect m_drawRect;
    // The stored rectangle when any field is set, else (0, 0, surface width, height).
    void GetDisplayRect(bf_Rect& rect) const;
    // Device pixels to twips (y growing downward) and back, at the screen's pixels per inch.
    bool DeviceToTwips(bf_Rect& rect) const;
    bool TwipsToDevice(bf_Rect& rect) const;
    // The screen's logical pixels per inch.
    int32_t GetPixelsPerInch() const;

    // Push selects and pushes; pop selects the object below, or the stock black pen / white
    // brush when the stack is empty, and returns what it popped (none from an empty stack).
    void PushPen(bf_Pen* pen);
    void PushBrush(bf_Brush* brush);
    // Made here, owned by the caller as if pushed by it.
    void PushNewPen(bf_Color color);
    void PushNewBrush(bf_Color color);
    bf_Pen* PopPen();
    bf_Brush* PopBrush();
    // Fonts are pushed and popped only; selecting one is SelectFont's business.
    void PushFont(bf_Font* font);
    bf_Font* PopFont();
    // Selects the font (an empty one changes nothing) and returns the record in force before.
    platform::FontRecord SelectFont(const bf_Font& font);
    void SelectFont(const platform::FontRecord& record);
    const platform::FontRecord& GetSelectedFont() const { return m_font; }

    bf_Color GetTextColor() const { return m_textColor; }
    bf_Color GetBkColor() const { return m_bkColor; }
    bf_Color SetTextColor(bf_Color color);
    bf_Color SetBkColor(bf_Color color);

    // All bits set outside the surface or without a context.
    bf_Color GetPixel(int32_t x, int32_t y) const;
    bf_Color GetPixel(bf_Point p) const { return GetPixel(p.x, p.y); }
    // The colour really set; all bits set when nothing was.
    bf_Color SetPixel(int32_t x, int32_t y, bf_Color color);
    bf_Color SetPixel(bf_Point p, bf_Color color) { return SetPixel(p.x, p.y, color); }

    // Each shape answers false when there is nothing to draw on.
    bool Circle(bf_Point centre, int32_t radius);
    bool Ellipse(bf_Point corner1, bf_Point corner2);
    bool Pie(bf_Rect bounds, bf_Point start, bf_Point end);
    bool Arc(bf_Rect bounds, bf_Point start, bf_Point end);
    bool Rectangle(bf_Rect rect);
    // The outline only, as one closed polyline.
    bool DrawFrame(bf_Rect rect);
    bool Polyline(std::span<const bf_Point> points);
    // True whatever the drawing answers.
    bool Polygon(std::span<const bf_Point> points);
    bool TextOut(bf_Point at, std::u16string_view text);
    // (0, 0, width, height) of the text in the selected font.
    bf_Rect GetTextExtent(std::u16string_view text) const;
    // Draws nothing: no picture reaches the engine.
    int32_t DrawBitmap(bf_2DBitmap* /*bitmap*/, bf_Point /*origin*/, bf_Rect /*source*/) { return 0; }
    // The clip box; all zero without a context.
    void GetClipRect(bf_Rect& rect) const;
    // From now on drawing leaves the pixels unchanged.
    void SetNoDrawMode() { m_noDraw = true; }
    // A three-pixel-wide line darkening the pixels by their distance from the ideal line.
    void DrawSmoothLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

private:
    bool CanDraw() const;
    void ShadePixel(int32_t x, int32_t y, double distance);

    platform::DeviceContext* m_dc;
    platform::Size m_surface;
    std::vector<bf_Brush*> m_brushes;
    std::vector<bf_Font*> m_fonts;
    std::vector<bf_Pen*> m_pens;
    platform::FontRecord m_font;
    bf_Color m_textColor = kChartBlack;
    bf_Color m_bkColor = kChartWhite;
    bool m_noDraw = false;
};
