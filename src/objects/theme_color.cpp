// CNThemeColor: reading a colour text into a fixed colour or a theme link, and back. The theme
// holders belong to the process's CQGlobal; a value only points to one.
#include "objects/theme_color.h"

#include "util/global.h"

CNThemeColor::CNThemeColor(const platform::String& text) { ParseText(text); }

void CNThemeColor::ParseText(const platform::String& text) {
    if (text.GetAt(0) == u'@') {
        m_link = CQGlobal::Instance().GetThemeColor(text);
        return;
    }
    m_color = CQGlobal::ColorFromText(text.view());
    m_link = nullptr;
}

uint32_t CNThemeColor::GetColor() const { return m_link != nullptr ? m_link->GetColor() : m_color; }

platform::String CNThemeColor::GetText() const {
    if (m_link != nullptr) return m_link->GetName();
    return CQGlobal::FormatColor(m_color);
}
