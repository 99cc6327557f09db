// The measures of the font selected on a display: character height, average width, weight,
// family and pitch in the numbering of the logical font record, and the style flags.
#pragma once

#include <cstdint>

class bf_Display;

class bf_TextMetrics {
public:
    // From the display's selected font; all zero without a context.
    void Load(bf_Display* display);

    int32_t GetHeight() const { return m_height; }
    int32_t GetAverageCharWidth() const { return m_averageCharWidth; }
    int32_t GetWeight() const { return m_weight; }
    // The family bits (pitch and family AND 0xF0).
    int32_t GetFamily() const { return m_family; }
    // 2 for a variable pitch, 1 for a fixed one.
    int32_t GetPitch() const { return m_variablePitch ? 2 : 1; }
    bool IsItalic() const { return m_italic; }
    bool IsUnderlined() const { return m_underline; }
    bool IsStrikeOut() const { return m_strikeOut; }

private:
    int32_t m_height = 0;
    int32_t m_averageCharWidth = 0;
    int32_t m_weight = 0;
    int32_t m_family = 0;
    bool m_variablePitch = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
};
