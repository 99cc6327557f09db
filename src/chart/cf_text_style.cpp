// The default font of a text style, the font it builds for a display and its number labels.
#include "chart/cf_text_style.h"

#include <cmath>
#include <cstdlib>

#include "chart/bf_display.h"
#include "chart/bf_text_metrics.h"
#include "chart/bf_tools.h"
#include "chart/chart_constants.h"

namespace {

constexpr int32_t kLabelCapacity = 50;

// Exactly one conversion of e, E, f, g or G (flags, width, precision allowed) besides literal
// text and "%%".
bool IsSingleDoubleFormat(std::u16string_view f) {
    int conversions = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != u'%') continue;
        if (++i >= f.size()) return false;
        if (f[i] == u'%') continue;
        while (i < f.size() && std::u16string_view(u"-+ #0").find(f[i]) != std::u16string_view::npos) ++i;
        while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') ++i;
        if (i < f.size() && f[i] == u'.') {
            ++i;
            while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') ++i;
        }
        if (i >= f.size() || std::u16string_view(u"eEfgG").find(f[i]) == std::u16string_view::npos) return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace

cf_TextStyle::cf_TextStyle() {
    m_font.height = 10;
    m_font.width = 5;
    m_font.weight = 500;
    m_font.pitchAndFamily = platform::FontRecord::kVariablePitch;
    m_font.faceName = u"SystemVariable";
}

double cf_TextStyle::GetAngleRadians() const { return GetAngleDegrees() * kChartDegreesToRadians; }

cf_String cf_TextStyle::FormatNumber(double value) const {
    const std::u16string_view format = IsSingleDoubleFormat(m_numberFormat.View()) ? m_numberFormat.View() : u"%g";
    return cf_String(value, format, kLabelCapacity);
}

platform::FontRecord cf_TextStyle::MakeFont(bf_Display* display) {
    bf_Point size;
    bf_TextMetrics metrics;
    bf_Font* font = new bf_Font(m_font);
    const platform::FontRecord before = display->GetSelectedFont();
    display->PushFont(font);
    display->SelectFont(*font);
    metrics.Load(display);
    if (m_sizeInPercent == 1) {
        bf_Rect box = m_referenceRect;
        if (m_autoRect == 1) display->GetDisplayRect(box);
        display->DeviceToTwips(box);
        if (m_autoRect == 1) m_referenceRect = box;
        const double w = std::abs(box.Width());
        const double h = std::abs(box.Height());
        int32_t cw;
        int32_t ch;
        if (h > w) {
            cw = static_cast<int32_t>(w * m_size / (m_reference * m_aspect));
            ch = static_cast<int32_t>(cw * 100 / m_widthRatio);
        } else {
            ch = static_cast<int32_t>(h * m_aspect * std::trunc(m_size) / m_reference);
            cw = static_cast<int32_t>(ch * m_widthRatio / 100);
        }
        size = bf_Point::FromTenthsOfPoints(cw, ch, display);
    } else {
        size = bf_Point::FromTenthsOfPoints(10 * metrics.GetAverageCharWidth(), 10 * metrics.GetHeight(), display);
    }
    platform::FontRecord result;
    result.faceName = m_font.faceName;
    result.width = size.x;
    result.height = size.y;
    result.escapement = m_escapement;
    result.orientation = m_orientation;
    result.weight = metrics.GetWeight();
    result.pitchAndFamily = static_cast<uint8_t>(metrics.GetFamily() | metrics.GetPitch());
    result.italic = metrics.IsItalic();
    result.underline = metrics.IsUnderlined();
    result.strikeOut = metrics.IsStrikeOut();
    delete display->PopFont();
    display->SelectFont(before);
    return result;
}
