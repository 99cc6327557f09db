// The chart engine's own drawing tools: pens, brushes and fonts as values the display selects.
// The display never owns them; whoever pushes one pops and deletes it.
#pragma once

#include <cstdint>

#include "chart/bf_color.h"
#include "platform/device_context.h"
#include "platform/font_record.h"

class bf_Pen {
public:
    // A solid pen of width 1.
    explicit bf_Pen(bf_Color color);
    // A pen of the pen style (numbered as platform::PenStyle), width and colour.
    bf_Pen(bf_Color color, int32_t style, int32_t width);
    virtual ~bf_Pen() = default;

    const platform::Pen& GetPen() const { return m_pen; }

private:
    platform::Pen m_pen;
};

class bf_Brush {
public:
    static constexpr int32_t kSolidHatch = 10;

    explicit bf_Brush(bf_Color color);
    // kSolidHatch makes a solid brush, 0-5 a hatched one; any other hatch makes no brush, and
    // selecting it leaves the brush in force.
    bf_Brush(bf_Color color, int32_t hatch);
    virtual ~bf_Brush() = default;

    bool IsNull() const { return m_null; }
    const platform::Brush& GetBrush() const { return m_brush; }

private:
    platform::Brush m_brush;
    bool m_null = false;
};

class bf_Font {
public:
    // An empty font: selecting it leaves the font in force.
    bf_Font() = default;
    explicit bf_Font(const platform::FontRecord& record) : m_record(record), m_null(false) {}
    virtual ~bf_Font() = default;

    bool IsNull() const { return m_null; }
    const platform::FontRecord& GetRecord() const { return m_record; }

private:
    platform::FontRecord m_record;
    bool m_null = true;
};
