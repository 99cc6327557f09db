// The default font of a text style.
#include "chart/cf_text_style.h"

cf_TextStyle::cf_TextStyle() {
    m_font.height = 10;
    m_font.width = 5;
    m_font.weight = 500;
    m_font.pitchAndFamily = platform::FontRecord::kVariablePitch;
    m_font.faceName = u"SystemVariable";
}
