// Enumerated property values: plain choices and lazily followed theme links.
#include "core/enum_value.h"

#include "util/global.h"

using platform::String;

CNEnum& CNEnum::SetValue(int32_t value) {
    m_value = value;
    m_themeLink = nullptr;
    m_text.Empty();
    return *this;
}

void CNEnum::SetText(const String& text) {
    if (text.GetAt(0) == u'@') {
        m_themeLink = CQGlobal::Instance().GetThemeString(text);
        if (m_themeLink && m_themeLink->GetText() != m_text) TakeText(m_themeLink->GetText());
        return;
    }
    m_themeLink = nullptr;
    TakeText(text);
}

int32_t CNEnum::GetValue() const {
    if (m_themeLink && m_themeLink->GetText() != m_text) TakeText(m_themeLink->GetText());
    return m_value;
}

String CNEnum::GetText() const {
    if (m_themeLink) return m_themeLink->GetName();
    if (m_text.IsEmpty() && m_choices) m_text = CQGlobal::LookupValueName(m_choices, m_value);
    return m_text;
}

void CNEnum::Assign(const CNEnum& other) {
    if (this == &other) return;
    m_value = other.m_value;
    m_themeLink = other.m_themeLink;
    m_text = other.m_text;
    m_choices = other.m_choices;
}

void CNEnum::TakeText(const String& text) const {
    m_text = text;
    m_value = m_choices ? CQGlobal::LookupNameTable(m_choices, text) : 0;
}
