// Languages of CQGlobal: selecting a language into the shared language entries, with the
// "default" language filling what the selected one leaves out, and resolving "@" names to text
// holders. Loading is in theme_load.cpp. Every operation holds the instance's lock.
#include "util/theme_ops.h"

#include "base/critical.h"
#include "util/global.h"

namespace util {

ThemeOps::LANGUAGEVALUE& ThemeOps::SharedLanguageEntry(const platform::String& name) {
    std::unique_ptr<LANGUAGEVALUE>& entry = m_languageValues[name];
    if (!entry) {
        entry = std::make_unique<LANGUAGEVALUE>();
        entry->name = name;
    }
    return *entry;
}

void ThemeOps::SelectLanguage(const platform::String& name) {
    if (name.IsEmpty()) return;
    const CQCriticalLock hold(Owner().m_lock);
    const auto found = m_languages.find(name);
    LANGUAGE* const language = found != m_languages.end() ? found->second.get() : m_defaultLanguage.get();
    if (language == m_currentLanguage) return;

    m_currentLanguage = language;
    m_currentLanguageName = name;
    for (auto& [valueName, entry] : m_languageValues) entry->unset = 1;
    if (language != nullptr) {
        for (const auto& [valueName, record] : language->values) {
            LANGUAGEVALUE& entry = SharedLanguageEntry(valueName);
            entry.text = record->text;
            entry.unset = 0;
        }
    }
    // What the language leaves out comes from the default language; anything else keeps its text.
    if (m_defaultLanguage == nullptr) return;
    for (auto& [valueName, entry] : m_languageValues) {
        if (entry->unset == 0) continue;
        const auto fallback = m_defaultLanguage->values.find(valueName);
        if (fallback == m_defaultLanguage->values.end()) continue;
        entry->text = fallback->second->text;
        entry->unset = 0;
    }
}

ThemeOps::THEMESTRING* ThemeOps::GetLanguageString(const platform::String& name) {
    if (!IsValueName(name)) return nullptr;
    const CQCriticalLock hold(Owner().m_lock);
    LANGUAGEVALUE& entry = SharedLanguageEntry(name);
    if (!entry.stringHolder) entry.stringHolder = std::make_unique<THEMESTRING>(entry);
    return entry.stringHolder.get();
}

void ThemeOps::GetLanguageName(platform::String& name) {
    const CQCriticalLock hold(Owner().m_lock);
    name = m_currentLanguageName;
}

void ThemeOps::GetLanguageNames(std::vector<platform::String>& names) {
    const CQCriticalLock hold(Owner().m_lock);
    names = m_languageNames;
}

void ThemeOps::GetLanguageDisplayNames(std::vector<platform::String>& names) {
    const CQCriticalLock hold(Owner().m_lock);
    names = m_languageDisplayNames;
}

void ThemeOps::GetLanguageValueNames(std::vector<platform::String>& names) {
    const CQCriticalLock hold(Owner().m_lock);
    if (m_currentLanguage == nullptr) return;
    for (const auto& [name, record] : m_currentLanguage->values) names.push_back(name);
}

}  // namespace util
