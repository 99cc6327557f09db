// The chart engine's colour: red in the low byte, then green and blue, the same layout as the
// device context's colours, so it is handed to drawing unchanged.
#pragma once

#include <cstdint>

class bf_Color {
public:
    constexpr bf_Color() = default;
    constexpr bf_Color(uint8_t red, uint8_t green, uint8_t blue)
        : m_value(uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16) {}
    // A colour as the device context gives it (all bits set: no colour / a failed read).
    static constexpr bf_Color FromValue(uint32_t value) {
        bf_Color c;
        c.m_value = value;
        return c;
    }

    constexpr uint8_t GetRed() const { return static_cast<uint8_t>(m_value); }
    constexpr uint8_t GetGreen() const { return static_cast<uint8_t>(m_value >> 8); }
    constexpr uint8_t GetBlue() const { return static_cast<uint8_t>(m_value >> 16); }
    constexpr uint32_t GetValue() const { return m_value; }

    friend constexpr bool operator==(const bf_Color&, const bf_Color&) = default;

private:
    uint32_t m_value = 0;
};

inline constexpr bf_Color kChartBlack{0, 0, 0};
inline constexpr bf_Color kChartWhite{255, 255, 255};
