// Text metrics read from the display's font record and the device context's measures.
#include "chart/bf_text_metrics.h"

#include "chart/bf_display.h"
#include "platform/device_context.h"

namespace {
constexpr uint8_t kFixedPitch = 1;
}

void bf_TextMetrics::Load(bf_Display* display) {
    *this = bf_TextMetrics();
    platform::DeviceContext* dc = display ? display->GetDC() : nullptr;
    if (!dc) return;
    const platform::FontRecord& font = display->GetSelectedFont();
    m_height = dc->GetTextExtent(u"X").cy;
    m_averageCharWidth = dc->GetAverageCharWidth();
    m_weight = font.weight > 0 ? font.weight : platform::FontRecord::kWeightNormal;
    m_family = font.pitchAndFamily & 0xF0;
    m_variablePitch = (font.pitchAndFamily & 0x3) != kFixedPitch;
    m_italic = font.italic != 0;
    m_underline = font.underline != 0;
    m_strikeOut = font.strikeOut != 0;
}
