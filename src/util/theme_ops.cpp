// Visual themes of CQGlobal: the holders, selecting a theme into the shared entries, and
// resolving "@" names to holders. Loading is in theme_load.cpp, languages in theme_language.cpp.
// Every operation holds the instance's (recursive) lock.
#include "util/theme_ops.h"

#include "base/critical.h"
#include "util/color_ops.h"
#include "util/global.h"
#include "util/text_ops.h"

namespace util {

void ThemeOps::THEMECOLOR::Update(const platform::String& text) {
    m_color = ColorOps::IsSysColorName(text) ? ColorOps::GetSysColorByName(text) : ColorOps::ColorFromText(text);
}

void ThemeOps::THEMEBOOL::Update(const platform::String& text) { m_value = TextOps::StringToBool(text.view()) ? 1 : 0; }

ThemeOps::ThemeOps() = default;

ThemeOps::~ThemeOps() = default;

CQGlobal& ThemeOps::Owner() { return static_cast<CQGlobal&>(*this); }

ThemeOps::THEMEVALUE& ThemeOps::SharedThemeEntry(const platform::String& name) {
    std::unique_ptr<THEMEVALUE>& entry = m_themeValues[name];
    if (!entry) {
        entry = std::make_unique<THEMEVALUE>();
        entry->name = name;
    }
    return *entry;
}

void ThemeOps::SelectTheme(const platform::String& name) {
    if (name.IsEmpty()) return;
    const CQCriticalLock hold(Owner().m_lock);
    const auto found = m_themes.find(name);
    if (found == m_themes.end() || found->second.get() == m_currentTheme) return;

    m_currentTheme = found->second.get();
    m_currentThemeName = name;
    ApplyCurrentTheme();
}

void ThemeOps::ApplyCurrentTheme() {
    // Entries the theme does not name keep their text.
    for (const auto& [valueName, record] : m_currentTheme->values) {
        THEMEVALUE& entry = SharedThemeEntry(valueName);
        entry.text = record->text;
        if (entry.colorHolder) entry.colorHolder->Update(entry.text);
        if (entry.boolHolder) entry.boolHolder->Update(entry.text);
    }
}

ThemeOps::THEMECOLOR* ThemeOps::GetThemeColor(const platform::String& name) {
    if (!IsValueName(name)) return nullptr;
    const CQCriticalLock hold(Owner().m_lock);
    THEMEVALUE& entry = SharedThemeEntry(name);
    if (!entry.colorHolder) entry.colorHolder = std::make_unique<THEMECOLOR>(entry);
    return entry.colorHolder.get();
}

ThemeOps::THEMESTRING* ThemeOps::GetThemeString(const platform::String& name) {
    if (!IsValueName(name)) return nullptr;
    const CQCriticalLock hold(Owner().m_lock);
    THEMEVALUE& entry = SharedThemeEntry(name);
    if (!entry.stringHolder) entry.stringHolder = std::make_unique<THEMESTRING>(entry);
    return entry.stringHolder.get();
}

ThemeOps::THEMEBOOL* ThemeOps::GetThemeBool(const platform::String& name) {
    if (!IsValueName(name)) return nullptr;
    const CQCriticalLock hold(Owner().m_lock);
    THEMEVALUE& entry = SharedThemeEntry(name);
    if (!entry.boolHolder) entry.boolHolder = std::make_unique<THEMEBOOL>(entry);
    return entry.boolHolder.get();
}

void ThemeOps::GetThemeName(platform::String& name) {
    const CQCriticalLock hold(Owner().m_lock);
    name = m_currentThemeName;
}

void ThemeOps::GetThemeNames(std::vector<platform::String>& names) {
    const CQCriticalLock hold(Owner().m_lock);
    names = m_themeNames;
}

void ThemeOps::GetThemeDisplayNames(std::vector<platform::String>& names) {
    const CQCriticalLock hold(Owner().m_lock);
    names = m_themeDisplayNames;
}

void ThemeOps::GetThemeValueNames(std::vector<platform::String>& names) {
    const CQCriticalLock hold(Owner().m_lock);
    if (m_currentTheme == nullptr) return;
    for (const auto& [name, record] : m_currentTheme->values) names.push_back(name);
}

}  // namespace util
